// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patienttestsession.h"

#include "clinical/exam/examwindows.h"
#include "clinical/exam/frmpatientrom.h"
#include "core/msgbox.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/multicolumncombo.h"
#include "support/scrolledlist.h"
#include "support/testengine.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <optional>

using namespace Qt::StringLiterals;

// The range-of-motion window on a clinic with the starter catalogue: picking
// tables, entering values with the arrows, typing and pain boxes, saving new
// and edited exams, the earlier exams and the table buttons.
class tst_FrmPatientROM : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds init and cleanup by name and runs them around every test function and again
    // around every data row, so no exam stored by one row is seen by the next.
    void init();
    void cleanup();
    void chartWithoutExams();
    void recordsAnExam();
    // A slot ending in _data fills the rows for the slot of the same name without the suffix.
    // Renaming one of the pair without the other leaves the test with no data to fetch.
    void pastedDegreesAreWholeDegrees_data();
    void pastedDegreesAreWholeDegrees();
    void degreesBeyondAFullTurnAreRefused();
    void everyEndedEntryMarksTheExam_data();
    void everyEndedEntryMarksTheExam();
    void reopenedWindowStartsFromTheNewest();
    void storedBlockOfAnUnknownTableIsDropped();
    void editAndUndo();
    void aLongHistoryIsListedAsItIsScrolled();
    void anotherExamAsksFirst_data();
    void anotherExamAsksFirst();
    void deleteExam_data();
    void deleteExam();
    void tableButtons();
    void deleteFindingsForThisTable();
    void deletedFindingsOfAnExamAreSaved();
    void pressAndHold();
    void failedSaveKeepsTheExam();
    void ribbonButtonsAreButtons();

private:
    std::unique_ptr<frmPatientROM> openWindow();
    FlexGrid *grid(QWidget *window) const
    {
        // The lookup goes by object name, so renaming the widget in the window makes this return
        // null and the tests break on first use.
        return window->findChild<FlexGrid *>(u"cExamFinding"_s);
    }
    MultiColumnCombo *picker(QWidget *window) const
    {
        return window->findChild<MultiColumnCombo *>(u"cROMTable"_s);
    }
    QString label(QWidget *window) const
    {
        // The label tells which exam is being worked on: empty when there is none to start from,
        // "New Exam" for a new one started from earlier exams, or the date of a stored exam opened
        // for editing.
        return window->findChild<QLabel *>(u"cExamLabel"_s)->text();
    }
    void pickTable(QWidget *window, int entry);
    void clickCell(FlexGrid *grid, int row, int col, Qt::KeyboardModifiers modifiers = {});
    void press(QWidget *window, const QString &button);
    void typeToday(FlexGrid *grid, int row, const QString &keys);
    QStringList storedExams();
    void addExam(const QString &created, const QString &data);

    // Owned here and rebuilt for each test. Windows are locals of the test functions, so they are
    // gone before cleanup() drops the session they worked on.
    std::unique_ptr<PatientTestSession> m_test;
    PatientWindowRegistry m_registry;
};

namespace {

const QString Chart = u"ROM-1"_s;
// The stopped clock shows this time, seconds included, so the Created value of a saved exam can be
// compared exactly.
const QDateTime Now(QDate(2026, 3, 9), QTime(10, 15, 30));

// Rows of the cervical table in the grid.
constexpr int Heading = 2;
// The grid has two rows before any table is picked, so a table starts with its heading on row 2
// and its first movement on row 3. Other tables use Flexion in the same way. The later rows hold
// only when the whole cervical table is shown, since a stored block lists just the movements it
// contains.
constexpr int Flexion = 3; // normal 50
constexpr int Extension = 4; // normal 60
constexpr int LeftLateral = 5; // normal 45
constexpr int RightLateral = 6; // normal 45
// Left Rotation sits on row 7 without a constant of its own. No test touches it, which is why it
// is expected to be saved as untested.
constexpr int RightRotation = 8; // normal 80

} // namespace

void tst_FrmPatientROM::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    // The registry is a member of the test object and outlives the sessions, so this registration
    // runs again on the same registry for every test and data row.
    registerExamWindows(m_registry);
    // Time is pinned before any window opens, because a save stamps the exam with the current
    // time.
    Clock::setNow(Now);
}

void tst_FrmPatientROM::cleanup()
{
    m_test.reset();
    Clock::reset();
}

