// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"
#include "support/errornumber.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmoptions.h"
#include "support/unansweredmsgbox.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// An invalid QVariant as data stores NULL, which the reading test uses to tell a NULL row from a
// missing one.
void addRow(const QString &owner, const QString &id, const QVariant &data)
{
    dataSession().gPublicDB->execute(
        u"INSERT INTO \"tblSGVPreference\" (\"Owner\", \"id\", \"Data\") VALUES (?, ?, ?)"_s,
        { owner, id, data });
}

// COUNT(*) yields one row even when nothing matches, so the value can be read without a check for
// an empty result.
int rowsOf(const QString &owner)
{
    Db::Recordset rows = dataSession().gPublicDB->openRecordset(
        u"SELECT COUNT(*) FROM \"tblSGVPreference\" WHERE \"Owner\" = ?"_s,
        Db::RecordsetType::Snapshot, { owner });
    return rows.value(0).toInt();
}

// The caption is matched whole, so "General" does not find "General Physical". The result is null
// when no item has that caption.
QListWidgetItem *autoOpenItem(QWidget *form, const QString &caption)
{
    auto *list = form->findChild<QListWidget *>(u"cAutoOpen"_s);
    const QList<QListWidgetItem *> found = list->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.constFirst();
}

// The event is sent directly and handled before this returns, so the widget need not hold the real
// focus.
void loseFocus(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

// Runs the options' editing with `drive` acting on the shown window.
void editWith(clsSpinologOptions &options, const std::function<void(frmOptions *)> &drive)
{
    // Edit blocks while its window is open, so the driving code is queued first and runs inside
    // that window's event loop. The captured references stay valid because Edit returns only after
    // the window has closed.
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
        if (!form)
            return;
        driven = true;
        drive(form);
        // A failed check inside the driving code returns early and leaves the window open. Closing
        // it here lets Edit return instead of hanging the test.
        if (form->isVisible())
            form->reject();
    });
    options.Edit();
    // This catches an Edit that returned without a window, in which case the checks in the driving
    // code never ran.
    QVERIFY2(driven, "the options window was shown");
}

} // namespace

// The tests work on two levels: some create options objects for invented users and look at the
// stored rows, others drive the options window of a started shell and compare what it shows with
// what it stores.
class tst_clsSpinologOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialValues();
    void storedRowsOfTheUser();
    void updateWritesTheUsersRows();
    void booleansReadBack_data();
    void booleansReadBack();
    void editShowsAndStores();
    void cancelAsksAboutChanges();
    void cancelWithTheQuestionClosedUnansweredStays_data();
    void cancelWithTheQuestionClosedUnansweredStays();
    void painScaleIncrementChecked();

private:
    // Made anew for each test, so rows and options changed by one test do not reach the next.
    std::unique_ptr<ShellTestSession> m_test;
};

void tst_clsSpinologOptions::init()
{
    // Skipping in init also skips the test function that would follow, so the tests can rely on a
    // started session.
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
}

void tst_clsSpinologOptions::cleanup()
{
    m_test.reset();
}

void tst_clsSpinologOptions::initialValues()
{
    const clsSpinologOptions options(u"newcomer"_s);
    // The values stand in option order, index 0 to 13, and the loop compares by position. A new
    // option needs its default added at the same place.
    const QVariantList expected = { "Subjective|", "Subjective", "1", "0", "DAILY NOTES", "", "All",
        "0", false, true, true, "", true, true };
    for (int i = 0; i < clsSpinologOptions::OptionCount; ++i)
        QVERIFY2(
            options.GetOption(i) == expected.at(i), qPrintable(clsSpinologOptions::OptionId(i)));
    // Index 14 is the first one past the end; it and -1 raise the same error.
    QCOMPARE(errorNumberOf([&] { options.GetOption(14); }), 9);
    QCOMPARE(errorNumberOf([&] { options.GetOption(-1); }), 9);
    // Reading the defaults stores nothing for the user.
    QCOMPARE(rowsOf(u"newcomer"_s), 0);
}

