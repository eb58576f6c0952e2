// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patienttestsession.h"

#include "clinical/exam/examwindows.h"
#include "clinical/exam/frmpatientspinal.h"
#include "clinical/exam/palpation.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/testengine.h"

#include <QAbstractButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The spinal palpation window on its chart: marking the spine with the
// mouse and the keys, saving (the window stays open), undo, clearing and
// the question on closing; a row a chart and day.
class tst_FrmPatientSpinal : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void closingUnchangedAsksNothing();
    void marksAndSaves();
    void keyboard();
    void closingWithNoDropsTheChanges();
    void clearSpineAndUndo();
    void aRowPerDay();
    void undoReadsTheStoredChartAgain();
    void updateWritesOnlyWhenChanged();

private:
    // The caller owns the window, and as a local of the test it is destroyed before cleanup()
    // takes the session away.
    std::unique_ptr<frmPatientSpinal> openWindow();
    QStringList storedRows();
    void click(
        Palpation *chart, int segment, const QPoint &at, Qt::MouseButton button = Qt::LeftButton);
    void clickSegment(Palpation *chart, int segment, Qt::MouseButton button = Qt::LeftButton);
    void clickMark(Palpation *chart, int segment, PalpationChart::Mark mark);
    QAbstractButton *button(QWidget *window, int index);

    std::unique_ptr<PatientTestSession> m_test;
    // One registry serves all tests of the object; init() registers the exam windows in it again
    // before each of them.
    PatientWindowRegistry m_registry;
};

namespace {

const QString Chart = u"SP-1"_s;
// The time is not midnight, while the rows the tests insert are stamped at the start of the day,
// so the window has to find a row by its day and not by the exact moment.
const QDateTime Now(QDate(2026, 3, 9), QTime(10, 15, 30));
// Segments count from 0 at C1: cervical 0 to 6, thoracic 7 to 18, lumbar from 19. C5 is therefore
// 4 and L4 is 19 + 3 = 22.
constexpr int C5 = 4;
constexpr int L4 = 22;

} // namespace

void tst_FrmPatientSpinal::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    registerExamWindows(m_registry);
    Clock::setNow(Now);
}

void tst_FrmPatientSpinal::cleanup()
{
    m_test.reset();
    Clock::reset();
}

std::unique_ptr<frmPatientSpinal> tst_FrmPatientSpinal::openWindow()
{
    // The factory hands out the window as its base type, and the static_cast below does not check
    // it, so the key has to be the one under which frmPatientSpinal is registered.
    const PatientWindowKind *kind = m_registry.kind(u"Spinal"_s);
    auto window = std::unique_ptr<frmPatientSpinal>(
        static_cast<frmPatientSpinal *>(kind->factory(*kind).release()));
    window->resize(520, 700);
    window->show();
    window->load(PatientBinding { 0, Chart, u"Ines Palmer"_s });
    return window;
}