std::unique_ptr<frmPatientROM> tst_FrmPatientROM::openWindow()
{
    // The kind is looked up by the same key that registerExamWindows() registered, so init() must
    // have run first.
    const PatientWindowKind *kind = m_registry.kind(u"ROM"_s);
    // The factory hands out an owning pointer of a more general type. Ownership is released and
    // taken up again at once under the concrete type, and the static cast holds only as long as
    // the "ROM" kind builds a frmPatientROM.
    auto window = std::unique_ptr<frmPatientROM>(
        static_cast<frmPatientROM *>(kind->factory(*kind).release()));
    // The size matters: clickCell() aims at viewport coordinates, so the rows and pain columns
    // being clicked have to lie within the visible part of the grid.
    window->resize(1000, 700);
    window->show();
    // Loading comes last. Tests that need earlier exams must therefore call addExam() before
    // openWindow().
    window->load(PatientBinding { 0, Chart, u"Rhea Ostrom"_s });
    return window;
}

void tst_FrmPatientROM::pickTable(QWidget *window, int entry)
{
    MultiColumnCombo *combo = picker(window);
    combo->setCurrentIndex(entry);
    // The window reacts to the activated signal, so the helper moves the index and then emits the
    // signal itself, as a choice made by the user would.
    emit combo->activated(entry);
}

void tst_FrmPatientROM::clickCell(FlexGrid *grid, int row, int col, Qt::KeyboardModifiers modifiers)
{
    // The click goes to the centre of the cell as currently laid out, through the viewport, so it
    // takes the same path as a real mouse click, modifiers included.
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void tst_FrmPatientROM::press(QWidget *window, const QString &button)
{
    auto *control = window->findChild<QAbstractButton *>(button);
    // A failed check returns from this helper only. The calling test carries on with the failure
    // already recorded.
    QVERIFY2(control, qPrintable(button));
    // QAbstractButton::click() does nothing on a disabled button, so a test that presses one sees
    // no effect rather than an error.
    control->click();
}

void tst_FrmPatientROM::typeToday(FlexGrid *grid, int row, const QString &keys)
{
    // Making the Today cell current is what opens its editor, so there is no separate step to
    // start editing.
    grid->setCurrentCell(row, frmPatientROM::ColToday);
    // The editor the move closed goes first, so that the new one is found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *editor = grid->findChild<QLineEdit *>(u"cTodayEditor"_s);
    QVERIFY2(editor, "the Today cell opens its editor");
    // With everything selected, the first accepted key replaces the old value instead of being
    // added to it.
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    // Return ends the entry, which writes the value to the cell and moves the current cell one row
    // down.
    QTest::keyClick(editor, Qt::Key_Return);
}

QStringList tst_FrmPatientROM::storedExams()
{
    // Ordering by RecordID gives the exams in the order they were added, and tests rely on that
    // when they take first() or last(). The chart number is spelled out in the SQL and must stay
    // equal to Chart.
    Db::Recordset rows = m_test->db().openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = 'ROM-1' AND \"Type\" = 'ROM' ORDER BY \"RecordID\""_s,
        Db::RecordsetType::Snapshot);
    QStringList data;
    for (; !rows.eof(); rows.moveNext())
        data.append(rows.value(0).toString());
    return data;
}

// Writes an exam straight to the table, bypassing the window. The Data text must follow the stored
// format exactly, and the author is fixed as KMS so that it can be told from the signed-in user.
void tst_FrmPatientROM::addExam(const QString &created, const QString &data)
{
    Db::Recordset rows = m_test->db().openTable(u"SG_DSD"_s);
    rows.addNew();
    rows.setValue(u"Chart"_s, Chart);
    rows.setValue(u"Type"_s, u"ROM"_s);
    rows.setValue(u"Created"_s, QDateTime::fromString(created, Qt::ISODate));
    rows.setValue(u"Data"_s, data);
    rows.setValue(u"EnteredBy"_s, u"KMS"_s);
    rows.update();
}

void tst_FrmPatientROM::chartWithoutExams()
{
    auto window = openWindow();
    QVERIFY(!window->isClosePending());
    // These two rows are there without any table; a picked table adds its heading and movements
    // below them.
    QCOMPARE(grid(window.get())->rows(), 2);
    QCOMPARE(label(window.get()), QString());
    QCOMPARE(picker(window.get())->rows(), 9);
    QCOMPARE(picker(window.get())->cellText(0, 1), u"Cervical Spine"_s);
    QVERIFY(!window->isDirty());

    // A change without any table block writes nothing and leaves the window clean.
    window->markModified();
    // Update() reports success even though there was nothing to write. A false here would look
    // like a failed save to its caller.
    QVERIFY(window->Update());
    QVERIFY(!window->isDirty());
    QCOMPARE(storedExams(), QStringList());
}

