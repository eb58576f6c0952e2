// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "clinical/questionnaire/frmpatientadl.h"
#include "clinical/questionnaire/frmpatienthistoryoccurrence.h"
#include "core/datasession.h"
#include "platform/widgets/flexgrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace QuestionnaireTest;

// The windows on the findings tree: the history of occurrence ("HIST") and
// the activities of daily living ("ADL"), each the chart's one record.
class tst_FindingsWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_test.reset(); }
    void dailyLivingSelection();
    void dailyLivingUndo();
    void historyRecord_data();
    void historyRecord();
    void historyFindingsStayWithTheRecord();
    void historyDateRefusedOnce_data();
    void historyDateRefusedOnce();

private:
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// Does what a user does to add a finding: makes the node current, selects it and presses Add. Keys
// are "SEC" with a section code or "ITEM" with section and item code. An unknown key is reported
// with its text, but the check returns only from this helper, not from the test calling it.
void pick(clsFindings &findings, const QString &key)
{
    QTreeWidgetItem *node = findings.node(key);
    QVERIFY2(node, qPrintable(key));
    findings.TreeViewCtrl->setCurrentItem(node);
    node->setSelected(true);
    findings.AddButton_Click();
}

} // namespace

void tst_FindingsWindows::init()
{
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    Db::Database &catalogue = DataSession::catalogueDatabase(u"test"_s);
    // The number after the catalogue keeps the two windows apart: sections added with 1 are
    // offered for daily living, the one added with 0 for the history.
    // historyFindingsStayWithTheRecord relies on this.
    addFindings(catalogue, 1, u"12"_s, u"Household"_s,
        { { u"3"_s, u"Cooking"_s }, { u"7"_s, u"Cleaning"_s } });
    addFindings(catalogue, 1, u"15"_s, u"Mobility"_s, { { u"1"_s, u"Walking"_s } });
    addFindings(catalogue, 0, u"40"_s, u"Onset"_s, { { u"41"_s, u"Sudden"_s } });
}

void tst_FindingsWindows::dailyLivingSelection()
{
    {
        // The window lives only in this block, so the one opened afterwards has to read its
        // selection back from the database.
        auto window = openAs<frmPatientADL>(u"ADL"_s);
        QVERIFY(window);
        QVERIFY(!window->findChild<QAbstractButton *>(u"cCmd_0"_s)->isEnabled());
        // Picking a section takes all its items, here 3 and 7, while an item key takes just the
        // one. Each section is stored as its code, a bar, the items each followed by a comma, and
        // a tilde: "12|3,7,~".
        pick(window->findings(), u"SEC 12"_s);
        pick(window->findings(), u"ITEM 15 1"_s);
        QVERIFY(window->isDirty());
        QVERIFY(window->Update());
    }
    QCOMPARE(records(m_test->db(), u"ADL"_s), QStringList { u"<1:12|3,7,~15|1,~>"_s });
    // Later saves edit the same row; an emptied selection is stored empty.
    auto window = openAs<frmPatientADL>(u"ADL"_s);
    QCOMPARE(window->findings().Data(), u"12|3,7,~15|1,~"_s);
    auto *grid = window->findChild<FlexGrid *>(u"cSelected"_s);
    // The same cell is used for both removals, because what is left moves up after the first. Two
    // removals are enough for the three items, which lie in two sections.
    grid->setCurrentCell(1, 2);
    window->findings().RemoveButton_Click();
    grid->setCurrentCell(1, 2);
    window->findings().RemoveButton_Click();
    QVERIFY(window->Update());
    // An empty selection is written as a space inside the tag, and the row itself is kept.
    QCOMPARE(records(m_test->db(), u"ADL"_s), QStringList { u"<1: >"_s });
}

void tst_FindingsWindows::dailyLivingUndo()
{
    addRecord(m_test->db(), u"ADL"_s, u"<1:15|1,~>"_s);
    auto window = openAs<frmPatientADL>(u"ADL"_s);
    pick(window->findings(), u"ITEM 12 3"_s);
    // The new section is put behind the one already there and not sorted by code, so 15 stays
    // before 12.
    QCOMPARE(window->findings().Data(), u"15|1,~12|3,~"_s);
    // Undo goes back to the stored record, not to an empty form, and leaves nothing to save.
    window->toolBarButton(ToolBarButton::Undo)->click();
    QCOMPARE(window->findings().Data(), u"15|1,~"_s);
    QVERIFY(!window->isDirty());
    QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());
}

void tst_FindingsWindows::historyRecord_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("explanation");
    // A tag's number ends at the first colon only, so "2:14:05" is tag 2 with the time 14:05,
    // shown as 02:05 PM.
    QTest::newRow("a whole record")
        << u"<1:3/15/2024><2:14:05><3:Fell off a ladder>"_s << u"03-15-2024 Fri"_s << u"02:05 PM"_s
        << u"Fell off a ladder"_s;
    QTest::newRow("a time that is none") << u"<2:abc>"_s << QString() << QString() << QString();
    // Tags are found by number, not by position, and the unknown tag 9 is passed over. A date with
    // the year first is read as well and shown in the same form as the other.
    QTest::newRow("other tags and order")
        << u"<3:Lifting><9:x><1:2024-03-15>"_s << u"03-15-2024 Fri"_s << QString() << u"Lifting"_s;
}