QStringList tst_FrmPatientSpinal::storedRows()
{
    // Read from the table and not from the window, so a test sees what was really saved. The order
    // by date makes the list comparable as a whole.
    Db::Recordset rows = m_test->db().openRecordset(
        u"SELECT \"ExamDate\", \"Findings\" FROM \"tblPalpation\" WHERE \"Chart\" = ? "
        "ORDER BY \"ExamDate\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    QStringList stored;
    for (; !rows.eof(); rows.moveNext())
        stored.append(
            rows.value(0).toDate().toString(Qt::ISODate) + u' ' + rows.value(1).toString());
    return stored;
}

void tst_FrmPatientSpinal::click(
    Palpation *chart, int segment, const QPoint &at, Qt::MouseButton button)
{
    Q_UNUSED(segment)
    QTest::mouseClick(chart, button, {}, at);
}

// The row gives the height and x = 150 the part of the row that steps the listing; clickMark()
// aims at the mark's own rectangle instead. A left click steps forward and a right click back.
void tst_FrmPatientSpinal::clickSegment(Palpation *chart, int segment, Qt::MouseButton button)
{
    const QRect row = chart->segmentRect(segment);
    click(chart, segment, QPoint(150, row.center().y()), button);
}

void tst_FrmPatientSpinal::clickMark(Palpation *chart, int segment, PalpationChart::Mark mark)
{
    click(chart, segment, chart->markRect(segment, mark).center());
}

QAbstractButton *tst_FrmPatientSpinal::button(QWidget *window, int index)
{
    // Buttons are found by object name: 0 saves, 1 undoes, 2 clears the spine. The result is null
    // if no child has that name.
    return window->findChild<QAbstractButton *>(u"cToolBarButton_"_s + QString::number(index));
}

void tst_FrmPatientSpinal::closingUnchangedAsksNothing()
{
    auto window = openWindow();
    QVERIFY(!window->isClosePending());
    QVERIFY(window->palpation()->shownSpine().isEmpty());
    QVERIFY(!button(window.get(), 0)->isEnabled());
    QVERIFY(!button(window.get(), 1)->isEnabled());
    // Clear stays enabled on an empty spine, unlike Save and Undo, which wait for a change.
    QVERIFY(button(window.get(), 2)->isEnabled());
    QCOMPARE(button(window.get(), 2)->toolTip(), u"Clear Spine"_s);
    QVERIFY(window->close());
    QCOMPARE(m_test->prompts(), QStringList());
    QCOMPARE(storedRows(), QStringList());
}

void tst_FrmPatientSpinal::marksAndSaves()
{
    auto window = openWindow();
    Palpation *chart = window->palpation();
    clickSegment(chart, C5);
    clickSegment(chart, C5);
    clickMark(chart, C5, PalpationChart::Fixation);
    clickMark(chart, L4, PalpationChart::Spasm);
    // Each segment with findings is written as name, "=", listing, "~", marks and "|"; the others
    // are left out. Two clicks took C5 from nothing over PR to PL, and L4 has a mark but no
    // listing, hence "L4=~S|".
    QCOMPARE(chart->shownSpine().toText(), u"C5=PL~F|L4=~S|"_s);
    QVERIFY(window->isDirty());
    QVERIFY(button(window.get(), 0)->isEnabled());

    button(window.get(), 0)->click();
    QVERIFY(window->isVisible());
    QVERIFY(!window->isDirty());
    QVERIFY(!button(window.get(), 0)->isEnabled());
    QVERIFY(!button(window.get(), 1)->isEnabled());
    QCOMPARE(storedRows(), QStringList { u"2026-03-09 C5=PL~F|L4=~S|"_s });
    QVERIFY(window->close());
    QCOMPARE(m_test->prompts(), QStringList());

    // Reopened the same day, the chart shows again; the right button goes back.
    window = openWindow();
    // The chart belongs to its window, and assigning the new window destroyed the old one, so the
    // pointer has to be fetched again.
    chart = window->palpation();
    QCOMPARE(chart->shownSpine().toText(), u"C5=PL~F|L4=~S|"_s);
    clickSegment(chart, C5, Qt::RightButton);
    QCOMPARE(chart->shownSpine().segment(C5).listing, u"PR"_s);
    // Update() saves as the button does. The day's row is changed in place: the list below still
    // holds one row, now with PR.
    QVERIFY(window->Update());
    QCOMPARE(storedRows(), QStringList { u"2026-03-09 C5=PR~F|L4=~S|"_s });
}

void tst_FrmPatientSpinal::keyboard()
{
    auto window = openWindow();
    Palpation *chart = window->palpation();
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_End);
    // The last of 27 segments, counted from 0.
    QCOMPARE(chart->currentSegment(), 26);
    QTest::keyClick(chart, Qt::Key_Home);
    QTest::keyClick(chart, Qt::Key_Down);
    // Home and Down lead to segment 1, which is C2. Space steps its listing like a left click, and
    // the letters T and S below set the marks of the same segment.
    QTest::keyClick(chart, Qt::Key_Space);
    QTest::keyClick(chart, Qt::Key_T);
    QTest::keyClick(chart, Qt::Key_S);
    QCOMPARE(chart->currentSegment(), 1);
    QCOMPARE(chart->shownSpine().toText(), u"C2=PR~TS|"_s);
    QVERIFY(window->isDirty());
    QTest::keyClick(chart, Qt::Key_Backspace);
    QTest::keyClick(chart, Qt::Key_Delete);
    QVERIFY(chart->shownSpine().isEmpty());
    // Moving does not count as a change; Up stops at C1.
    QTest::keyClick(chart, Qt::Key_Up);
    // From segment 1 the first Up reaches 0 and this one has nowhere to go, so the current segment
    // stays 0 and does not wrap round to 26.
    QTest::keyClick(chart, Qt::Key_Up);
    QCOMPARE(chart->currentSegment(), 0);
}