void tst_FrmPatientROM::recordsAnExam()
{
    auto window = openWindow();
    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    // Two fixed rows, one heading and the six cervical movements make nine.
    QCOMPARE(cells->rows(), 9);
    QCOMPARE(cells->textMatrix(Heading, 1), u"Cervical Spine"_s);
    QVERIFY(cells->cellBold(Heading, 1));
    QCOMPARE(cells->textMatrix(Flexion, 1), u"   Flexion"_s);
    QCOMPARE(cells->textMatrix(Flexion, 2), u"50"_s);
    QVERIFY(!window->isDirty());

    // Heading rows take no input.
    clickCell(cells, Heading, frmPatientROM::ColUp);
    QCOMPARE(cells->textMatrix(Heading, frmPatientROM::ColToday), QString());
    QVERIFY(!window->isDirty());

    // Arrows: from empty to Normal, then one step of 1 even with Shift held.
    clickCell(cells, Flexion, frmPatientROM::ColUp);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"Normal"_s);
    QVERIFY(window->isDirty());
    // The first click on an empty cell gives Normal, whichever arrow is used. The second steps
    // down from the normal 60 to 59; steps of 5 need the button to be held, not just Shift.
    clickCell(cells, Extension, frmPatientROM::ColDown);
    clickCell(cells, Extension, frmPatientROM::ColDown, Qt::ShiftModifier);
    QCOMPARE(cells->textMatrix(Extension, frmPatientROM::ColToday), u"59"_s);
    // The Normal cell.
    clickCell(cells, LeftLateral, frmPatientROM::ColNormal);
    QCOMPARE(cells->textMatrix(LeftLateral, frmPatientROM::ColToday), u"Normal"_s);

    // Typing: a letter beeps and is dropped; Enter moves down a row.
    const int beeps = m_test->beeps();
    // The x is dropped with one beep and the digits around it stay, so 4, x, 0 leaves 40. The beep
    // count is compared with the count before, so earlier beeps do not matter.
    typeToday(cells, RightLateral, u"4x0"_s);
    QCOMPARE(m_test->beeps(), beeps + 1);
    QCOMPARE(cells->textMatrix(RightLateral, frmPatientROM::ColToday), u"40"_s);
    QCOMPARE(cells->currentRow(), RightLateral + 1);
    // The normal value typed in digits shows "Normal".
    typeToday(cells, LeftLateral, u"45"_s);
    QCOMPARE(cells->textMatrix(LeftLateral, frmPatientROM::ColToday), u"Normal"_s);

    // Pain boxes: set, move, and a beep on a row without today's value.
    clickCell(cells, Extension, 8);
    clickCell(cells, Extension, 9);
    QCOMPARE(cells->cellCheckState(Extension, 8), FlexGrid::Check::Unchecked);
    QCOMPARE(cells->cellCheckState(Extension, 9), FlexGrid::Check::Checked);
    // A second click on a checked box clears it, which puts the pain of Flexion back to 0 in the
    // saved text.
    clickCell(cells, Flexion, 10);
    clickCell(cells, Flexion, 10);
    QCOMPARE(cells->cellCheckState(Flexion, 10), FlexGrid::Check::Unchecked);
    clickCell(cells, RightRotation, 8);
    // The second beep comes from this click; the first came from the typed letter. The row has no
    // value today, so no pain can be set on it.
    QCOMPARE(m_test->beeps(), beeps + 2);
    QCOMPARE(cells->cellCheckState(RightRotation, 8), FlexGrid::Check::Unchecked);

    QVERIFY(window->Update());
    QVERIFY(!window->isDirty());
    // A block is its key, two column titles and the table title, followed by six fields for each
    // movement: name, normal value, 1, today's value, 1 and pain. Extension thus ends as 59~1~2.
    // Movements left empty in the grid are written as Untested, not as empty fields.
    QCOMPARE(storedExams(),
        QStringList { u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~"
                      "Flexion~50~1~Normal~1~0~Extension~60~1~59~1~2~"
                      "Left Lateral Flexion~45~1~Normal~1~0~Right Lateral Flexion~45~1~40~1~0~"
                      "Left Rotation~80~1~Untested~1~0~Right Rotation~80~1~Untested~1~0~>"_s });
    Db::Recordset row = m_test->db().openRecordset(
        u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = 'ROM-1'"_s, Db::RecordsetType::Snapshot);
    QCOMPARE(row.value(u"Created"_s).toDateTime(), Now);
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), m_test->shell().user);
    QCOMPARE(row.value(u"DesktopUsed"_s).toString(), u"*PUBLIC"_s);

    // The exam just added stays the one being edited: a second save updates it.
    clickCell(cells, RightRotation, frmPatientROM::ColUp);
    QVERIFY(window->Update());
    const QStringList stored = storedExams();
    // Still one record: the second save must not add another, although the exam began as a new
    // one.
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored.first().endsWith(u"Right Rotation~80~1~Normal~1~0~>"_s));
}

