// SPDX-License-Identifier: GPL-2.0-or-later
#include "pagestest.h"

#include "demographics/userdefinedpage.h"
#include "platform/db/database.h"
#include "platform/widgets/nullabledateedit.h"
#include "support/typeddate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString Chart = u"2026-00001"_s;

QString caption(QWidget &page, const QString &name)
{
    if (auto *label = page.findChild<QLabel *>(name))
        return label->text();
    return child<QAbstractButton>(page, name)->text();
}

int rowCount(PagesTestSession &session, const QString &table)
{
    Db::Recordset rows = session.db().openRecordset(
        u"SELECT COUNT(*) AS n FROM \"%1\""_s.arg(table), Db::RecordsetType::Snapshot);
    return rows.value(u"n"_s).toInt();
}

} // namespace

class tst_UserDefinedPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captions();
    void captionEdit();
    void captionEditNeedsTheRight();
    void captionEditByRightClick();
    void roundTrip();
    void patientWithoutRow();
    void newPatientAlwaysAddsRow();
    void datesAreTyped();
};

void tst_UserDefinedPage::captions()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    session.insert(
        u"tblUserDefinedFields"_s, { { u"id"_s, 1001 }, { u"Description"_s, u"Goals"_s } });
    session.insert(
        u"tblUserDefinedFields"_s, { { u"id"_s, 4002 }, { u"Description"_s, u"Smoker"_s } });
    session.insert(
        u"tblUserDefinedFields"_s, { { u"id"_s, 3004 }, { u"Description"_s, QVariant() } });
    // Ids no field has.
    for (const int id : { 1003, 2008, 5000 })
        session.insert(
            u"tblUserDefinedFields"_s, { { u"id"_s, id }, { u"Description"_s, u"Stray"_s } });
    UserDefinedPage page(session.window);
    page.LoadUserDefinedCaptions();
    QCOMPARE(caption(page, u"stcMemo_0"_s), u"Memo"_s);
    QCOMPARE(caption(page, u"stcMemo_1"_s), u"Goals"_s);
    QCOMPARE(caption(page, u"stcMemo_2"_s), u"Memo"_s);
    QCOMPARE(caption(page, u"stcDateTime_7"_s), u"DateTime"_s);
    QCOMPARE(caption(page, u"stcEdit_4"_s), QString());
    QCOMPARE(caption(page, u"stcEdit_0"_s), u"Edit 255"_s);
    QCOMPARE(caption(page, u"cBoolean_2"_s), u"Smoker"_s);
    QCOMPARE(caption(page, u"cBoolean_3"_s), u"Yes"_s);
}

void tst_UserDefinedPage::captionEdit()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    UserDefinedPage page(session.window);
    page.LoadUserDefinedCaptions();
    QVERIFY(page.UpdateUserDefinedCaption(u"Edit"_s, 2, u"Insurer"_s));
    QVERIFY(page.UpdateUserDefinedCaption(u"Edit"_s, 2, u"Carrier"_s));
    QCOMPARE(rowCount(session, u"tblUserDefinedFields"_s), 1);
    Db::Recordset row = session.db().openRecordset(
        u"SELECT * FROM \"tblUserDefinedFields\""_s, Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(u"id"_s).toInt(), 3002);
    QCOMPARE(row.value(u"Description"_s).toString(), u"Carrier"_s);
    QCOMPARE(caption(page, u"stcEdit_2"_s), u"Carrier"_s);

    // Another workstation's caption shows after this page's next edit.
    session.insert(
        u"tblUserDefinedFields"_s, { { u"id"_s, 2000 }, { u"Description"_s, u"Injury"_s } });
    QVERIFY(page.UpdateUserDefinedCaption(u"Boolean"_s, 0, u"Pregnant"_s));
    QCOMPARE(caption(page, u"stcDateTime_0"_s), u"Injury"_s);
    QCOMPARE(caption(page, u"cBoolean_0"_s), u"Pregnant"_s);

    // An unknown kind (letter case counts) writes nothing.
    QVERIFY(!page.UpdateUserDefinedCaption(u"memo"_s, 0, u"Lost"_s));
    QCOMPARE(rowCount(session, u"tblUserDefinedFields"_s), 3);
    QVERIFY2(session.window.dirtyMarks == 0, "a caption edit is not a change of the record");
}