void tst_FrmPatientSpinal::closingWithNoDropsTheChanges()
{
    auto window = openWindow();
    clickMark(window->palpation(), C5, PalpationChart::Tenderness);
    // The answer has to be ready beforehand, because close() asks its question before it returns.
    m_test->boxes().answer(MsgBoxAnswer::No);
    QVERIFY(window->close());
    QCOMPARE(m_test->prompts(),
        QStringList { u"Would you like to save your changes to Spinal Adjustments:  Ines Palmer "
                      "SP-1?"_s });
    QCOMPARE(storedRows(), QStringList());
}

void tst_FrmPatientSpinal::clearSpineAndUndo()
{
    // Inserted before the window opens, since loading is what reads the day's chart.
    m_test->db().execute(u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\") "
                         "VALUES (?, ?, ?)"_s,
        { Chart, Now.date().startOfDay(), u"T6=PLI~F|"_s });
    auto window = openWindow();
    Palpation *chart = window->palpation();
    QCOMPARE(chart->shownSpine().toText(), u"T6=PLI~F|"_s);

    clickMark(chart, C5, PalpationChart::Spasm);
    // Clear removes both the stored T6 and the C5 mark that was never saved; Undo then brings back
    // T6 alone.
    button(window.get(), 2)->click();
    QVERIFY(chart->shownSpine().isEmpty());
    QVERIFY(button(window.get(), 0)->isEnabled());
    QVERIFY(button(window.get(), 1)->isEnabled());

    // Undo brings the stored chart back.
    button(window.get(), 1)->click();
    QCOMPARE(chart->shownSpine().toText(), u"T6=PLI~F|"_s);
    QVERIFY(!window->isDirty());

    // Clearing a stored chart is a change; saving it removes the day's row.
    button(window.get(), 2)->click();
    QVERIFY(window->isDirty());
    button(window.get(), 0)->click();
    // An empty chart is stored as no row at all, not as a row with empty findings.
    QCOMPARE(storedRows(), QStringList());
    // Clearing an empty spine changes nothing.
    button(window.get(), 2)->click();
    QVERIFY(!window->isDirty());
}

void tst_FrmPatientSpinal::aRowPerDay()
{
    m_test->db().execute(u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\") "
                         "VALUES (?, ?, ?)"_s,
        { Chart, QDate(2026, 3, 2).startOfDay(), u"L5=PRI~|"_s });
    // Another day's chart is not today's: the window starts empty and adds a row.
    auto window = openWindow();
    QVERIFY(window->palpation()->shownSpine().isEmpty());
    // C1 has listings of its own: its first click gives ASR, where the first step on C2 gives PR.
    clickSegment(window->palpation(), 0);
    QVERIFY(window->Update());
    QCOMPARE(storedRows(), (QStringList { u"2026-03-02 L5=PRI~|"_s, u"2026-03-09 C1=ASR~|"_s }));

    // The chart reads a database file named by its path as well.
    Palpation other;
    // A chart without a window: it needs the path and the chart number before LoadData().
    other.setDatabasePath(m_test->data().gPublicDB->name());
    other.setChart(Chart);
    // Only with SQLite is the database's name a file that the chart can open by path, so the other
    // engines skip this part.
    if (m_test->db().engine() == Db::Engine::Sqlite) {
        // LoadData() takes the day from the clock, so today is moved to the day of the L5 row.
        // cleanup() puts the clock back.
        Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
        other.LoadData();
        QCOMPARE(other.shownSpine().toText(), u"L5=PRI~|"_s);
    }
    // A file that cannot be opened is reported by an exception, not shown as an empty chart. This
    // holds for each engine, so it stands outside the condition.
    other.setDatabasePath(u"/no/such/folder/public.db"_s);
    QVERIFY_THROWS_EXCEPTION(SpinologError, other.LoadData());
}