void tst_FrmPatientROM::reopenedWindowStartsFromTheNewest()
{
    addExam(u"2026-03-01T09:00:00"_s,
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~30~1~2~>"_s);
    addExam(u"2026-03-05T09:00:00"_s,
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~40~1~3~>"_s);
    auto window = openWindow();
    // The window opens on a new exam even though earlier ones exist. The newest only supplies its
    // starting values.
    QCOMPARE(label(window.get()), u"New Exam"_s);
    auto *list = window->findChild<QTreeView *>(u"lvwPrevious"_s);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(0, 1).data().toString(), u"KMS"_s);
    // The blocks taken over from the newest exam already count as a record, before anything is
    // entered.
    QVERIFY(window->hasRecord());

    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    // The rows come from the stored block, not the catalogue: two fixed rows, the heading and the
    // single Flexion movement.
    QCOMPARE(cells->rows(), 4);
    // 40 and pain 3 belong to the exam of 5 March. Reading 30 and 2 here would mean that the older
    // exam had been used.
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColInitial), u"40"_s);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColInitialPain), u"3"_s);
    QCOMPARE(cells->cellCheckState(Flexion, 10), FlexGrid::Check::Checked);

    // Taking the initial value or pain marks the exam; the save adds a new exam.
    clickCell(cells, Flexion, frmPatientROM::ColUp);
    clickCell(cells, Flexion, frmPatientROM::ColInitial);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"40"_s);
    QVERIFY(window->Update());
    // Both earlier exams stay and a third is added, because a new exam was filled in and no stored
    // one was opened.
    QCOMPARE(storedExams().size(), 3);
    QCOMPARE(storedExams().last(),
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~40~1~3~>"_s);
}

void tst_FrmPatientROM::storedBlockOfAnUnknownTableIsDropped()
{
    // The second block has its key in lower case, so this also checks that a key is matched
    // regardless of case.
    addExam(u"2026-03-01T09:00:00"_s,
        u"<RETIRED~Normal (Degree)~Patient (Degree)~Old~><lumbar~Normal (Degree)~Patient (Degree)~Lumbar Spine~Flexion~60~1~45~1~0~>"_s);
    auto window = openWindow();
    // The lumbar block shows in the picker; the retired table is nowhere.
    FlexGrid *cells = grid(window.get());
    // Entry 2 is the lumbar table, after cervical and thoracic.
    pickTable(window.get(), 2);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"45"_s);
    // One step from the stored 45 gives 46. The save then writes the key in upper case, and the
    // block of the unknown table is not carried into the new exam.
    clickCell(cells, Flexion, frmPatientROM::ColUp);
    QVERIFY(window->Update());
    QCOMPARE(storedExams().last(),
        u"<LUMBAR~Normal (Degree)~Patient (Degree)~Lumbar Spine~Flexion~60~1~46~1~0~>"_s);
}