void tst_FindingsWindows::historyRecord()
{
    QFETCH(QString, stored);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, explanation);
    addRecord(m_test->db(), u"HIST"_s, stored);
    auto window = openAs<frmPatientHistoryOccurrence>(u"HistoryOccurrence"_s);
    QVERIFY(window);
    QCOMPARE(window->findChild<QLineEdit *>(u"cInjuryDate"_s)->text(), date);
    QCOMPARE(window->findChild<QLineEdit *>(u"cInjuryTime"_s)->text(), time);
    QCOMPARE(window->findChild<QPlainTextEdit *>(u"cAccidentDesc"_s)->toPlainText(), explanation);
    // Dates and times are rewritten for display while loading; that must not count as an edit, or
    // merely opening a record would ask to save it.
    QVERIFY(!window->isDirty());
}

void tst_FindingsWindows::historyFindingsStayWithTheRecord()
{
    {
        auto window = openAs<frmPatientHistoryOccurrence>(u"HistoryOccurrence"_s);
        // Findings of the history's own catalogue only.
        QVERIFY(!window->findings().node(u"SEC 12"_s));
        // Nothing was typed, so the window is marked as changed to make Update() write. It shows
        // the empty form of the record: all four tags, each with a space.
        window->markModified();
        QVERIFY(window->Update());
        QCOMPARE(records(m_test->db(), u"HIST"_s), QStringList { u"<1: ><2: ><3: ><4: >"_s });
        window->findChild<QPlainTextEdit *>(u"cAccidentDesc"_s)->setPlainText(u"Lifting"_s);
        pick(window->findings(), u"ITEM 40 41"_s);
        // The second save from the same window must change the row written by the first, which is
        // why one record is expected and not two.
        QVERIFY(window->Update());
    }
    QCOMPARE(
        records(m_test->db(), u"HIST"_s), QStringList { u"<1: ><2: ><3:Lifting><4:40|41,~>"_s });
    auto window = openAs<frmPatientHistoryOccurrence>(u"HistoryOccurrence"_s);
    QCOMPARE(window->findings().Data(), u"40|41,~"_s);
}

void tst_FindingsWindows::historyDateRefusedOnce_data()
{
    QTest::addColumn<int>("way"); // 0 typed, 1 pasted, 2 inserted as the middle button does
    QTest::newRow("typed") << 0;
    QTest::newRow("pasted") << 1;
    QTest::newRow("inserted") << 2;
}

// "1x15x2026" in the date of injury: typed, each "x" beeps and the digits
// go where they are typed; pasted or inserted, it is refused whole with one
// word and the date stays as it was. Each Tab away from a date refused
// says so once.
void tst_FindingsWindows::historyDateRefusedOnce()
{
    QFETCH(int, way);
    // This date is what the field has to fall back to when the pasted or inserted text is refused.
    addRecord(m_test->db(), u"HIST"_s, u"<1:3/15/2024>"_s);
    auto window = openAs<frmPatientHistoryOccurrence>(u"HistoryOccurrence"_s);
    QVERIFY(window);
    // Key presses and focus changes depend on an active window, so the test waits for it before it
    // touches the field.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *date = window->findChild<QLineEdit *>(u"cInjuryDate"_s);
    date->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(date->hasFocus());
    // Selects the whole date, so that what follows replaces it and is not put in beside it.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    const QString typed = u"1x15x2026"_s;
    if (way == 0) {
        QTest::keyClicks(date, typed);
    } else if (way == 1) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(date, Qt::Key_V, Qt::ControlModifier);
    } else {
        date->insert(typed);
    }
    // The refusal may come only after the event has been handled, so it is waited for. For typed
    // text no prompt is expected and the wait ends at once.
    QTRY_VERIFY(way == 0 || !m_test->prompts().isEmpty());
    const QStringList pasteRefused = way == 0
        ? QStringList()
        : QStringList { u"The text pasted is no date the field \"Date of injury\" can take.  "
                        "Nothing was pasted."_s };
    QCOMPARE(m_test->prompts(), pasteRefused);
    // Typed, the digits left are 1152026, which the field takes as month 11, day 5 and year 2026.
    // The weekday is added by the field.
    QCOMPARE(date->text(), way == 0 ? u"11-05-2026 Thu"_s : u"03-15-2024 Fri"_s);

    // A date typed that cannot be: refused once at each Tab, kept as typed.
    m_test->boxes().clear();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    // February 30 fits the form of the field but not the calendar, so it is only refused on
    // leaving. No weekday is shown for it.
    QTest::keyClicks(date, u"02301990"_s);
    // The second round shows that the check is made anew at each Tab, although the text has not
    // changed since the first refusal.
    for (int tab = 1; tab <= 2; ++tab) {
        QTest::keyClick(date, Qt::Key_Tab);
        QTRY_COMPARE(m_test->prompts().size(), tab);
        // The count was right a moment ago; this short wait gives a second prompt from the same
        // Tab time to appear, and the next line would catch it.
        QTest::qWait(20);
        QCOMPARE(m_test->prompts().size(), tab);
        QCOMPARE(m_test->prompts().constLast(), u"Please enter a valid date."_s);
        // The focus has to be back in the field before the next round, which sends its Tab there.
        QTRY_VERIFY(date->hasFocus());
        QCOMPARE(date->text(), u"02-30-1990"_s);
    }
}

QTEST_MAIN(tst_FindingsWindows)
#include "tst_findingswindows.moc"