void tst_clsSpinologOptions::storedRowsOfTheUser()
{
    const QString user = u"reader"_s;
    // A stored NULL replaces the default instead of falling back to it: the text options become
    // empty and the yes/no options false.
    addRow(user, u"AUTOOPEN"_s, QVariant());
    addRow(user, u"DISPONTOP"_s, QVariant());
    addRow(user, u"CUSTOMDX"_s, QVariant());
    addRow(user, u"SUBNPSINT"_s, QVariant());
    addRow(user, u"PSINC"_s, u"0.5"_s);
    addRow(user, u"TONEDIR"_s, u"True"_s);
    // A stored ROMORDER is not taken over; the option reads back empty below.
    addRow(user, u"ROMORDER"_s, u"CERV~LUMB~"_s);
    // An unknown id must not disturb the rows that are known, and the other owner's STATUS must
    // not show up, so that option stays at "All".
    addRow(user, u"BOGUS"_s, u"x"_s);
    addRow(u"someone else"_s, u"STATUS"_s, u"PRN"_s);

    const clsSpinologOptions options(user);
    QCOMPARE(options.GetOption(clsSpinologOptions::AUTOOPEN).toString(), QString());
    QCOMPARE(options.GetOption(clsSpinologOptions::DISPONTOP).toString(), QString());
    QCOMPARE(options.GetOption(clsSpinologOptions::CUSTOMDX), QVariant(false));
    QCOMPARE(options.GetOption(clsSpinologOptions::SUBNPSINT), QVariant(false));
    QCOMPARE(options.GetOption(clsSpinologOptions::PSINC).toString(), u"0.5"_s);
    QVERIFY(clsSpinologOptions::toBoolean(options.GetOption(clsSpinologOptions::TONEDIR)));
    QCOMPARE(options.GetOption(clsSpinologOptions::ROMORDER).toString(), QString());
    QCOMPARE(options.GetOption(clsSpinologOptions::STATUS).toString(), u"All"_s);
}

void tst_clsSpinologOptions::updateWritesTheUsersRows()
{
    const QString user = u"writer"_s;
    {
        clsSpinologOptions options(user);
        // The first update writes a row for each option, even though none was changed.
        options.Update();
        QCOMPARE(rowsOf(user), clsSpinologOptions::OptionCount);
        options.SetOption(clsSpinologOptions::PSINC, u"2"_s);
        options.SetOption(clsSpinologOptions::ROMORDER, u"CERV~"_s);
        options.SetOption(clsSpinologOptions::TONELRB, false);
        options.Update();
        // A second update replaces the user's rows; the count would double if it only added.
        QCOMPARE(rowsOf(user), clsSpinologOptions::OptionCount);
    }
    // A fresh object has to take its values from the table, so this proves what was stored and not
    // what the first object remembered.
    const clsSpinologOptions again(user);
    QCOMPARE(again.GetOption(clsSpinologOptions::PSINC).toString(), u"2"_s);
    QCOMPARE(again.GetOption(clsSpinologOptions::ROMORDER).toString(), QString());
    // A Boolean comes back as text, so callers need toBoolean: the plain text "False" is not a
    // Boolean value.
    QCOMPARE(again.GetOption(clsSpinologOptions::TONELRB).toString(), u"False"_s);
    QVERIFY(!clsSpinologOptions::toBoolean(again.GetOption(clsSpinologOptions::TONELRB)));
    // Another user's options are their own.
    const clsSpinologOptions other(u"other"_s);
    QCOMPARE(other.GetOption(clsSpinologOptions::PSINC).toString(), u"1"_s);
    QCOMPARE(rowsOf(u"other"_s), 0);
}

void tst_clsSpinologOptions::booleansReadBack_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");
    // Words are read as Booleans and numbers by whether they are zero, so "-1" is true. Null and
    // text that is neither give false without an error.
    QTest::newRow("True") << QVariant(u"True"_s) << true;
    QTest::newRow("false") << QVariant(u"false"_s) << false;
    QTest::newRow("-1") << QVariant(u"-1"_s) << true;
    QTest::newRow("0") << QVariant(u"0"_s) << false;
    QTest::newRow("Boolean") << QVariant(true) << true;
    QTest::newRow("Null") << QVariant() << false;
    QTest::newRow("text") << QVariant(u"abc"_s) << false;
}

void tst_clsSpinologOptions::booleansReadBack()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(clsSpinologOptions::toBoolean(value), expected);
}