void tst_FrmPatientROM::editAndUndo()
{
    addExam(u"2026-03-01T09:00:00"_s,
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~30~1~2~>"_s);
    addExam(u"2026-03-05T09:00:00"_s,
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~40~1~3~>"_s);
    auto window = openWindow();
    auto *list = window->findChild<QTreeView *>(u"lvwPrevious"_s);
    // The list runs from newest to oldest, so row 1 is the exam of 1 March. The button pressed
    // next opens the selected exam for editing.
    list->setCurrentIndex(list->model()->index(1, 0));
    press(window.get(), u"cTBPrevExamButton_1"_s);
    QCOMPARE(label(window.get()), Vb::cStr(QDateTime(QDate(2026, 3, 1), QTime(9, 0))));

    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"30"_s);
    clickCell(cells, Flexion, frmPatientROM::ColUp);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"31"_s);
    // This button drops the edits. The table is picked again afterwards, so the 30 is read back
    // from the exam and not from what the grid still showed.
    press(window.get(), u"cToolBarButton_1"_s);
    QVERIFY(!window->isDirty());
    pickTable(window.get(), 0);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"30"_s);

    // Saving the edited exam changes it in place.
    clickCell(cells, Flexion, frmPatientROM::ColDown);
    QVERIFY(window->Update());
    QCOMPARE(storedExams(),
        (QStringList {
            u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~29~1~2~>"_s,
            u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~40~1~3~>"_s }));

    // The detail view shows who wrote each exam when the list was read, the
    // exam saved since included.
    QVERIFY(m_test->shell().user != u"KMS"_s);
    press(window.get(), u"cTBPrevExamButton_4"_s);
    QVERIFY(!list->isColumnHidden(1));
    // Grabbing renders the list, so the view has asked for the rows it shows before they are
    // checked.
    list->grab();
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(0, 1).data().toString(), u"KMS"_s);
    QCOMPARE(list->model()->index(1, 1).data().toString(), u"KMS"_s);
}

// A long history lists the exams looked at: the newest when the window
// opens, the older ones as the list is scrolled to them. An exam listed late
// is edited as any other, with who wrote it in the detail view.
void tst_FrmPatientROM::aLongHistoryIsListedAsItIsScrolled()
{
    const int exams = 130;
    const QDate first(2025, 6, 1);
    for (int exam = 1; exam <= exams; ++exam) {
        // Exam n lies n days after 1 June 2025 and carries n as its Flexion value, so both its
        // date and its degrees tell which exam was opened.
        addExam(QDateTime(first.addDays(exam), QTime(9, 0)).toString(Qt::ISODate),
            u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~%1~1~0~>"_s
                .arg(exam));
    }
    auto window = openWindow();
    auto *list = window->findChild<QTreeView *>(u"lvwPrevious"_s);
    // Fewer than 130 rows on opening shows that the older exams have not been listed yet.
    QVERIFY2(list->model()->rowCount() < exams,
        qPrintable(u"%1 exams listed on opening"_s.arg(list->model()->rowCount())));

    list->setFocus();
    QCOMPARE(pressEndUntilAllListed(*list), exams);
    // The last row is the oldest exam: 1 June plus one day, 2 June 2025.
    QCOMPARE(list->model()->index(exams - 1, 0).data().toString(),
        Vb::cStr(QDateTime(first.addDays(1), QTime(9, 0))));
    // Scrolling to the end leaves the current row at 129. Twenty steps up reach row 109, and 130 -
    // 109 = 21 gives both the expected date, 22 June, and the expected value.
    for (int up = 0; up < 20; ++up)
        QTest::keyClick(list, Qt::Key_Up);
    press(window.get(), u"cTBPrevExamButton_1"_s);
    // Row 109 is the 21st exam, counted from the oldest.
    QCOMPARE(label(window.get()), Vb::cStr(QDateTime(first.addDays(21), QTime(9, 0))));
    pickTable(window.get(), 0);
    QCOMPARE(grid(window.get())->textMatrix(Flexion, frmPatientROM::ColToday), u"21"_s);
    press(window.get(), u"cTBPrevExamButton_4"_s);
    QCOMPARE(list->model()->index(109, 1).data().toString(), u"KMS"_s);
}

// A value typed into today's cell of a stored "30", by what is typed.
struct TypedToday
{
    QString keys;
    QString shown;
};
// QFETCH passes the struct through the meta-type system, so it has to be declared at global scope
// once the struct is complete.
Q_DECLARE_METATYPE(TypedToday)

void tst_FrmPatientROM::everyEndedEntryMarksTheExam_data()
{
    QTest::addColumn<TypedToday>("row");
    // Entering the value that is already there still marks the exam: ending an entry counts as a
    // change, not the difference in value.
    QTest::newRow("the same value again") << TypedToday { u"30"_s, u"30"_s };
    QTest::newRow("another value") << TypedToday { u"35"_s, u"35"_s };
    QTest::newRow("the normal value shows Normal") << TypedToday { u"50"_s, u"Normal"_s };
    // Once the point is refused, the digit after it is dropped too, so 22.5 becomes 22 and not
    // 225. A refused letter is different: the digits after it are kept, and 2x5 becomes 25.
    QTest::newRow("a typed fraction is refused with its point")
        << TypedToday { u"22.5"_s, u"22"_s };
    QTest::newRow("letters are refused") << TypedToday { u"2x5"_s, u"25"_s };
}

void tst_FrmPatientROM::everyEndedEntryMarksTheExam()
{
    QFETCH(TypedToday, row);
    addExam(u"2026-03-01T09:00:00"_s,
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~30~1~2~>"_s);
    auto window = openWindow();
    auto *list = window->findChild<QTreeView *>(u"lvwPrevious"_s);
    // The stored exam is opened for editing, so the cell starts from a known 30 and the window
    // starts clean.
    list->setCurrentIndex(list->model()->index(0, 0));
    press(window.get(), u"cTBPrevExamButton_1"_s);
    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"30"_s);
    QVERIFY(!window->isDirty());
    typeToday(cells, Flexion, row.keys);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), row.shown);
    QVERIFY(window->isDirty());
}

// A paste into today's cell of a stored "30" is read as the keys are: one
// that is no whole number of degrees is refused whole, with a word ("45.5",
// "4x0" and "-30" were stored as they stood).
void tst_FrmPatientROM::pastedDegreesAreWholeDegrees_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    // A shown value of 30 means that the paste was refused, because the stored value is still
    // there. The test derives the number of expected messages from this.
    QTest::newRow("45.5 refused") << u"45.5"_s << u"30"_s;
    QTest::newRow("4x0 refused") << u"4x0"_s << u"30"_s;
    QTest::newRow("-30 refused") << u"-30"_s << u"30"_s;
    QTest::newRow("45 taken") << u"45"_s << u"45"_s;
}

