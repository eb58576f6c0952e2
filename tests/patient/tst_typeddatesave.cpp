// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"
#include "policywindowtest.h"
#include "soapnotewindow.h"

#include "insurance/frmpatinscarrier.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/nullabledateedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// A date typed into a window's date picker and saved without leaving it: the
// tool bar's buttons take no focus, so the picker still holds the text when
// the save begins. The save takes the date as typed, or refuses one that
// cannot be with the picker's message and stores nothing; the typed text
// and the focus stay.
class tst_TypedDateSave : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::reset(); }
    void noteWindowSavesTheDateOnScreen_data();
    void noteWindowSavesTheDateOnScreen();
    void policyWindowSavesTheDateOnScreen_data();
    void policyWindowSavesTheDateOnScreen();
    void policyWindowKeepsAnEarlyDate_data();
    void policyWindowKeepsAnEarlyDate();
};

namespace {

const QString Refusal = u"Please enter a valid date."_s;
const QDateTime Now(QDate(2026, 12, 14), QTime(16, 5, 30));

// How the user saves: the window's Save button, Ctrl+S in the field, or Yes
// to the closing question.
enum class Trigger { Button, CtrlS, CloseYes };

// How a row saves, and whether the record holds another edit besides the
// date.
struct Saving
{
    Trigger trigger;
    bool otherEdit;
    const char *name;
};

// A date picker of the window and the column it is stored in.
struct DateField
{
    const char *picker;
    const char *column;
};

void addColumns()
{
    QTest::addColumn<int>("trigger");
    QTest::addColumn<bool>("otherEdit");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<bool>("byTab"); // entered by Tab, the month selected, no Ctrl+A
}

// The rows every window shares, for each way of saving: what is typed (the
// whole date selected first), what the field shows then, and the date stored
// (null: refused, nothing stored).
void addRows(std::initializer_list<Saving> savings, const DateField &field)
{
    struct Case
    {
        const char *name;
        QString typed;
        QString shown;
        QDate stored;
    };
    const Case cases[] = {
        { "29 February of a common year", u"02291990"_s, u"02/29/1990"_s, QDate() },
        { "month 13", u"13012026"_s, u"13/01/2026"_s, QDate() },
        { "31 April", u"04312025"_s, u"04/31/2025"_s, QDate() },
        // Month and day typed, the year still this one: not yet taken while
        // the field has the focus.
        { "month and day, year to come", u"0315"_s, u"03/15/2026"_s, QDate(2026, 3, 15) },
        { "short date with separators", u"2/4/90"_s, u"02/04/90"_s, QDate(1990, 2, 4) },
        { "whole date", u"07041999"_s, u"07/04/1999"_s, QDate(1999, 7, 4) },
        { "a January date as digits", u"01151990"_s, u"01/15/1990"_s, QDate(1990, 1, 15) },
        { "the second of January as digits", u"01021990"_s, u"01/02/1990"_s, QDate(1990, 1, 2) },
        // A day typed short is what it says once the save takes it.
        { "1/3, the day typed short", u"1/3"_s, u"01/30/2026"_s, QDate(2026, 1, 3) },
        { "3 22, a blank between the parts", u"3 22"_s, u"03/22/2026"_s, QDate(2026, 3, 22) },
    };
    // Entered by Tab, the picker selects its month: what is typed over it
    // is the date typed.
    const Case byTab[] = {
        { "by Tab, 1/15/1990", u"1/15/1990"_s, u"01/15/1990"_s, QDate(1990, 1, 15) },
        { "by Tab, 1-15-1990", u"1-15-1990"_s, u"01/15/1990"_s, QDate(1990, 1, 15) },
    };
    for (const Saving &saving : savings) {
        for (const Case &row : cases) {
            QTest::addRow("%s, %s: %s", field.picker, saving.name, row.name)
                << int(saving.trigger) << saving.otherEdit << QString::fromLatin1(field.picker)
                << QString::fromLatin1(field.column) << row.typed << row.shown << row.stored
                << false;
        }
        for (const Case &row : byTab) {
            QTest::addRow("%s, %s: %s", field.picker, saving.name, row.name)
                << int(saving.trigger) << saving.otherEdit << QString::fromLatin1(field.picker)
                << QString::fromLatin1(field.column) << row.typed << row.shown << row.stored
                << true;
        }
    }
}

// Types into the picker as the user does: it takes the focus, the whole
// date is selected (unless only Tab entered it, which selects the month) and
// the keys are typed; the picker is not left.
bool typeInto(NullableDateTimeEdit *picker, const QString &typed, bool byTab = false)
{
    QWidget *window = picker->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    picker->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([picker] { return picker->hasFocus(); }))
        return false;
    if (!byTab)
        QTest::keySequence(picker, QKeySequence(Qt::CTRL | Qt::Key_A));
    QTest::keyClicks(picker, typed);
    return picker->hasFocus();
}