void tst_UserDefinedPage::captionEditNeedsTheRight()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    // The right is the session's, asked through the one gate of the shared
    // rows; the window's host says the same in the program.
    session.shell().allowCustomize = false;
    session.window.shell.allowCustomize = false;
    UserDefinedPage page(session.window);
    page.LoadUserDefinedCaptions();
    QVERIFY(!page.UpdateUserDefinedCaption(u"Memo"_s, 0, u"Goals"_s));
    QCOMPARE(session.prompts(),
        QStringList { u"You are not allowed to rename the user-defined fields."_s });
    QCOMPARE(rowCount(session, u"tblUserDefinedFields"_s), 0);
    QCOMPARE(caption(page, u"stcMemo_0"_s), u"Memo"_s);
}

void tst_UserDefinedPage::captionEditByRightClick()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    UserDefinedPage page(session.window);
    page.LoadUserDefinedCaptions();
    page.show();
    const auto answer = [](const QString &text, bool accept) {
        QTimer::singleShot(0, [text, accept] {
            auto *prompt = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            QVERIFY(prompt);
            QCOMPARE(prompt->windowTitle(), u"User Defined"_s);
            QCOMPARE(prompt->labelText(), u"Enter new caption."_s);
            prompt->setTextValue(text);
            accept ? prompt->accept() : prompt->reject();
        });
    };
    auto *label = child<QLabel>(page, u"stcDateTime_1"_s);
    answer(u"Last X-ray"_s, true);
    QContextMenuEvent press(
        QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &press);
    QCOMPARE(label->text(), u"Last X-ray"_s);

    // Cancel keeps the caption.
    answer(QString(), false);
    QApplication::sendEvent(label, &press);
    QCOMPARE(label->text(), u"Last X-ray"_s);
}

void tst_UserDefinedPage::roundTrip()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    const QDateTime withTime(QDate(2025, 6, 1), QTime(14, 35, 10));
    session.insert(u"tblUserDefinedData"_s,
        { { u"Chart"_s, Chart }, { u"Page"_s, 0 }, { u"Memo0"_s, u"line one\nline two"_s },
            { u"Memo1"_s, QVariant() }, { u"Date3"_s, withTime }, { u"Edit7"_s, u"Blue"_s },
            { u"Bool1"_s, -1 }, { u"Bool2"_s, QVariant() } });
    UserDefinedPage page(session.window);
    page.InitializeUserDefinedDates();
    QVERIFY(page.LoadUserDefinedData());
    QCOMPARE(child<QPlainTextEdit>(page, u"cMemo_0"_s)->toPlainText(), u"line one\nline two"_s);
    QVERIFY(child<QCheckBox>(page, u"cDateTimeSet_3"_s)->isChecked());
    QVERIFY(!child<QCheckBox>(page, u"cDateTimeSet_4"_s)->isChecked());
    QVERIFY(child<QCheckBox>(page, u"cBoolean_1"_s)->isChecked());
    QVERIFY(!child<QCheckBox>(page, u"cBoolean_2"_s)->isChecked());

    child<QLineEdit>(page, u"cEdit255_0"_s)->setText(u"New"_s);
    page.UpdateUserFields();
    QCOMPARE(rowCount(session, u"tblUserDefinedData"_s), 1);
    Db::Recordset row = session.db().openRecordset(
        u"SELECT * FROM \"tblUserDefinedData\""_s, Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(u"Memo0"_s).toString(), u"line one\nline two"_s);
    // An empty box stores an empty text; an untouched date keeps its time of day.
    QVERIFY(!row.isNull(u"Memo1"_s));
    QCOMPARE(row.value(u"Memo1"_s).toString(), QString());
    QCOMPARE(row.value(u"Date3"_s).toDateTime(), withTime);
    QVERIFY(row.isNull(u"Date0"_s));
    QCOMPARE(row.value(u"Edit0"_s).toString(), u"New"_s);
    QCOMPARE(row.value(u"Edit7"_s).toString(), u"Blue"_s);
    QCOMPARE(row.value(u"Bool1"_s).toInt(), 1);
    QCOMPARE(row.value(u"Bool2"_s).toInt(), 0);
    QCOMPARE(row.value(u"Page"_s).toInt(), 0);
}