void tst_FrmPatientROM::pastedDegreesAreWholeDegrees()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    addExam(u"2026-03-01T09:00:00"_s,
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~30~1~2~>"_s);
    auto window = openWindow();
    auto *list = window->findChild<QTreeView *>(u"lvwPrevious"_s);
    list->setCurrentIndex(list->model()->index(0, 0));
    press(window.get(), u"cTBPrevExamButton_1"_s);
    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    cells->setCurrentCell(Flexion, frmPatientROM::ColToday);
    // Deletion of a closed editor is deferred, so it is carried out here before the search by name
    // could find the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *editor = cells->findChild<QLineEdit *>(u"cTodayEditor"_s);
    QVERIFY2(editor, "the Today cell opens its editor");
    editor->selectAll();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // Counted before Return is pressed, so the message has to come from the paste itself and not
    // from ending the entry. A paste that is taken brings none.
    QCOMPARE(m_test->prompts().size(), shown == pasted ? 0 : 1);
    // After a refusal the editor still holds 30, so ending the entry writes 30 back.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), shown);
}

void tst_FrmPatientROM::degreesBeyondAFullTurnAreRefused()
{
    auto window = openWindow();
    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    typeToday(cells, Extension, u"361"_s);
    QCOMPARE(m_test->prompts(),
        QStringList { u"Please enter a range of motion from 0 to 360 degrees."_s });
    // The refused value leaves the cell empty and the window clean, unlike an accepted entry,
    // which marks the exam.
    QCOMPARE(cells->textMatrix(Extension, frmPatientROM::ColToday), QString());
    QVERIFY(!window->isDirty());
    // A full turn itself is taken.
    typeToday(cells, RightLateral, u"360"_s);
    QCOMPARE(cells->textMatrix(RightLateral, frmPatientROM::ColToday), u"360"_s);
    // Still the one message from 361: the upper limit of 360 is inclusive.
    QCOMPARE(m_test->prompts().size(), 1);
}

void tst_FrmPatientROM::anotherExamAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QVariant>("dismissal"); // the real box closed unanswered
    QTest::addColumn<bool>("switched");
    // A valid dismissal selects the real message box. An empty one leaves the question to the
    // prepared answer.
    QTest::newRow("No drops the edits") << int(MsgBoxAnswer::No) << QVariant() << true;
    QTest::newRow("Esc stays with the edits")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey) << false;
    QTest::newRow("the close box stays with the edits")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox) << false;
}

void tst_FrmPatientROM::anotherExamAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QVariant, dismissal);
    QFETCH(bool, switched);
    const QString older
        = u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~30~1~2~>"_s;
    const QString newer
        = u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~40~1~3~>"_s;
    addExam(u"2026-03-01T09:00:00"_s, older);
    addExam(u"2026-03-05T09:00:00"_s, newer);
    auto window = openWindow();
    auto *list = window->findChild<QTreeView *>(u"lvwPrevious"_s);
    list->setCurrentIndex(list->model()->index(1, 0));
    press(window.get(), u"cTBPrevExamButton_1"_s);
    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    // Moves 30 to 31, the unsaved edit that is either dropped or kept further down.
    clickCell(cells, Flexion, frmPatientROM::ColUp);
    QVERIFY(window->isDirty());

    m_test->boxes().answer(answer);
    std::optional<UnansweredMsgBox> real;
    // The real box is put in place only after the window is set up. It lives until the end of the
    // test and keeps its own list of prompts, which is why the check below reads from whichever of
    // the two was asked.
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    list->setCurrentIndex(list->model()->index(0, 0));
    press(window.get(), u"cTBPrevExamButton_1"_s);
    QCOMPARE(real ? real->prompts() : m_test->prompts(),
        QStringList { u"Would you like to save your changes?"_s });
    // Switched means the exam of 5 March is open; otherwise the one of 1 March stays, still marked
    // as changed and still showing 31.
    QCOMPARE(
        label(window.get()), Vb::cStr(QDateTime(QDate(2026, 3, switched ? 5 : 1), QTime(9, 0))));
    QCOMPARE(window->isDirty(), !switched);
    if (!switched)
        QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"31"_s);
    // No row of this test saves anything: answering No drops the edit, and leaving the question
    // unanswered keeps it in the window only.
    QCOMPARE(storedExams(), (QStringList { older, newer }));
}

void tst_FrmPatientROM::deleteExam_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("declined") << int(MsgBoxAnswer::No) << 2;
    QTest::newRow("confirmed") << int(MsgBoxAnswer::Yes) << 1;
}