// Saves as the trigger says; the window's own Save button is `save`.
void trigger(Trigger how, QAbstractButton *save, PatientWindow *window, PatientTestSession &test)
{
    switch (how) {
    case Trigger::Button:
        QTest::mouseClick(save, Qt::LeftButton);
        break;
    case Trigger::CtrlS:
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_S));
        break;
    case Trigger::CloseYes:
        test.boxes().answer(MsgBoxAnswer::Yes);
        window->closeWindow();
        break;
    }
    // A refusal gives the focus back once the box is gone.
    QCoreApplication::processEvents();
}

QString shownText(const NullableDateTimeEdit *picker)
{
    return picker->findChild<QLineEdit *>()->text().trimmed();
}

} // namespace

void tst_TypedDateSave::noteWindowSavesTheDateOnScreen_data()
{
    addColumns();
    addRows({ { Trigger::Button, true, "Save button" }, { Trigger::CtrlS, true, "Ctrl+S" },
                { Trigger::CloseYes, true, "closing, Yes" } },
        { "cNoteDate", "NoteDate" });
}

void tst_TypedDateSave::noteWindowSavesTheDateOnScreen()
{
    QFETCH(int, trigger);
    QFETCH(QString, picker);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, stored);
    QFETCH(bool, byTab);
    const Trigger how = Trigger(trigger);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const Clock::Override clock(Now);
    SoapTest::NoteWindow notes(test);
    // A blank note is never stored: the note always holds text.
    notes.type(u"Adjusted C5."_s);
    auto *date = notes.control<NullableDateEdit>(picker);
    QCOMPARE(date->date(), Now.date());

    QVERIFY(typeInto(date, typed, byTab));
    QCOMPARE(shownText(date), shown);
    ::trigger(how, notes.button(0), notes.window, test);

    const QString question
        = u"Would you like to save your changes to "_s + notes.window->windowTitle() + u'?';
    if (!stored.isValid()) {
        // Refused as typed, before any question: nothing stored, the window
        // open with the note and the date as typed, the focus on the date.
        QCOMPARE(test.prompts(), QStringList { Refusal });
        QCOMPARE(notes.storedNotes(), 0);
        QVERIFY(notes.window->isVisible());
        QVERIFY(notes.window->isDirty());
        QCOMPARE(notes.current()->toPlainText(), u"Adjusted C5."_s);
        QCOMPARE(shownText(date), shown);
        QCOMPARE(date->date(), Now.date());
        QVERIFY(QTest::qWaitFor([date] { return date->hasFocus(); }));
        // Mended, the same Save stores it.
        test.boxes().clear();
        QVERIFY(typeInto(date, u"02281990"_s));
        QTest::mouseClick(notes.button(0), Qt::LeftButton);
        QVERIFY2(test.prompts().isEmpty(), qPrintable(test.prompts().join(u'|')));
        stored = QDate(1990, 2, 28);
    } else {
        QCOMPARE(
            test.prompts(), how == Trigger::CloseYes ? QStringList { question } : QStringList {});
    }
    Db::Recordset row
        = test.db().openRecordset(u"SELECT \"NoteDate\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { SoapTest::Chart });
    QVERIFY2(!row.eof(), "the note is stored");
    QCOMPARE(row.value(0).toDateTime().date(), stored);
}

void tst_TypedDateSave::policyWindowSavesTheDateOnScreen_data()
{
    // The C-4 report is saved by its own Save and by the closing question
    // (the window's Ctrl+S saves the policy). A date typed alone is an edit
    // the closing question is about.
    addColumns();
    addRows({ { Trigger::Button, true, "Save button" }, { Trigger::CloseYes, true, "closing, Yes" },
                { Trigger::CloseYes, false, "closing, Yes, only the date typed" } },
        { "DTPExamDate", "NYC4ExamDate" });
    addRows({ { Trigger::Button, true, "Save button" } }, { "DTPInjuryDate", "NYC4InjuryDate" });
}