void tst_FrmPatientSpinal::undoReadsTheStoredChartAgain()
{
    m_test->db().execute(u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\") "
                         "VALUES (?, ?, ?)"_s,
        { Chart, Now.date().startOfDay(), u"T6=PLI~F|"_s });
    auto window = openWindow();
    Palpation *chart = window->palpation();
    clickMark(chart, C5, PalpationChart::Spasm);
    QVERIFY(window->isDirty());
    // Another workstation stores the day's chart meanwhile.
    m_test->db().execute(u"UPDATE \"tblPalpation\" SET \"Findings\" = ? WHERE \"Chart\" = ?"_s,
        { u"L1=PL~|"_s, Chart });

    // Undo: the stored chart read again, the window clean, nothing written.
    button(window.get(), 1)->click();
    // A copy kept from loading would show T6 here; L1 can only come from reading the table again.
    QCOMPARE(chart->shownSpine().toText(), u"L1=PL~|"_s);
    QVERIFY(!window->isDirty());
    QVERIFY(!button(window.get(), 0)->isEnabled());
    QVERIFY(!button(window.get(), 1)->isEnabled());
    QCOMPARE(storedRows(), QStringList { u"2026-03-09 L1=PL~|"_s });
    QVERIFY(m_test->prompts().isEmpty());

    // What Undo showed is what the next save starts from.
    clickMark(chart, L4, PalpationChart::Spasm);
    button(window.get(), 0)->click();
    QVERIFY2(m_test->prompts().isEmpty(), qPrintable(m_test->prompts().join(u'|')));
    // L4 is added to the L1 that Undo read. Neither the T6 first loaded nor the C5 mark undone
    // comes back.
    QCOMPARE(storedRows(), QStringList { u"2026-03-09 L1=PL~|L4=~S|"_s });
    QVERIFY(!window->isDirty());
}

void tst_FrmPatientSpinal::updateWritesOnlyWhenChanged()
{
    m_test->db().execute(u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\") "
                         "VALUES (?, ?, ?)"_s,
        { Chart, Now.date().startOfDay(), u"T6=PLI~F|"_s });
    auto window = openWindow();
    // The window has already loaded T6, so from here on it shows something other than the table
    // holds.
    m_test->db().execute(u"UPDATE \"tblPalpation\" SET \"Findings\" = ? WHERE \"Chart\" = ?"_s,
        { u"L1=PL~|"_s, Chart });
    // Clean (as before a SOAP note): Update stores nothing over the other
    // workstation's chart.
    QVERIFY(window->Update());
    // Update() returned true although it had nothing to write. Had it written the chart it shows,
    // T6 would be back in the row.
    QCOMPARE(storedRows(), QStringList { u"2026-03-09 L1=PL~|"_s });
    QVERIFY(m_test->prompts().isEmpty());
    QVERIFY(window->close());
    // Closing a clean window does not write either, so the row is the same as before close().
    QCOMPARE(storedRows(), QStringList { u"2026-03-09 L1=PL~|"_s });
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below it for the test to link.
QTEST_MAIN(tst_FrmPatientSpinal)
#include "tst_frmpatientspinal.moc"