void tst_FrmPatientROM::deleteExam()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    // A block without any movements is a valid exam and is enough for a test that only counts
    // records.
    addExam(
        u"2026-03-01T09:00:00"_s, u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~>"_s);
    addExam(u"2026-03-05T09:00:00"_s, u"<LUMBAR~Normal (Degree)~Patient (Degree)~Lumbar Spine~>"_s);
    auto window = openWindow();
    auto *list = window->findChild<QTreeView *>(u"lvwPrevious"_s);
    list->setCurrentIndex(list->model()->index(0, 0));
    // The answer has to be set before the button is pressed, since the question is asked during
    // the click.
    m_test->boxes().answer(answer);
    press(window.get(), u"cTBPrevExamButton_2"_s);
    // Row 0 is the newest exam, so the question must name 5 March.
    QCOMPARE(m_test->prompts(),
        QStringList { u"Are you sure you want to remove Exam "_s
            + Vb::cStr(QDateTime(QDate(2026, 3, 5), QTime(9, 0))) + u'?' });
    QCOMPARE(storedExams().size(), left);
    QCOMPARE(list->model()->rowCount(), left);
    if (answer == MsgBoxAnswer::Yes) {
        // After the deletion the window holds no exam at all. It does not fall back to the
        // remaining one of 1 March.
        QCOMPARE(label(window.get()), QString());
        QVERIFY(!window->hasRecord());
    } else {
        QCOMPARE(label(window.get()), u"New Exam"_s);
    }
}

void tst_FrmPatientROM::tableButtons()
{
    auto window = openWindow();
    MultiColumnCombo *combo = picker(window.get());
    // Without a table shown, Next shows the first.
    press(window.get(), u"cTBCurExamButton_1"_s);
    QCOMPARE(combo->text(), u"Cervical Spine"_s);
    // Going back from the first table stays there and does not wrap round to the last.
    press(window.get(), u"cTBCurExamButton_0"_s);
    QCOMPARE(combo->text(), u"Cervical Spine"_s);
    press(window.get(), u"cTBCurExamButton_1"_s);
    QCOMPARE(combo->text(), u"Thoracic Spine"_s);
    // The button acts once for each press and must not stay down.
    QVERIFY(!window->findChild<QAbstractButton *>(u"cTBCurExamButton_1"_s)->isChecked());

    // Moving on folds the edits into the table's block.
    clickCell(grid(window.get()), Flexion, frmPatientROM::ColUp);
    // Entry 8 is the last of the nine tables. Leaving the thoracic table this way stores its edit,
    // which is read back when entry 1 is picked again.
    pickTable(window.get(), 8);
    QVERIFY(window->hasRecord());
    QCOMPARE(grid(window.get())->textMatrix(Heading, 1), u"Ankles"_s);
    pickTable(window.get(), 1);
    QCOMPARE(grid(window.get())->textMatrix(Flexion, frmPatientROM::ColToday), u"Normal"_s);
}

void tst_FrmPatientROM::deleteFindingsForThisTable()
{
    addExam(u"2026-03-05T09:00:00"_s,
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~40~1~3~>"_s);
    auto window = openWindow();
    pickTable(window.get(), 0);
    press(window.get(), u"cTBCurExamButton_2"_s);
    // Without its block the table is drawn from the catalogue again, with all nine rows instead of
    // the four that the stored block gave.
    QCOMPARE(grid(window.get())->rows(), 9);
    QCOMPARE(grid(window.get())->textMatrix(Flexion, frmPatientROM::ColInitial), QString());
    QVERIFY(!window->hasRecord());
    QVERIFY2(window->isDirty(), "deleted findings are a change of the exam");
}

void tst_FrmPatientROM::deletedFindingsOfAnExamAreSaved()
{
    const QString lumbar = u"<LUMBAR~Normal (Degree)~Patient (Degree)~Lumbar Spine~>"_s;
    addExam(u"2026-03-05T09:00:00"_s,
        u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~40~1~3~>"_s
            + lumbar);
    auto window = openWindow();
    auto *list = window->findChild<QTreeView *>(u"lvwPrevious"_s);
    list->setCurrentIndex(list->model()->index(0, 0));
    press(window.get(), u"cTBPrevExamButton_1"_s);
    pickTable(window.get(), 0);
    QVERIFY(!window->isDirty());
    press(window.get(), u"cTBCurExamButton_2"_s);
    QVERIFY2(window->isDirty(), "deleted findings are a change of the exam");
    QVERIFY(window->findChild<QAbstractButton *>(u"cToolBarButton_0"_s)->isEnabled());
    QVERIFY(window->Update());
    // The record is changed in place: the cervical block is gone, the lumbar one is kept as it
    // was, and no second exam is added.
    QCOMPARE(storedExams(), QStringList { lumbar });
}

void tst_FrmPatientROM::pressAndHold()
{
    auto window = openWindow();
    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    // Holding needs a number to start from, as the first step on an empty cell would only give
    // Normal.
    typeToday(cells, Flexion, u"10"_s);
    auto *timer = window->findChild<QTimer *>(u"cTimer"_s);
    const QRect up = cells->visualRect(cells->model()->index(Flexion, frmPatientROM::ColUp));
    // Press and release are sent separately, because clickCell() would let go before the timer
    // could fire.
    QTest::mousePress(cells->viewport(), Qt::LeftButton, Qt::ShiftModifier, up.center());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 350);
    QCOMPARE(cells->cellBackColor(Flexion, frmPatientROM::ColUp), QColor(Qt::black));
    // QTRY_VERIFY keeps the event loop running, so the timer can tick while the button is down.
    // After the first wait of 350 ms the steps follow every 80 ms.
    QTRY_VERIFY(cells->textMatrix(Flexion, frmPatientROM::ColToday) != u"10"_s);
    QCOMPARE(timer->interval(), 80);
    QTest::mouseRelease(cells->viewport(), Qt::LeftButton, Qt::ShiftModifier, up.center());
    QVERIFY(!timer->isActive());
    QCOMPARE(cells->cellBackColor(Flexion, frmPatientROM::ColUp), QColor(Qt::white));
    // Steps of 5 while held, one step of 1 at the release.
    const QString today = cells->textMatrix(Flexion, frmPatientROM::ColToday);
    // The grid shows the normal value as a word, so it is turned back into 50 for the calculation.
    const int value = today == u"Normal"_s ? 50 : today.toInt();
    // How many ticks fit in depends on timing, so only the remainder is checked. Two ticks and the
    // release go 10, 15, 20, 21, and (21 - 10) % 5 is 1.
    QCOMPARE((value - 10) % 5, 1);
}