void tst_clsSpinologOptions::editShowsAndStores()
{
    // This is the shell's own options object, so the values set here are the ones the window shows
    // and changes.
    clsSpinologOptions &options = *m_test->shell().gOptions;
    // The option holds window names, each closed by a bar, while the list shows captions:
    // GeneralPhysical appears as "General Physical".
    options.SetOption(clsSpinologOptions::AUTOOPEN, u"GeneralPhysical|"_s);
    // ROM is not among the automatic windows, so the "on top" box offers just the one that is,
    // with nothing selected.
    options.SetOption(clsSpinologOptions::DISPONTOP, u"ROM"_s);
    // Text that is no body view shows as "None" and is stored as -1 after OK.
    options.SetOption(clsSpinologOptions::BODYVIEW, u"abc"_s);
    options.SetOption(clsSpinologOptions::ONBODYVIEW, u"1"_s);
    options.SetOption(clsSpinologOptions::BUTTONGRP, u"EXAMS"_s);
    editWith(options, [](frmOptions *form) {
        QCOMPARE(form->windowTitle(), u"Options"_s);
        auto *ok = form->findChild<QPushButton *>(u"cCmd_0"_s);
        QVERIFY(!ok->isEnabled());
        // Only the window of that exact name is ticked.
        QCOMPARE(autoOpenItem(form, u"General Physical"_s)->checkState(), Qt::Checked);
        QCOMPARE(autoOpenItem(form, u"General"_s)->checkState(), Qt::Unchecked);
        auto *onTop = form->findChild<QComboBox *>(u"cDisplayOnTop"_s);
        QCOMPARE(onTop->count(), 1);
        QCOMPARE(onTop->currentIndex(), -1);
        QCOMPARE(form->findChild<QComboBox *>(u"cBodyView"_s)->currentText(), u"None"_s);
        QCOMPARE(form->findChild<QComboBox *>(u"cButtonGroup"_s)->currentText(), u"Exams"_s);
        QVERIFY(form->findChild<QRadioButton *>(u"cONView_1"_s)->isChecked());
        QVERIFY(form->findChild<QRadioButton *>(u"cReportNPSInt_1"_s)->isChecked());

        // Setting the check state in code counts as a change just as a click would, and that
        // enables OK.
        autoOpenItem(form, u"Range of Motion"_s)->setCheckState(Qt::Checked);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // ROM comes first although it was ticked last, so the text does not follow the order of
    // ticking.
    QCOMPARE(options.GetOption(clsSpinologOptions::AUTOOPEN).toString(), u"ROM|GeneralPhysical|"_s);
    // The box had no selection, so OK empties the former "ROM" even though that window is now
    // ticked.
    QCOMPARE(options.GetOption(clsSpinologOptions::DISPONTOP).toString(), QString());
    QCOMPARE(options.GetOption(clsSpinologOptions::BODYVIEW).toString(), u"-1"_s);
    QCOMPARE(options.GetOption(clsSpinologOptions::BUTTONGRP).toString(), u"EXAMS"_s);
    QCOMPARE(options.GetOption(clsSpinologOptions::ONBODYVIEW).toString(), u"1"_s);
    QCOMPARE(options.GetOption(clsSpinologOptions::SUBNPSINT), QVariant(true));
    QCOMPARE(rowsOf(u"drsmith"_s), clsSpinologOptions::OptionCount);
    const clsSpinologOptions reread(u"drsmith"_s);
    QCOMPARE(reread.GetOption(clsSpinologOptions::AUTOOPEN).toString(), u"ROM|GeneralPhysical|"_s);
}

void tst_clsSpinologOptions::cancelAsksAboutChanges()
{
    clsSpinologOptions &options = *m_test->shell().gOptions;
    // Without a change, Cancel asks nothing and stores nothing.
    editWith(options, [](frmOptions *form) {
        QTest::mouseClick(form->findChild<QPushButton *>(u"cCmd_1"_s), Qt::LeftButton);
    });
    QVERIFY(m_test->core().shownBoxes().isEmpty());
    QCOMPARE(rowsOf(u"drsmith"_s), 0);

    // A change and "No": nothing stored.
    m_test->core().boxes().answer(MsgBoxAnswer::No);
    editWith(options, [](frmOptions *form) {
        form->findChild<QComboBox *>(u"cBodyView"_s)->setCurrentIndex(2);
        // QComboBox emits activated only for a choice made by the user, so the test emits it after
        // setting the index in code.
        Q_EMIT form->findChild<QComboBox *>(u"cBodyView"_s)->activated(2);
        QTest::mouseClick(form->findChild<QPushButton *>(u"cCmd_1"_s), Qt::LeftButton);
    });
    QCOMPARE(m_test->core().shownBoxes(),
        QStringList { "Spinolog|Would you like to save your changes?" });
    QCOMPARE(rowsOf(u"drsmith"_s), 0);

    // A change and "Yes": stored as OK would.
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);
    editWith(options, [](frmOptions *form) {
        form->findChild<QComboBox *>(u"cBodyView"_s)->setCurrentIndex(2);
        Q_EMIT form->findChild<QComboBox *>(u"cBodyView"_s)->activated(2);
        QTest::mouseClick(form->findChild<QPushButton *>(u"cCmd_1"_s), Qt::LeftButton);
    });
    // The third entry, index 2, is stored as 1.
    QCOMPARE(options.GetOption(clsSpinologOptions::BODYVIEW).toString(), u"1"_s);
    QCOMPARE(rowsOf(u"drsmith"_s), clsSpinologOptions::OptionCount);
}

void tst_clsSpinologOptions::cancelWithTheQuestionClosedUnansweredStays_data()
{
    QTest::addColumn<UnansweredMsgBox::Dismissal>("dismissal");
    QTest::newRow("Esc") << UnansweredMsgBox::Dismissal::EscapeKey;
    QTest::newRow("the close box") << UnansweredMsgBox::Dismissal::CloseBox;
}

void tst_clsSpinologOptions::cancelWithTheQuestionClosedUnansweredStays()
{
    QFETCH(UnansweredMsgBox::Dismissal, dismissal);
    clsSpinologOptions &options = *m_test->shell().gOptions;
    QStringList asked;
    bool stayed = false;
    editWith(options, [&](frmOptions *form) {
        auto *bodyView = form->findChild<QComboBox *>(u"cBodyView"_s);
        bodyView->setCurrentIndex(2);
        Q_EMIT bodyView->activated(2);
        {
            // The prompts must be read before this object goes out of scope at the end of the
            // block.
            UnansweredMsgBox real(dismissal);
            QTest::mouseClick(form->findChild<QPushButton *>(u"cCmd_1"_s), Qt::LeftButton);
            asked = real.prompts();
        }
        // Checked while the driving code still runs, because editWith rejects a window left open.
        // Staying means visible, still changed, and with the chosen entry kept.
        stayed = form->isVisible() && form->isDirty() && bodyView->currentIndex() == 2;
    });
    QCOMPARE(asked, QStringList { u"Would you like to save your changes?"_s });
    QVERIFY(stayed);
    QCOMPARE(rowsOf(u"drsmith"_s), 0);
}

void tst_clsSpinologOptions::painScaleIncrementChecked()
{
    clsSpinologOptions &options = *m_test->shell().gOptions;
    editWith(options, [this](frmOptions *form) {
        auto *increment = form->findChild<QLineEdit *>(u"cPainScaleInc"_s);
        increment->setText(u"x"_s);
        // Cancel on the warning puts the former increment back, so "x" turns into "1" again.
        m_test->core().boxes().answer(MsgBoxAnswer::Cancel);
        loseFocus(increment);
        QCOMPARE(increment->text(), u"1"_s);
        // A reference to the live list: the size checked after the valid "0.5" would show a second
        // box.
        const QList<MsgBoxRequest> &shown = m_test->core().boxes().shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.constFirst().prompt,
            u"You have entered an invalid Pain Scale Increment.  Please enter a "
            "valid increment."_s);
        QCOMPARE(shown.constFirst().style, MsgBoxStyle::OKCancel | MsgBoxStyle::Exclamation);
        increment->setText(u"0.5"_s);
        loseFocus(increment);
        QCOMPARE(shown.size(), 1);

        // Leaving the auto-open list rebuilds "Display On Top" without a selection.
        auto *onTop = form->findChild<QComboBox *>(u"cDisplayOnTop"_s);
        // An entry is selected first, so that the lost selection below can be seen.
        onTop->setCurrentIndex(0);
        loseFocus(form->findChild<QListWidget *>(u"cAutoOpen"_s));
        QCOMPARE(onTop->currentIndex(), -1);
        QCOMPARE(onTop->count(), 1);
    });
}

QTEST_MAIN(tst_clsSpinologOptions)
#include "tst_clsspinologoptions.moc"