void tst_UserDefinedPage::patientWithoutRow()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    session.insert(u"tblUserDefinedData"_s, { { u"Chart"_s, u"2026-00099"_s }, { u"Page"_s, 0 } });
    UserDefinedPage page(session.window);
    page.InitializeUserDefinedDates();
    QVERIFY(!page.LoadUserDefinedData());
    // Ticking an empty date proposes the moment the window opened.
    auto *set = child<QCheckBox>(page, u"cDateTimeSet_5"_s);
    set->setChecked(true);
    QCOMPARE(child<NullableDateEdit>(page, u"cDateTime_5"_s)->date(), QDate::currentDate());
    page.UpdateUserFields();
    QCOMPARE(rowCount(session, u"tblUserDefinedData"_s), 2);
    Db::Recordset row
        = session.db().openRecordset(u"SELECT * FROM \"tblUserDefinedData\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { Chart });
    QVERIFY(!row.eof());
    QVERIFY(!row.isNull(u"Date5"_s));
    // The next save edits that row.
    page.UpdateUserFields();
    QCOMPARE(rowCount(session, u"tblUserDefinedData"_s), 2);
}

void tst_UserDefinedPage::newPatientAlwaysAddsRow()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    session.window.existing = false;
    UserDefinedPage page(session.window);
    page.InitializeUserDefinedDates();
    page.UpdateUserFields();
    session.window.chart = u"2026-00002"_s;
    child<QCheckBox>(page, u"cBoolean_0"_s)->setChecked(true);
    page.UpdateUserFields();
    QCOMPARE(rowCount(session, u"tblUserDefinedData"_s), 2);
    // Continuing to add starts the next patient with empty values.
    page.clearFields();
    QVERIFY(!child<QCheckBox>(page, u"cBoolean_0"_s)->isChecked());
}

// A date is typed into a User Defined date as into every date field of the
// program (a plain date box took no digit); the dates the page starts with
// are no change.
void tst_UserDefinedPage::datesAreTyped()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    session.insert(u"tblUserDefinedData"_s,
        { { u"Chart"_s, Chart }, { u"Page"_s, 0 },
            { u"Date1"_s, QDateTime(QDate(2025, 6, 1), QTime(14, 35)) } });
    UserDefinedPage page(session.window);
    // The dates shown when the window opens are no change.
    page.InitializeUserDefinedDates();
    QCOMPARE(session.window.dirtyMarks, 0);
    QVERIFY(page.LoadUserDefinedData());
    const int shown = session.window.dirtyMarks;

    auto *date = child<NullableDateEdit>(page, u"cDateTime_2"_s);
    child<QCheckBox>(page, u"cDateTimeSet_2"_s)->setChecked(true);
    QCOMPARE(session.window.dirtyMarks, shown + 1);
    const TypedDate::Outcome typed = TypedDate::type(date, u"03152024"_s);
    QVERIFY(typed.focused);
    QCOMPARE(typed.shown, u"03/15/2024"_s);
    QVERIFY(typed.refusals.isEmpty());
    QVERIFY(session.window.dirtyMarks > shown + 1);

    page.UpdateUserFields();
    Db::Recordset row = session.db().openRecordset(
        u"SELECT * FROM \"tblUserDefinedData\""_s, Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(u"Date2"_s).toDateTime().date(), QDate(2024, 3, 15));
    QCOMPARE(row.value(u"Date1"_s).toDateTime(), QDateTime(QDate(2025, 6, 1), QTime(14, 35)));
    QVERIFY(row.isNull(u"Date3"_s));
}

QTEST_MAIN(tst_UserDefinedPage)
#include "tst_userdefinedpage.moc"