void tst_TypedDateSave::policyWindowSavesTheDateOnScreen()
{
    using namespace PolicyWindowTest;
    QFETCH(int, trigger);
    QFETCH(bool, otherEdit);
    QFETCH(QString, picker);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, stored);
    QFETCH(bool, byTab);
    const Trigger how = Trigger(trigger);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const Clock::Override clock(Now);
    const QString chart = u"P-800"_s;
    const QDate examDate(2025, 3, 4);
    insertRow(test.db(), u"tblThirdParty"_s,
        { { u"Chart"_s, chart }, { u"Created"_s, QDateTime(QDate(2025, 3, 1), QTime(9, 0)) },
            { u"id"_s, u"BSM"_s }, { u"ZOrder"_s, 0 } });
    const QDateTime created(QDate(2025, 3, 4), QTime(9, 0));
    const qint32 report = insertRow(test.db(), u"tblThirdPartyNYC4"_s,
        { { u"Chart"_s, chart }, { u"NYC4Created"_s, created },
            { u"ReplicationModified"_s, created },
            { u"NYC4ExamDate"_s, QDateTime(examDate, QTime(0, 0)) },
            { u"NYC4InjuryDate"_s, QDateTime(examDate, QTime(0, 0)) } });
    std::unique_ptr<frmPatInsCarrier> window = openPolicyWindow(chart, u"Dwayne Hollowell"_s);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    field<QTabWidget>(window.get(), u"cTab"_s)->setCurrentIndex(frmPatInsCarrier::NewYorkC4);
    // Another edit of the report offers its Save.
    if (otherEdit)
        type(box(window.get(), u"WCBCaseNo"_s), u"7"_s);
    auto *date = field<NullableDateTimeEdit>(window.get(), picker);
    QCOMPARE(date->value().toDateTime().date(), examDate);

    QVERIFY(typeInto(date, typed, byTab));
    QCOMPARE(shownText(date), shown);
    ::trigger(how, field<QAbstractButton>(window.get(), u"ssNYC4Save"_s), window.get(), test);

    const auto storedDate = [&] {
        return storedValue(test.db(), u"tblThirdPartyNYC4"_s, report, column).toDateTime().date();
    };
    const auto storedCaseNo = [&] {
        return storedValue(test.db(), u"tblThirdPartyNYC4"_s, report, u"NYC4WCBCaseNo"_s)
            .toString();
    };
    if (!stored.isValid()) {
        QCOMPARE(test.prompts(), QStringList { Refusal });
        // Nothing of the report stored, the other edit included.
        QCOMPARE(storedDate(), examDate);
        QVERIFY(storedCaseNo().isEmpty());
        QVERIFY(window->isVisible());
        // What was typed stays on screen, a change of the report.
        QVERIFY(window->isDirty());
        QCOMPARE(shownText(date), shown);
        QVERIFY(QTest::qWaitFor([date] { return date->hasFocus(); }));
        return;
    }
    QCOMPARE(test.prompts(),
        how == Trigger::CloseYes ? QStringList { u"Save changes to current New York C4 form?"_s }
                                 : QStringList {});
    QCOMPARE(storedDate(), stored);
    QCOMPARE(storedCaseNo(), otherEdit ? u"7"_s : QString());
}

void tst_TypedDateSave::policyWindowKeepsAnEarlyDate_data()
{
    QTest::addColumn<QDate>("injury");
    QTest::newRow("0199-02-14, a year once typed short") << QDate(199, 2, 14);
    QTest::newRow("1700-01-01, from an import") << QDate(1700, 1, 1);
}

// A date of injury stored before the first day a date is typed in is shown
// as stored, and a save of another edit of the report keeps it: never Null.
void tst_TypedDateSave::policyWindowKeepsAnEarlyDate()
{
    using namespace PolicyWindowTest;
    QFETCH(QDate, injury);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const Clock::Override clock(Now);
    const QString chart = u"P-801"_s;
    insertRow(test.db(), u"tblThirdParty"_s,
        { { u"Chart"_s, chart }, { u"Created"_s, QDateTime(QDate(2025, 3, 1), QTime(9, 0)) },
            { u"id"_s, u"BSM"_s }, { u"ZOrder"_s, 0 } });
    const QDateTime created(QDate(2025, 3, 4), QTime(9, 0));
    const qint32 report = insertRow(test.db(), u"tblThirdPartyNYC4"_s,
        { { u"Chart"_s, chart }, { u"NYC4Created"_s, created },
            { u"ReplicationModified"_s, created },
            { u"NYC4InjuryDate"_s, QDateTime(injury, QTime(0, 0)) } });
    std::unique_ptr<frmPatInsCarrier> window = openPolicyWindow(chart, u"Dwayne Hollowell"_s);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    field<QTabWidget>(window.get(), u"cTab"_s)->setCurrentIndex(frmPatInsCarrier::NewYorkC4);
    auto *date = field<NullableDateTimeEdit>(window.get(), u"DTPInjuryDate"_s);
    QCOMPARE(date->value().toDateTime().date(), injury);
    QCOMPARE(shownText(date), injury.toString(u"MM/dd/yyyy"_s));

    // Passed through by Tab, then another edit saved.
    date->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(date->hasFocus());
    QTest::keyClick(date, Qt::Key_Tab);
    QTRY_VERIFY(!date->hasFocus());
    type(box(window.get(), u"WCBCaseNo"_s), u"7"_s);
    QTest::mouseClick(field<QAbstractButton>(window.get(), u"ssNYC4Save"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(test.prompts(), QStringList());
    QCOMPARE(storedValue(test.db(), u"tblThirdPartyNYC4"_s, report, u"NYC4WCBCaseNo"_s).toString(),
        u"7"_s);
    QCOMPARE(storedValue(test.db(), u"tblThirdPartyNYC4"_s, report, u"NYC4InjuryDate"_s)
                 .toDateTime()
                 .date(),
        injury);
}

QTEST_MAIN(tst_TypedDateSave)
#include "tst_typeddatesave.moc"