void tst_FrmPatientROM::failedSaveKeepsTheExam()
{
    if (TestEngine::isPostgres())
        QSKIP("another workstation's lock is held on the embedded engine here");
    addExam(u"2026-03-01T09:00:00"_s, u"<LUMBAR~Normal (Degree)~Patient (Degree)~Lumbar Spine~>"_s);
    auto window = openWindow();
    FlexGrid *cells = grid(window.get());
    pickTable(window.get(), 0);
    clickCell(cells, Flexion, frmPatientROM::ColUp);

    // Another workstation holds a row of the visit record table.
    Db::OpenOptions options;
    options.lockTimeoutMs = 100;
    // A second connection to the same database file plays the other workstation. Its short lock
    // timeout applies to that connection only.
    std::unique_ptr<Db::Database> other = Db::Database::openSqlite(m_test->db().name(), options);
    Db::Recordset held
        = other->openRecordset(u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = 'ROM-1'"_s);
    // Starting the edit is what takes the lock, and it lasts until cancelUpdate() below.
    held.edit();
    QVERIFY(!window->Update());
    held.cancelUpdate();
    // The failed save must leave the window marked as changed and the value in the grid, or the
    // retry further down would have nothing to write.
    QVERIFY(window->isDirty());
    QCOMPARE(cells->textMatrix(Flexion, frmPatientROM::ColToday), u"Normal"_s);
    QCOMPARE(storedExams().size(), 1);

    // Once it lets go, the same edits are saved as one new exam.
    QVERIFY(window->Update());
    // The earlier exam plus one new one. A third record would mean that the failed attempt had
    // left something behind.
    QCOMPARE(storedExams().size(), 2);
    QVERIFY(storedExams().last().contains(u"Flexion~50~1~Normal~1~0~"_s));
}

void tst_FrmPatientROM::ribbonButtonsAreButtons()
{
    auto window = openWindow();
    // Qt caches the accessible interfaces and owns them, so the returned pointer is not deleted
    // here.
    const auto face = [&window](const QString &name) {
        return QAccessible::queryAccessibleInterface(window->findChild<QAbstractButton *>(name));
    };
    const QStringList buttons { u"cTBCurExamButton_0"_s, u"cTBCurExamButton_1"_s,
        u"cTBCurExamButton_2"_s, u"cTBPrevExamButton_0"_s, u"cTBPrevExamButton_1"_s,
        u"cTBPrevExamButton_2"_s, u"cTBPrevExamButton_3"_s, u"cTBPrevExamButton_4"_s };
    for (const QString &name : buttons) {
        QVERIFY2(face(name)->role() == QAccessible::Button, qPrintable(name));
        // This holds for the Detail button as well. Its lasting choice is reported as pressed, not
        // as a checkable state.
        QVERIFY(!face(name)->state().checkable);
    }
    // Detail is a lasting choice: pressed while it holds.
    window->findChild<QAbstractButton *>(u"cTBPrevExamButton_4"_s)->click();
    QVERIFY(face(u"cTBPrevExamButton_4"_s)->state().pressed);
    QVERIFY(!face(u"cTBPrevExamButton_3"_s)->state().pressed);
    QCOMPARE(face(u"cTBPrevExamButton_4"_s)->text(QAccessible::Name), u"Detail"_s);
}

// Supplies main() with an application object and runs the private slots in the order they are
// declared. The moc file is included after it because the Q_OBJECT class is defined in this source
// file, not in a header.
QTEST_MAIN(tst_FrmPatientROM)
#include "tst_frmpatientrom.moc"
