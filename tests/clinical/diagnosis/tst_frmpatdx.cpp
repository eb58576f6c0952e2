// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/dxcodelist.h"
#include "clinical/diagnosis/frmpatdx.h"
#include "clinical/diagnosis/tablestandin.h"
#include "platform/db/database.h"
#include "platform/widgets/multicolumncombo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// The diagnosis window: the sets of a chart shown one at a time, codes
// typed or picked from a pattern, rows moved, saved with the counter.
class tst_frmPatDX : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function, and before each data row of one, so every
    // case starts from its own session and no case sees the sets another one stored.
    void init();
    void cleanup();

    void chartWithoutSetsShowsNoSet();
    void newSetWithAnIdInTheSecondSlot();
    void newestSetIsShownWithItsCounter();
    void unknownIcdBeepsAndKeepsTheCell();
    // Qt Test pairs a slot ending in _data with the slot of the same name without it: the first
    // fills a table, the second runs once for each of its rows. Renaming one means renaming the
    // other.
    void codeDropDownListsTheActiveDiagnoses_data();
    void codeDropDownListsTheActiveDiagnoses();
    void codeListComparesWithoutRegardToCase();
    void codeListIsReadAgainOnlyForAnotherOrder();
    void rowOperations_data();
    void rowOperations();
    void modifierIsPickedFromTheCellsBox();
    void tabReachesTheModifierBox();
    void deleteClearsOnlyTheModifier_data();
    void deleteClearsOnlyTheModifier();
    void patternSelectionFillsInOrder();
    void ninthSelectionIsRefused();
    void firstClickOnAPatternListsItsDiagnoses();
    void lookUpShowsTheSameBeforeItsTablesAreMade();
    void ctrlCCopiesInTextAndClonesElsewhere();
    void closingAsksAboutTheChangedSet_data();
    void closingAsksAboutTheChangedSet();
    void deleteRemovesTheSetAndKeepsItsCounter();
    void undoAfterNewReturnsToTheShownSet();
    void invalidVisitsAllowedIsRefused();
    void emptyVisitsAllowedKeepsItsColour();
    void aTypedFractionOfTheVisitsIsRefused();
    void visitsPastedAreWholeVisits_data();
    void visitsPastedAreWholeVisits();
    void visitsAllowedUpDown();
    void gridLayoutMenu();
    void unreadableCatalogueIsReported();
    void counterSavedElsewhere_data();
    void counterSavedElsewhere();
    void counterKeyWrittenWithoutMilliseconds();

private:
    void addSet(const QDateTime &stamp, const QStringList &ids, int visits);
    // Made in init() and dropped in cleanup(). The windows are locals of the test functions, so
    // they are gone before the session and its database are.
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// Day2 is a week after Day1, so a set stamped Day2 is the newer one and is shown first. Both lie
// before the clock that init() sets.
const QDateTime Day1(QDate(2026, 2, 1), QTime(10, 0));
const QDateTime Day2(QDate(2026, 2, 8), QTime(10, 0));

// The widget is found by its object name, which ties the tests to the names the window gives its
// children. A name that is not found gives null, and the callers use the result unchecked.
QTableWidget *grid(QWidget *window)
{
    return window->findChild<QTableWidget *>(u"cDBDxSet"_s);
}

// A table of the look-up, made as the user's first click on it makes it.
QTableWidget *lookupTable(QWidget *window, const QString &name)
{
    if (auto *standIn = window->findChild<TableStandIn *>(name))
        return standIn->table();
    return window->findChild<QTableWidget *>(name);
}

// Setting the item's text raises the grid's change signals as a finished edit would, without
// opening an editor. The text has to differ from the cell's present one, since QTableWidgetItem
// reports no change for an equal value. Events are then processed so that work the window has
// queued is done before the caller looks.
void typeInto(QWidget *window, int row, int column, const QString &text)
{
    grid(window)->item(row, column)->setText(text);
    QCoreApplication::processEvents();
}

// Reads the ids from the window's slots and not from the grid's cells, so a test can tell what the
// set holds from what a cell displays: a refused code stays in its cell while its slot remains
// empty.
QStringList slotIds(const frmPatDX &window)
{
    QStringList ids;
    for (int slot = 0; slot < DxSlotCount; ++slot)
        ids.append(window.slot(slot).id());
    return ids;
}

// isEnabled() is also false when a parent widget is disabled, so this tells whether the user could
// press the button.
bool enabled(const frmPatDX &window, frmPatDX::Button button)
{
    return window.button(button)->isEnabled();
}

// The modifier cell's box, made by a click on the cell as the user makes it.
QComboBox *clickModifier(QWidget *window, int row)
{
    enum { ModifierColumn = 3 };
    QTableWidget *cells = grid(window);
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // table, whose own origin includes the headers.
    const QRect cell = cells->visualRect(cells->model()->index(row, ModifierColumn));
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cell.center());
    // The box is named after its row, counted from 0. Null means the click made no box, which the
    // callers check before using it.
    return cells->findChild<QComboBox *>(u"cModifier_"_s + QString::number(row));
}

// setCurrentIndex() alone does not raise activated(), which Qt keeps for a choice by the user, so
// the signal is emitted by hand. The modifier has to be in the list: findText() gives -1
// otherwise, which would clear the box.
void pick(QComboBox *box, const QString &modifier)
{
    const int index = box->findText(modifier);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
    QCoreApplication::processEvents();
}

} // namespace

void tst_frmPatDX::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    // The catalogue goes in before any window opens. Its active diagnoses are TST1, TST2 and TST4
    // with the ICD codes T01.1, T02.2 and T04.4, and the expected lists below count on exactly
    // these three.
    addCatalogue(m_test->db());
    // A fixed clock lets a test compare a stored time stamp for equality, as the new set's counter
    // is compared with frontDeskNow().
    setFrontDeskNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
}

void tst_frmPatDX::cleanup()
{
    // A failed check returns from its test function at once, so the session is ended here, where
    // it does not depend on the test reaching its end.
    m_test.reset();
}

// Stores a set and its visit counter directly in the tables, as if saved earlier. The one stamp
// serves as the set's DateStamp and CounterID and as the counter's RecordCreated, which is how the
// two belong together. Each set of a test therefore needs a stamp of its own. Ids beyond those
// given are left empty.
void tst_frmPatDX::addSet(const QDateTime &stamp, const QStringList &ids, int visits)
{
    // Four values and then one for each slot: 4 + 8 = 12, the number of placeholders in the
    // statement. The order has to follow its column list.
    QVariantList values { Chart, stamp, stamp, stamp };
    for (int slot = 0; slot < DxSlotCount; ++slot)
        values.append(slot < ids.size() ? ids.at(slot) : QString());
    m_test->db().execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", "
                         "\"DxDate\", \"DX1\", \"DX2\", \"DX3\", \"DX4\", \"DX5\", \"DX6\", "
                         "\"DX7\", \"DX8\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        values);
    // Type 2 is the counter type the window itself writes for a diagnosis set, as the new set's
    // test reads back. The expiry is the same for every set, so the tests can expect 06-30-2005
    // throughout.
    m_test->db().execute(u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", "
                         "\"RecordCreated\", \"EnteredOn\", \"VisitsAllowed\", \"ExpiresOn\") "
                         "VALUES (?, 2, ?, ?, ?, ?)"_s,
        { Chart, stamp, stamp, visits, QDateTime(QDate(2005, 6, 30), QTime(0, 0)) });
}

void tst_frmPatDX::chartWithoutSetsShowsNoSet()
{
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QVERIFY(enabled(*window, frmPatDX::NewSet));
    // Everything that needs a set is off and New alone is on. The message gives the button's
    // object name, as the loop would otherwise not tell which of the six failed.
    for (frmPatDX::Button off : { frmPatDX::CloneSet, frmPatDX::SaveSet, frmPatDX::DeleteSet,
             frmPatDX::DeleteCode, frmPatDX::UndoSet, frmPatDX::EditDateTime })
        QVERIFY2(!enabled(*window, off), qPrintable(window->button(off)->objectName()));
    QVERIFY(!grid(window.get())->isEnabled());
    QVERIFY(!window->findChild<QComboBox *>(u"cDBDxSets"_s)->isEnabled());
    // Without a counter the visits read "0" and not an empty text.
    QCOMPARE(window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s)->text(), u"0"_s);
    // An empty date box may still hold the dashes between its parts, so these and the blanks are
    // taken out before the text is tested for emptiness.
    QVERIFY(
        window->findChild<QLineEdit *>(u"cDXExpiresOn"_s)->text().remove(u'-').trimmed().isEmpty());
    // Filling the boxes on opening must not count as an edit, or the window would ask about saving
    // when nothing was done.
    QVERIFY(!window->isSetChanged());
    // The catalogue's patterns are listed, the look-up is empty.
    QCOMPARE(lookupTable(window.get(), u"cDBDxGrid"_s)->rowCount(), 0);
    // The button that takes the look-up's selected rows into the set; with no rows listed there is
    // nothing to take.
    QVERIFY(!window->findChild<QAbstractButton *>(u"cCmd_0"_s)->isEnabled());
}

// The first slot is left empty on purpose: the code has to be stored in the slot it was typed in,
// DX2, and not be moved up to DX1.
void tst_frmPatDX::newSetWithAnIdInTheSecondSlot()
{
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // The count is taken first and compared as a difference, so chimes from before the new set do
    // not matter.
    const int chimesBefore = chimes();
    QTest::mouseClick(window->button(frmPatDX::NewSet), Qt::LeftButton);
    QVERIFY(window->isNewSet());
    QVERIFY(enabled(*window, frmPatDX::SaveSet));
    // Row 1 is the second slot and column 1 its ID. A known id fills the row's ICD code in column
    // 2 and the texts in columns 4 to 6; column 3, the modifier, is not the catalogue's to fill.
    typeInto(window.get(), 1, 1, u"TST1"_s);
    QCOMPARE(grid(window.get())->item(1, 2)->text(), u"T01.1"_s);
    QCOMPARE(grid(window.get())->item(1, 4)->text(), u"Neck pain"_s);
    QCOMPARE(grid(window.get())->item(1, 5)->text(), u"Pain in the neck"_s);
    QCOMPARE(grid(window.get())->item(1, 6)->text(), u"The neck hurts."_s);
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);

    Db::Database &db = m_test->db();
    QCOMPARE(column(db, u"SELECT \"DX2\" FROM \"tblDXSet\" WHERE \"Chart\" = ?"_s, { Chart }),
        QVariantList { u"TST1"_s });
    QCOMPARE(column(db, u"SELECT \"DX1\" FROM \"tblDXSet\""_s), QVariantList { QString() });
    // The new set brings a counter of its own, created at the time of the test clock.
    QCOMPARE(column(db, u"SELECT \"RecordCreated\" FROM \"tblVisitCounter\" WHERE \"Type\" = 2"_s),
        QVariantList { frontDeskNow() });
    // Saving also writes the set's UID to the table of changes, and it has to be the same UID as
    // the stored set's.
    QCOMPARE(column(db, u"SELECT \"UID\" FROM \"tblQZPatDXChanges\""_s),
        column(db, u"SELECT \"UID\" FROM \"tblDXSet\""_s));
    QCOMPARE(chimes(), chimesBefore + 1);
    // After the save the set is a stored one like any other: nothing left to save, Delete
    // available, one entry in the list of sets.
    QVERIFY(!window->isSetChanged());
    QVERIFY(!window->isNewSet());
    QVERIFY(enabled(*window, frmPatDX::DeleteSet));
    QVERIFY(!enabled(*window, frmPatDX::SaveSet));
    QCOMPARE(window->findChild<QComboBox *>(u"cDBDxSets"_s)->count(), 1);
}

void tst_frmPatDX::newestSetIsShownWithItsCounter()
{
    // The older set is stored first, so showing the first row found would give TST2 and fail.
    addSet(Day1, { u"TST2"_s }, 4);
    addSet(Day2, { u"TST1"_s, QString(), u"TST2"_s }, 10);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // The gap in the second slot comes back as a gap; a set is not closed up when it is read.
    QCOMPARE(slotIds(*window).mid(0, 3), (QStringList { u"TST1"_s, QString(), u"TST2"_s }));
    QCOMPARE(window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s)->text(), u"10"_s);
    QCOMPARE(window->findChild<QLineEdit *>(u"cDXExpiresOn"_s)->text(), u"06-30-2005 Thu"_s);
    QVERIFY(!window->isSetChanged());
    QVERIFY(enabled(*window, frmPatDX::CloneSet));

    // A set without a counter row shows an empty counter, not the last one.
    m_test->db().execute(
        u"DELETE FROM \"tblVisitCounter\" WHERE \"RecordCreated\" = ?"_s, { Day1 });
    // Newest first: index 0 is the set of Day2, index 1 that of Day1. The counter of Day1 was
    // deleted after the window opened, so the "0" below also shows that the counter is read when
    // its set is shown.
    auto *sets = window->findChild<QComboBox *>(u"cDBDxSets"_s);
    sets->setCurrentIndex(1);
    // Changing the index from code does not raise activated(), so the user's choice is completed
    // by hand.
    Q_EMIT sets->activated(1);
    QCOMPARE(slotIds(*window).first(), u"TST2"_s);
    QCOMPARE(window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s)->text(), u"0"_s);
    QVERIFY(!window->isSetChanged());

    // A set shown before shows its counter as stored now.
    m_test->db().execute(
        u"UPDATE \"tblVisitCounter\" SET \"VisitsAllowed\" = 12 WHERE \"RecordCreated\" = ?"_s,
        { Day2 });
    // Back to the set first shown with 10 visits. Its counter has been set to 12 in the table
    // meanwhile, so a value remembered from the first showing would give 10.
    sets->setCurrentIndex(0);
    Q_EMIT sets->activated(0);
    QCOMPARE(slotIds(*window).first(), u"TST1"_s);
    QCOMPARE(window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s)->text(), u"12"_s);
    QVERIFY(!window->isSetChanged());
}

// The set grid's drop-down in the ID and ICD cells, by column.
struct CodeDropDown
{
    // 1 is the ID cell, 2 the ICD cell; the column decides the order of the list and which code
    // stands first in it.
    int column;
    QStringList firstColumn; // the list's first column, top to bottom
    QString firstHeading;
    // A row of the list, counted from 0, while pickedId is the id the slot has to hold afterwards,
    // also when the list leads with ICD codes.
    int picked;
    QString pickedId;
};
// Makes the struct known to Qt's meta-type system, through which addColumn() and QFETCH carry it.
Q_DECLARE_METATYPE(CodeDropDown)

void tst_frmPatDX::codeDropDownListsTheActiveDiagnoses_data()
{
    // The column's name has to be that of the variable in QFETCH, here "row", and the types have
    // to agree, or the fetch fails when the test runs.
    QTest::addColumn<CodeDropDown>("row");
    QTest::newRow("the ID cell lists by id") << CodeDropDown { 1,
        { u"TST0"_s, u"TST1"_s, u"TST2"_s, u"TST4"_s }, u"ID"_s, 2, u"TST2"_s };
    // TST0 is first by id but last by its code T99.9, so index 3 gives TST0 here where it would
    // give TST4 in the list by id.
    QTest::newRow("the ICD cell lists by ICD code, that column first") << CodeDropDown { 2,
        { u"T01.1"_s, u"T02.2"_s, u"T04.4"_s, u"T99.9"_s }, u"ICD"_s, 3, u"TST0"_s };
}

void tst_frmPatDX::codeDropDownListsTheActiveDiagnoses()
{
    QFETCH(CodeDropDown, row);
    // Added before the window opens. An entry whose id sorts first and whose ICD code sorts last
    // makes the two orders differ; the catalogue's own three entries have the same order either
    // way.
    m_test->db().execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\", "
                         "\"Status\") VALUES ('TST0', 'T99.9', 'Late code', 'Active')"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QTableWidget *cells = grid(window.get());
    // The editor is opened in row 1, so the pick has to land in the second slot, which
    // window->slot(1) checks below.
    cells->setCurrentCell(1, row.column);
    cells->editItem(cells->item(1, row.column));
    auto *list = cells->findChild<MultiColumnCombo *>(u"cDBDXID"_s);
    QVERIFY2(list, "the cell opens the diagnosis drop-down");
    QCOMPARE(list->columnName(0), row.firstHeading);
    QStringList shown;
    for (int r = 0; r < list->rows(); ++r)
        shown.append(list->cellText(r, 0));
    QCOMPARE(shown, row.firstColumn);
    QCOMPARE(list->columnName(2), u"Brief"_s);
    // "Neck pain" is the text of TST1. By id it stands after TST0, at index 1; by ICD code T01.1
    // comes first, at index 0.
    QCOMPARE(list->cellText(row.column == 1 ? 1 : 0, 2), u"Neck pain"_s);

    // A pick takes the code into the cell and fills the row from the catalogue.
    list->setCurrentIndex(row.picked);
    Q_EMIT list->activated(row.picked);
    QCoreApplication::processEvents();
    QCOMPARE(window->slot(1).id(), row.pickedId);
    QCOMPARE(cells->item(1, 1)->text(), row.pickedId);
    QVERIFY(window->isSetChanged());
    // The move to the modifier column may come a little after the pick, so the check is repeated
    // until it holds or the time runs out.
    QTRY_COMPARE(cells->currentColumn(), 3);
}

void tst_frmPatDX::codeListComparesWithoutRegardToCase()
{
    // The status is compared without regard to case too: 'ACTIVE' and 'active' are listed,
    // 'INACTIVE' is not, although it contains the other word.
    m_test->db().execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\", \"Status\") "
                         "VALUES ('tst3', 'T03.3', 'Lower id', 'ACTIVE'), "
                         "('abc', 't00.5', 'Lower code', 'active'), "
                         "('TST5', 'T05.5', 'Gone', 'INACTIVE')"_s);
    DxCodeList list;
    QStringList ids;
    for (const DxCodeList::Row &row : list.rows(DxCodeList::Order::ById))
        ids.append(row.id);
    // An order by character code puts capitals before small letters and would end with abc and
    // tst3. Expected is abc first and tst3 between TST2 and TST4.
    QCOMPARE(ids, (QStringList { u"abc"_s, u"TST1"_s, u"TST2"_s, u"tst3"_s, u"TST4"_s }));
    QStringList codes;
    for (const DxCodeList::Row &row : list.rows(DxCodeList::Order::ByIcd))
        codes.append(row.icd);
    // The same for the codes: t00.5 comes before T01.1, where an order by character code would put
    // it last.
    QCOMPARE(codes, (QStringList { u"t00.5"_s, u"T01.1"_s, u"T02.2"_s, u"T03.3"_s, u"T04.4"_s }));
}

// The list keeps the rows of the last order asked for. Asking by id twice costs one read, by ICD
// twice a second one, and going back to the ids a third, since the ICD rows have replaced them.
void tst_frmPatDX::codeListIsReadAgainOnlyForAnotherOrder()
{
    DxCodeList list;
    QCOMPARE(list.rows(DxCodeList::Order::ById).size(), 3);
    list.rows(DxCodeList::Order::ById);
    QCOMPARE(list.reads(), 1);
    QCOMPARE(list.rows(DxCodeList::Order::ByIcd).constFirst().icd, u"T01.1"_s);
    list.rows(DxCodeList::Order::ByIcd);
    QCOMPARE(list.reads(), 2);
    list.rows(DxCodeList::Order::ById);
    QCOMPARE(list.reads(), 3);
}

void tst_frmPatDX::unknownIcdBeepsAndKeepsTheCell()
{
    addSet(Day1, { u"TST1"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    const int beeps = m_test->beeps();
    // Row 2, column 2 is the ICD code of the third slot, which is still empty, so its id has to
    // stay empty after the refusal.
    typeInto(window.get(), 2, 2, u"Z99.9"_s);
    QCOMPARE(m_test->beeps(), beeps + 1);
    QCOMPARE(window->slot(2).id(), QString());
    // The current cell returns to the refused code so that it can be corrected; this may happen
    // after the change was handled, hence the waiting check.
    QTRY_COMPARE(grid(window.get())->currentRow(), 2);
    QCOMPARE(grid(window.get())->currentColumn(), 2);
    // A known ICD code fills the row and moves on to the modifier.
    typeInto(window.get(), 2, 2, u"T02.2"_s);
    QCOMPARE(window->slot(2).id(), u"TST2"_s);
    // The accepted code adds no beep: the count is still one above the start.
    QCOMPARE(m_test->beeps(), beeps + 1);
    QTRY_COMPARE(grid(window.get())->currentColumn(), 3);
    QVERIFY(window->isSetChanged());

    // An unknown code typed as the id is refused the same way: it never
    // reaches the stored set.
    typeInto(window.get(), 3, 1, u"ZZZ99"_s);
    // Two beeps in all, one for the refused ICD code and one for the refused id.
    QCOMPARE(m_test->beeps(), beeps + 2);
    QCOMPARE(window->slot(3).id(), QString());
    QCOMPARE(grid(window.get())->item(3, 1)->text(), u"ZZZ99"_s);
    QTRY_COMPARE(grid(window.get())->currentColumn(), 1);
    // Saved with ZZZ99 still standing in its cell, which shows that Save writes the slots and not
    // the cell texts.
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    Db::Recordset stored = m_test->db().openRecordset(
        u"SELECT \"DX3\", \"DX4\" FROM \"tblDXSet\" ORDER BY \"DateStamp\" DESC"_s,
        Db::RecordsetType::Snapshot);
    // DX3 is the slot of row 2, corrected to TST2; DX4 belongs to row 3 and has to be empty.
    // Blanks are trimmed so that an empty code counts as empty however the column stores it.
    QCOMPARE(stored.value(0).toString(), u"TST2"_s);
    QVERIFY(stored.value(1).toString().trimmed().isEmpty());
}

void tst_frmPatDX::rowOperations_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("ids");
    // All eight slots are filled, so each operation also shows what happens at the end of the set.
    const QStringList full { u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s,
        u"A8"_s };
    // Row 0 is taken out and each later code moves up one slot: A2 comes to slot 0, A8 to slot 6,
    // and slot 7 is left empty.
    QTest::newRow("Ctrl+X on row 0 pulls the rest up")
        << 0 << int(Qt::Key_X)
        << QStringList { u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s, u"A8"_s, QString() };
    QTest::newRow("Ctrl+X on row 7 empties it")
        << 7 << int(Qt::Key_X) << QStringList(full.mid(0, 7) << QString());
    QTest::newRow("Ctrl+V on row 3 opens a row, the last code drops")
        << 3 << int(Qt::Key_V)
        << QStringList { u"A1"_s, u"A2"_s, u"A3"_s, QString(), u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s };
    // Opening a row at the last slot leaves no room below it, so A8 drops out and slot 7 is empty,
    // the same result as taking row 7 out.
    QTest::newRow("Ctrl+F7 acts as Ctrl+V")
        << 7 << int(Qt::Key_F7) << QStringList(full.mid(0, 7) << QString());
}

void tst_frmPatDX::rowOperations()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QStringList, ids);
    // Codes the catalogue does not hold are the clinic's own: they move too.
    addSet(Day1, { u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s, u"A8"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // The keys work on the current row, so it is set before the key is sent.
    grid(window.get())->setCurrentCell(row, 1);
    QTest::keyClick(grid(window.get()), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(slotIds(*window), ids);
    QVERIFY(window->isSetChanged());
    // The slots were compared above; the cell of the current row has to show the same code.
    QCOMPARE(grid(window.get())->item(row, 1)->text(), ids.at(row));
}

// The modifiers are cells painted as drop-down boxes, the box made when the
// cell is clicked: its list opens at once, its pick is the set's change.
void tst_frmPatDX::modifierIsPickedFromTheCellsBox()
{
    addSet(Day1, { u"TST1"_s, u"TST2"_s }, 4);
    // No WHERE is needed, as the table holds the one set just added. 'Slight' is not in the list
    // of modifiers, which is what the count further down relies on.
    m_test->db().execute(u"UPDATE \"tblDXSet\" SET \"Mod2\" = 'Slight'"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // Read from the cell's item, before any box has been made: the stored modifier shows without
    // one.
    QCOMPARE(grid(window.get())->item(1, 3)->text(), u"Slight"_s);

    QComboBox *box = clickModifier(window.get(), 0);
    QVERIFY2(box, "a click on the cell makes its box");
    // The accessible name counts the rows from 1, the object name from 0: cModifier_0 is "Modifier
    // 1".
    QCOMPARE(box->accessibleName(), u"Modifier 1"_s);
    QVERIFY(box->view()->isVisible());
    QCOMPARE(box->currentText(), QString());
    // Opening the list is not an edit yet; the set counts as changed when a modifier is picked.
    QVERIFY(!window->isSetChanged());
    pick(box, u"Severe"_s);
    box->hidePopup();
    QCOMPARE(window->slot(0).Modifier, u"Severe"_s);
    QVERIFY(window->isSetChanged());

    // A modifier of an older list is offered beside the list in its cell.
    box = clickModifier(window.get(), 1);
    QVERIFY(box);
    QCOMPARE(box->currentText(), u"Slight"_s);
    // One entry more than the standard list: the stored modifier that the list lacks. Without it
    // the box could not show the set's own value.
    QCOMPARE(box->count(), DxSetStore::Modifiers().size() + 1);
    box->hidePopup();
    // With the second cell's box in use, the first cell still shows what was picked there.
    QCOMPARE(grid(window.get())->item(0, 3)->text(), u"Severe"_s);

    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    QCOMPARE(
        column(m_test->db(), u"SELECT \"Mod1\" FROM \"tblDXSet\""_s), QVariantList { u"Severe"_s });
    // The older modifier was shown in a box but not picked anew, and saving must leave it as it
    // was.
    QCOMPARE(
        column(m_test->db(), u"SELECT \"Mod2\" FROM \"tblDXSet\""_s), QVariantList { u"Slight"_s });
}

// Tab from the ICD code reaches the modifier's box, whose arrow keys pick as
// a box's do; Tab goes on to the next cell.
void tst_frmPatDX::tabReachesTheModifierBox()
{
    addSet(Day1, { u"TST1"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QTableWidget *cells = grid(window.get());
    // Focus may arrive after the call, so the test waits for it; otherwise the Tab below could
    // start from another widget.
    cells->setFocus();
    QTRY_VERIFY(cells->hasFocus());
    cells->setCurrentCell(0, 2);
    QTest::keyClick(cells, Qt::Key_Tab);
    // The box is looked up through the focus and not by name, because the keyboard getting there
    // is what the test is about.
    QWidget *box = QApplication::focusWidget();
    QVERIFY(box);
    QCOMPARE(box->objectName(), u"cModifier_0"_s);
    // From the empty modifier one step down is "Mild". No list has to be opened: the slot has the
    // value with the key press.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(window->slot(0).Modifier, u"Mild"_s);
    QVERIFY(window->isSetChanged());
    QTest::keyClick(box, Qt::Key_Tab);
    // Leaving the box moves on to column 4, and the picked modifier stays in the cell and in the
    // slot.
    QTRY_COMPARE(cells->currentColumn(), 4);
    QCOMPARE(cells->item(0, 3)->text(), u"Mild"_s);
    QCOMPARE(window->slot(0).Modifier, u"Mild"_s);
}

void tst_frmPatDX::deleteClearsOnlyTheModifier_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("modifier");
    QTest::newRow("Delete in the modifier clears it") << 3 << QString();
    QTest::newRow("Delete in the ID passes on") << 1 << u"Severe"_s;
}

void tst_frmPatDX::deleteClearsOnlyTheModifier()
{
    // Inside this function the fetched value hides the helper column() that reads from the
    // database; the checks here use the window's own state.
    QFETCH(int, column);
    QFETCH(QString, modifier);
    addSet(Day1, { u"TST1"_s }, 4);
    m_test->db().execute(u"UPDATE \"tblDXSet\" SET \"Mod1\" = 'Severe'"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QTableWidget *cells = grid(window.get());
    cells->setFocus();
    QTRY_VERIFY(cells->hasFocus());
    cells->setCurrentCell(0, column);
    // Sent to whichever widget has the focus, as in the modifier column that can be the cell's box
    // and not the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCoreApplication::processEvents();
    QCOMPARE(window->slot(0).Modifier, modifier);
    QCOMPARE(window->slot(0).id(), u"TST1"_s);
    // The one expression covers both data rows: an empty expected modifier means Delete cleared it
    // and the set is changed; "Severe" means nothing happened.
    QCOMPARE(window->isSetChanged(), modifier.isEmpty());
    QCOMPARE(cells->item(0, 3)->text(), modifier);
}

void tst_frmPatDX::patternSelectionFillsInOrder()
{
    Db::Database &db = m_test->db();
    db.execute(u"INSERT INTO \"tblDXPattern\" (\"id\", \"Pattern\") VALUES (1, 'Neck')"_s);
    db.execute(u"INSERT INTO \"tblDXPatternRelation\" (\"Pattern\", \"ZOrder\", \"dx\") VALUES "
               "(1, 1, 'TST1'), (1, 2, 'TST2'), (1, 3, 'TST4')"_s);
    // The first slot is empty and the second holds TST3, a code outside the catalogue, so the test
    // can see where the new codes go and what becomes of a row already in use.
    addSet(Day1, { QString(), u"TST3"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    lookupTable(window.get(), u"cDBDxKeyWord"_s)->selectRow(0);
    // By now the selected pattern has filled the look-up, so it is found as a real table with the
    // pattern's three diagnoses.
    auto *lookup = window->findChild<QTableWidget *>(u"cDBDxGrid"_s);
    QCOMPARE(lookup->rowCount(), 3);
    // Selected against the order of the list: row 2 first, then row 0. Column 0 shows the place in
    // that order, " 1" for TST4 and " 2" for TST1, and stays empty for the row not selected.
    lookup->selectRow(2);
    lookup->selectRow(0);
    QCOMPARE(lookup->item(2, 0)->text(), u" 1"_s);
    QCOMPARE(lookup->item(0, 0)->text(), u" 2"_s);
    QCOMPARE(lookup->item(1, 0)->text(), QString());

    // The codes go in from the current row on. TST4 takes slot 1 and TST1 slot 2, which moves TST3
    // from slot 1 to slot 3; the empty slot 0 above is not used.
    grid(window.get())->setCurrentCell(1, 1);
    QTest::mouseClick(window->findChild<QAbstractButton *>(u"cCmd_0"_s), Qt::LeftButton);
    // The occupied row moves down rather than being overwritten.
    QCOMPARE(
        slotIds(*window).mid(0, 4), (QStringList { QString(), u"TST4"_s, u"TST1"_s, u"TST3"_s }));
    QVERIFY(window->isSetChanged());
    QVERIFY(enabled(*window, frmPatDX::SaveSet));
}

void tst_frmPatDX::ninthSelectionIsRefused()
{
    Db::Database &db = m_test->db();
    db.execute(u"INSERT INTO \"tblDXPattern\" (\"id\", \"Pattern\") VALUES (1, 'Many')"_s);
    // Ten entries, more than the eight slots of a set, so a ninth selection is possible. They can
    // share one diagnosis because it is the rows that are counted.
    for (int position = 0; position < 10; ++position)
        db.execute(u"INSERT INTO \"tblDXPatternRelation\" (\"Pattern\", \"ZOrder\", \"dx\") "
                   "VALUES (1, ?, 'TST1')"_s,
            { position });
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    lookupTable(window.get(), u"cDBDxKeyWord"_s)->selectRow(0);
    auto *lookup = window->findChild<QTableWidget *>(u"cDBDxGrid"_s);
    // Rows 0 to 7 are accepted and numbered 1 to 8. Row 8 is the ninth: it stays unselected and
    // without a number, and the eight before it keep theirs.
    for (int row = 0; row < 9; ++row)
        lookup->selectRow(row);
    QCOMPARE(lookup->selectionModel()->selectedRows().size(), 8);
    QCOMPARE(lookup->item(8, 0)->text(), QString());
    QCOMPARE(lookup->item(7, 0)->text(), u" 8"_s);
    // The refusal shows no message box.
    QVERIFY(m_test->prompts().isEmpty());
}

void tst_frmPatDX::firstClickOnAPatternListsItsDiagnoses()
{
    Db::Database &db = m_test->db();
    db.execute(
        u"INSERT INTO \"tblDXPattern\" (\"id\", \"Pattern\") VALUES (1, 'Back'), (2, 'Neck')"_s);
    // The diagnoses belong to pattern 2 alone, so a click that chose "Back" instead would list
    // none.
    db.execute(u"INSERT INTO \"tblDXPatternRelation\" (\"Pattern\", \"ZOrder\", \"dx\") VALUES "
               "(2, 1, 'TST1'), (2, 2, 'TST2')"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // The patterns as a table shows them: by name, under a header.
    QWidget *patterns = window->findChild<QWidget *>(u"cDBDxKeyWord"_s);
    // The real table does not exist before the click, so its measures are taken from a table that
    // is never shown, with the same font and a header of the same kind.
    QTableWidget probe;
    probe.setFont(patterns->font());
    probe.setColumnCount(1);
    probe.setHorizontalHeaderLabels({ u"Pattern"_s });
    const int header = probe.horizontalHeader()->sizeHint().height();
    // The click below goes one and a half rows under the header, the middle of the second row.
    // With a header of 24 and rows of 30 that is y = 1 + 24 + 45 = 70, while the second row
    // reaches from 55 to 85.
    const int rowHeight = probe.verticalHeader()->defaultSectionSize();
    // The first click on "Neck", the second row, chooses it.
    QTest::mouseClick(patterns, Qt::LeftButton, {}, QPoint(60, 1 + header + rowHeight * 3 / 2));
    QTableWidget *table = window->findChild<QTableWidget *>(u"cDBDxKeyWord"_s);
    QVERIFY(table);
    QCOMPARE(table->currentRow(), 1);
    // The new table has to have the focus, so that the keyboard goes on from the row just clicked.
    QCOMPARE(QApplication::focusWidget(), table);
    auto *lookup = window->findChild<QTableWidget *>(u"cDBDxGrid"_s);
    QVERIFY(lookup);
    QCOMPARE(lookup->rowCount(), 2);
    QCOMPARE(lookup->item(0, 1)->text(), u"TST1"_s);
}

void tst_frmPatDX::lookUpShowsTheSameBeforeItsTablesAreMade()
{
    Db::Database &db = m_test->db();
    // Twelve patterns, so that the comparison covers a list with many rows drawn and not just an
    // empty frame.
    for (int pattern = 1; pattern <= 12; ++pattern)
        db.execute(u"INSERT INTO \"tblDXPattern\" (\"id\", \"Pattern\") VALUES (?, ?)"_s,
            { QVariant(pattern), QVariant(u"Pattern "_s + QString::number(pattern)) });
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QWidget *panel = window->findChild<QWidget *>(u"Frame1"_s);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The picture is taken before lookupTable() is called for either name; that call makes the
    // tables and would leave nothing to compare.
    const QImage before = panel->grab().toImage();
    for (const QString &name : { u"cDBDxKeyWord"_s, u"cDBDxGrid"_s })
        QVERIFY(lookupTable(window.get(), name));
    QCoreApplication::processEvents();
    // The images are compared pixel by pixel, so even a header or a row out of place by one pixel
    // fails.
    QCOMPARE(panel->grab().toImage(), before);
}

void tst_frmPatDX::ctrlCCopiesInTextAndClonesElsewhere()
{
    addSet(Day1, { u"TST1"_s }, 4);
    m_test->db().execute(u"UPDATE \"tblDXSet\" SET \"Narrative\" = 'Neck pain after a fall.'"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    auto *narrative = window->findChild<QPlainTextEdit *>(u"cNarrative"_s);
    narrative->setFocus();
    narrative->selectAll();
    // In the narrative the key is the ordinary copy: the text reaches the clipboard and no set is
    // cloned, which the unchanged state confirms.
    QTest::keyClick(narrative, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"Neck pain after a fall."_s);
    QVERIFY(!window->isSetChanged());

    grid(window.get())->setFocus();
    QTest::keyClick(grid(window.get()), Qt::Key_C, Qt::ControlModifier);
    QVERIFY2(window->isSetChanged(), "the set was cloned");
    // A clone has changes to save but is not a new set in the sense of isNewSet(), unlike one made
    // with New.
    QVERIFY(!window->isNewSet());
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    // The clone is a set of its own; the one cloned stays as it was.
    QCOMPARE(column(m_test->db(), u"SELECT \"DX1\" FROM \"tblDXSet\""_s).size(), 2);
    // The clone gets a counter row of its own too, so later changes to its visits do not touch
    // those of the first set.
    QCOMPARE(column(m_test->db(), u"SELECT \"RecordID\" FROM \"tblVisitCounter\""_s).size(), 2);
}

void tst_frmPatDX::closingAsksAboutTheChangedSet_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    // The text stored afterwards tells the answers apart: Cancel and No both leave "Old", but No
    // closes the window, while Yes stores "New text".
    QTest::newRow("Cancel keeps the window") << MsgBoxAnswer::Cancel << false << u"Old"_s;
    QTest::newRow("No closes without saving") << MsgBoxAnswer::No << true << u"Old"_s;
    QTest::newRow("Yes saves and closes") << MsgBoxAnswer::Yes << true << u"New text"_s;
}

void tst_frmPatDX::closingAsksAboutTheChangedSet()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    addSet(Day1, { u"TST1"_s }, 4);
    m_test->db().execute(u"UPDATE \"tblDXSet\" SET \"Narrative\" = 'Old'"_s);
    // The window is released from its unique_ptr because closing may delete it; the QPointer turns
    // null when that happens and so never dangles.
    QPointer<frmPatDX> window = openDiagnosis().release();
    window->findChild<QPlainTextEdit *>(u"cNarrative"_s)->setPlainText(u"New text"_s);
    QVERIFY(window->isSetChanged());
    // The answer is laid ready before closing, as the question is asked and answered inside
    // closeWindow().
    m_test->boxes().answer(answer);
    QCOMPARE(window->closeWindow(), closed);
    QCOMPARE(m_test->prompts(), QStringList { u"Would you like to save your changes?"_s });
    QCOMPARE(
        column(m_test->db(), u"SELECT \"Narrative\" FROM \"tblDXSet\""_s), QVariantList { stored });
    // Needed where the window is still there, as after Cancel. If closing has already deleted it
    // the pointer is null, and deleting null does nothing.
    delete window.data();
}

void tst_frmPatDX::deleteRemovesTheSetAndKeepsItsCounter()
{
    addSet(Day1, { u"TST2"_s }, 4);
    addSet(Day2, { u"TST1"_s }, 10);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    // The set shown is the newest, TST1 of Day2, so TST2 is what has to remain.
    QTest::mouseClick(window->button(frmPatDX::DeleteSet), Qt::LeftButton);
    QVERIFY(m_test->prompts().first().startsWith(u"Are you sure you want to delete:"_s));
    QCOMPARE(
        column(m_test->db(), u"SELECT \"DX1\" FROM \"tblDXSet\""_s), QVariantList { u"TST2"_s });
    // The deleted set's counter row stays for the visit counters.
    QCOMPARE(column(m_test->db(),
                 u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\" ORDER BY \"RecordCreated\""_s),
        (QVariantList { 4, 10 }));
    // The deletion is recorded by UID, in a table of its own beside the one for changes.
    QCOMPARE(column(m_test->db(), u"SELECT \"UID\" FROM \"tblQZPatDXDeletions\""_s).size(), 1);
    // The remaining set is shown.
    QCOMPARE(window->slot(0).id(), u"TST2"_s);

    m_test->boxes().answer(MsgBoxAnswer::Yes);
    QTest::mouseClick(window->button(frmPatDX::DeleteSet), Qt::LeftButton);
    // With the last set gone the window is back in the state of a chart without sets: grid off,
    // Delete off, New on.
    QVERIFY(!grid(window.get())->isEnabled());
    QVERIFY(!enabled(*window, frmPatDX::DeleteSet));
    QVERIFY(enabled(*window, frmPatDX::NewSet));
}

void tst_frmPatDX::undoAfterNewReturnsToTheShownSet()
{
    addSet(Day1, { u"TST2"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QTest::mouseClick(window->button(frmPatDX::NewSet), Qt::LeftButton);
    typeInto(window.get(), 0, 1, u"TST1"_s);
    // Undo drops the unsaved set as a whole, typed code included, and shows the stored one again.
    // Nothing was written for it, so the table still has one row.
    QTest::mouseClick(window->button(frmPatDX::UndoSet), Qt::LeftButton);
    QCOMPARE(window->slot(0).id(), u"TST2"_s);
    QVERIFY(!window->isSetChanged());
    QVERIFY(!window->isNewSet());
    QCOMPARE(column(m_test->db(), u"SELECT \"UID\" FROM \"tblDXSet\""_s).size(), 1);
}

void tst_frmPatDX::invalidVisitsAllowedIsRefused()
{
    addSet(Day1, { u"TST2"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    auto *visits = window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s);
    // setText() goes round the checks made on typing, so a text that is no number is in the box
    // when Save is pressed.
    visits->setText(u"abc"_s);
    const int beeps = m_test->beeps();
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    // The refused text becomes "0" with a red background and a beep, but that 0 is not saved: the
    // counter keeps its 4.
    QCOMPARE(visits->text(), u"0"_s);
    QCOMPARE(m_test->beeps(), beeps + 1);
    QVERIFY(visits->styleSheet().contains(u"255, 0, 0"_s));
    QCOMPARE(column(m_test->db(), u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s),
        QVariantList { 4 });
    visits->setText(u"12"_s);
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    QCOMPARE(column(m_test->db(), u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s),
        QVariantList { 12 });
    // An accepted number removes the red again, leaving the style sheet empty.
    QVERIFY(visits->styleSheet().isEmpty());
}

void tst_frmPatDX::emptyVisitsAllowedKeepsItsColour()
{
    addSet(Day1, { u"TST2"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // A widget gets the keyboard focus only in the active window, so activation is waited for
    // before the focus is set.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *visits = window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s);
    // Leaves the box as the user does, by Tab, and lets the work that follows the loss of focus
    // finish before the checks.
    const auto leave = [&] {
        QTest::keyClick(visits, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    visits->setFocus();
    QTRY_VERIFY(visits->hasFocus());
    // Letters cannot be typed or pasted; a text that came another way is
    // checked when the set is saved.
    QTest::keyClicks(visits, u"abc"_s);
    // The three letters were not taken, so the box still shows the stored 4.
    QCOMPARE(visits->text(), u"4"_s);
    visits->setText(u"abc"_s);
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    // Refused: red, "0", and the focus stays.
    QCOMPARE(visits->text(), u"0"_s);
    QVERIFY(visits->styleSheet().contains(u"255, 0, 0"_s));
    QVERIFY(visits->hasFocus());

    // Emptied and left: the box passes and stays red.
    visits->selectAll();
    QTest::keyClick(visits, Qt::Key_Backspace);
    leave();
    QVERIFY(visits->text().isEmpty());
    QVERIFY2(visits->styleSheet().contains(u"255, 0, 0"_s), "the red background was reset");
    // An empty box does not hold the focus back, unlike the refused text before it.
    QVERIFY(!visits->hasFocus());

    // A number turns it white.
    visits->setFocus();
    QTRY_VERIFY(visits->hasFocus());
    QTest::keyClicks(visits, u"12"_s);
    leave();
    QVERIFY(visits->styleSheet().isEmpty());
}

// Visits are whole: "12.5" typed is 12, not 13 by the engine's rounding.
void tst_frmPatDX::aTypedFractionOfTheVisitsIsRefused()
{
    addSet(Day1, { u"TST2"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *visits = window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s);
    visits->setFocus();
    QTRY_VERIFY(visits->hasFocus());
    // The 4 is selected so that the first digit replaces it instead of being added to it.
    visits->selectAll();
    const int beeps = m_test->beeps();
    QTest::keyClicks(visits, u"12.5"_s);
    // 1 and 2 are taken, then the point and the 5 are each refused with a beep, hence two beeps.
    // Were the 5 let in after the refused point, the box would read 125.
    QCOMPARE(visits->text(), u"12"_s);
    QCOMPARE(m_test->beeps(), beeps + 2);
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    QCOMPARE(column(m_test->db(), u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s),
        QVariantList { 12 });
}

// Visits are whole, 0 or more, however they come: a paste that is no such
// number ("12.5" was 13, "-3" -3, "1e2" 100 while the box showed "1e2") is
// refused whole with a word, the box and what Save stores keep the visits
// shown.
void tst_frmPatDX::visitsPastedAreWholeVisits_data()
{
    // "pasted" is what the clipboard holds, "shown" what the box has to read afterwards and Save
    // has to store. A refused paste leaves the 4.
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12.5 refused") << u"12.5"_s << u"4"_s;
    QTest::newRow("-3 refused") << u"-3"_s << u"4"_s;
    QTest::newRow("1e2 refused") << u"1e2"_s << u"4"_s;
    QTest::newRow("12 taken") << u"12"_s << u"12"_s;
}

void tst_frmPatDX::visitsPastedAreWholeVisits()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    addSet(Day1, { u"TST2"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *visits = window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s);
    visits->setFocus();
    QTRY_VERIFY(visits->hasFocus());
    visits->selectAll();
    QTest::keyClicks(visits, u"4"_s); // the set has a change to save
    visits->selectAll();
    // The text in the box is selected at this point, so an accepted paste replaces the 4, and a
    // refused one must not remove it either.
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(visits, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(visits->text(), shown);
    // The two texts are equal just for the paste that is taken; each refused one brings exactly
    // one message.
    QCOMPARE(m_test->prompts().size(), shown == pasted ? 0 : 1);
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    QCOMPARE(visits->text(), shown);
    QCOMPARE(column(m_test->db(), u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s),
        QVariantList { shown.toInt() });
}

void tst_frmPatDX::visitsAllowedUpDown()
{
    addSet(Day1, { u"TST2"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    auto *visits = window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s);
    auto *upDown = window->findChild<QWidget *>(u"UpDownVisitsAllowed"_s);
    QVERIFY(upDown);
    // The arrow button is a child of the up-down widget and found by name within it. One click
    // takes the stored 4 to 5.
    QAbstractButton *up = upDown->findChild<QAbstractButton *>(u"up"_s);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(visits->text(), u"5"_s);
    QVERIFY(window->isSetChanged());
    // The arrow keys in the box step too, never below nothing.
    visits->setFocus();
    // Seven steps down from 5: the first five reach 0, the other two have to leave it there.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(visits, Qt::Key_Down);
    QCOMPARE(visits->text(), u"0"_s);
    // A text that is no number counts from 0.
    visits->setText(u"abc"_s);
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(visits->text(), u"1"_s);
    // Stored is the 1 that came of stepping up from "abc", so the box is valid again by the time
    // of the save.
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    QCOMPARE(column(m_test->db(), u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s),
        QVariantList { 1 });

    // Closing the window with the focus in the box is no edit of it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    visits->setFocus();
    QTRY_VERIFY(visits->hasFocus());
    // Destroys the window while the box has the focus. No check follows: the test asks that losing
    // the focus during destruction runs through without trouble.
    window.reset();
}

void tst_frmPatDX::gridLayoutMenu()
{
    enum { FullColumn = 5 };
    addSet(Day1, { u"TST2"_s }, 4);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // A right click on the set grid shows the shared grid menu for it.
    QWidget *viewport = grid(window.get())->viewport();
    // The event is built and sent by hand, since a simulated right click of QTest does not by
    // itself bring a context menu event. It carries the position in the viewport and the same
    // point on the screen.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
        viewport->mapToGlobal(QPoint(10, 10)), Qt::NoModifier);
    QApplication::sendEvent(viewport, &click);
    QVERIFY(!gridMenuOrigins().isEmpty());
    QCOMPARE(gridMenuOrigins().constLast().data(), grid(window.get()));

    // Its items reach the window by name: Save Settings keeps the layout.
    grid(window.get())->setColumnHidden(FullColumn, true);
    // The call goes by name, so GridMenu has to stay known to Qt's meta-object system with one int
    // argument; otherwise invokeMethod() returns false. 3 stands for Save Settings and 2, further
    // down, for Default Settings.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "GridMenu", Q_ARG(int, 3)));
    // The new window opens before the assignment destroys the old one, so the layout it reads was
    // stored by the menu item and not on closing.
    window = openDiagnosis();
    QVERIFY(grid(window.get())->isColumnHidden(FullColumn));

    // Default Settings forgets it from the next opening on.
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "GridMenu", Q_ARG(int, 2)));
    // The open window keeps its layout after Default Settings; the column shows again in the next
    // window only.
    QVERIFY(grid(window.get())->isColumnHidden(FullColumn));
    window = openDiagnosis();
    QVERIFY(!grid(window.get())->isColumnHidden(FullColumn));
}

void tst_frmPatDX::unreadableCatalogueIsReported()
{
    addSet(Day1, { u"TST1"_s }, 4);
    addSet(Day2, { u"TST1"_s, u"TST2"_s }, 10);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    Db::Database &db = m_test->db();
    // Renaming the table makes every later read of the catalogue fail, while the window has
    // already shown its set with the texts in place.
    db.execute(u"ALTER TABLE \"tblDiagnosis\" RENAME TO \"tblDiagnosisAway\""_s);
    // A row moved keeps its code; the look-up's failure is told once.
    grid(window.get())->setCurrentCell(0, 1);
    // Taking out row 0 moves TST2 up, for which its texts are looked up again. The code survives
    // the failed read, the Brief text does not.
    QTest::keyClick(grid(window.get()), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(slotIds(*window).mid(0, 2), (QStringList { u"TST2"_s, QString() }));
    QCOMPARE(window->slot(0).Brief, QString());
    QCOMPARE(m_test->boxes().shown().size(), 1);
    QVERIFY(m_test->boxes().shown().constFirst().errorDialog);
    // The detail of the message names the operation that failed: MoveRow here, kvDXSet for the set
    // shown again.
    QVERIFY2(m_test->boxes().shown().constFirst().detail.contains(u"MoveRow"_s),
        qPrintable(m_test->boxes().shown().constFirst().detail));

    // So does a set shown again, whose codes show without their texts.
    window->kvDXSetUndo();
    // The undo brings back both stored codes, although no text can be found for them, and the set
    // counts as unchanged.
    QCOMPARE(slotIds(*window).mid(0, 2), (QStringList { u"TST1"_s, u"TST2"_s }));
    QVERIFY(!window->isSetChanged());
    QCOMPARE(m_test->boxes().shown().size(), 2);
    QVERIFY(m_test->boxes().shown().constLast().detail.contains(u"kvDXSet"_s));
    // The table gets its name back while the window still exists, so the window is closed with the
    // catalogue readable.
    db.execute(u"ALTER TABLE \"tblDiagnosisAway\" RENAME TO \"tblDiagnosis\""_s);
}

struct CounterCase
{
    QVariant theirVisits; // what the other workstation saved; Null: left alone
    QDate theirExpiry; // null: left alone
    QString myVisits; // typed here; empty: left alone
    // Whether Save goes through. If not, neither the set nor its counter may take anything from
    // this window.
    bool saved;
    int storedVisits;
    QDate storedExpiry;
};
Q_DECLARE_METATYPE(CounterCase)

void tst_frmPatDX::counterSavedElsewhere_data()
{
    // The expiry addSet() stores, and so the one shown when the window opens.
    const QDate shownExpiry(2005, 6, 30);
    const QDate theirExpiry(2027, 1, 31);
    QTest::addColumn<CounterCase>("test");
    // Shown 12, theirs 20, mine untouched: 20 has to stay. Saving the narrative must not write the
    // 12 still in the box over it.
    QTest::newRow("their visits stay beside my narrative")
        << CounterCase { 20, {}, {}, true, 20, shownExpiry };
    // Each side changed another value of the same counter row, and both changes are kept: my 15
    // visits and their expiry.
    QTest::newRow("their expiry stays beside my visits")
        << CounterCase { {}, theirExpiry, u"15"_s, true, 15, theirExpiry };
    // Two changes to the same value are no conflict when they agree on the 20.
    QTest::newRow("both set the visits alike")
        << CounterCase { 20, {}, u"20"_s, true, 20, shownExpiry };
    // From the 12 shown, one side went to 20 and the other to 15. Neither can be preferred, so
    // nothing of mine is saved and their 20 stays.
    QTest::newRow("both set the visits differently: refused")
        << CounterCase { 20, {}, u"15"_s, false, 20, shownExpiry };
}

// A set's counter is merged with another workstation's save as the set is:
// a value only one side changed keeps that change.
void tst_frmPatDX::counterSavedElsewhere()
{
    QFETCH(CounterCase, test);
    // 12 differs from both 20 and 15, so a stored value tells which side it came from.
    addSet(Day1, { u"TST1"_s }, 12);
    m_test->db().execute(u"UPDATE \"tblDXSet\" SET \"Narrative\" = 'Old'"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    // Another workstation saves the counter after this one showed the set.
    if (!test.theirVisits.isNull())
        m_test->db().execute(
            u"UPDATE \"tblVisitCounter\" SET \"VisitsAllowed\" = ?"_s, { test.theirVisits });
    if (test.theirExpiry.isValid())
        m_test->db().execute(u"UPDATE \"tblVisitCounter\" SET \"ExpiresOn\" = ?"_s,
            { test.theirExpiry.startOfDay() });

    // The narrative is changed in every case. It gives Save something to do where no visits are
    // typed, and shows whether the set was written.
    window->findChild<QPlainTextEdit *>(u"cNarrative"_s)->setPlainText(u"Mine"_s);
    if (!test.myVisits.isEmpty()) {
        auto *visits = window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s);
        visits->setFocus();
        visits->selectAll();
        QTest::keyClicks(visits, test.myVisits);
    }
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);

    Db::Database &db = m_test->db();
    QCOMPARE(column(db, u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s).value(0).toInt(),
        test.storedVisits);
    QCOMPARE(column(db, u"SELECT \"ExpiresOn\" FROM \"tblVisitCounter\""_s).value(0).toDate(),
        test.storedExpiry);
    // In the refused case the narrative also stays "Old": set and counter are saved together or
    // not at all.
    QCOMPARE(column(db, u"SELECT \"Narrative\" FROM \"tblDXSet\""_s),
        QVariantList { test.saved ? u"Mine"_s : u"Old"_s });
    // After a refusal the edits are still pending in the window, so what was typed is not lost.
    QCOMPARE(window->isSetChanged(), !test.saved);
    const QStringList told = m_test->prompts();
    if (test.saved) {
        QVERIFY2(told.isEmpty(), qPrintable(told.join(u'|')));
    } else {
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.constFirst().startsWith(u"The diagnosis set was changed on another "
                                              "workstation since you opened it."_s),
            qPrintable(told.constFirst()));
    }
}

// A set whose CounterID another program wrote without milliseconds (SQLite
// keeps the text as written) shows the counter of that time, and an edit of
// the counter is saved into it, not refused as changed elsewhere.
void tst_frmPatDX::counterKeyWrittenWithoutMilliseconds()
{
    Db::Database &db = m_test->db();
    addSet(Day1, { u"TST1"_s }, 12);
    // The first 19 characters are the date, a separator and the time to the second, 10 + 1 + 8;
    // what follows them is cut off. The counter's RecordCreated keeps its full text, so the two no
    // longer match as strings. On another engine the test runs with the key as stored.
    if (db.engine() == Db::Engine::Sqlite)
        db.execute(u"UPDATE \"tblDXSet\" SET \"CounterID\" = substr(\"CounterID\", 1, 19)"_s);
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    auto *visits = window->findChild<QLineEdit *>(u"cDxVisitsAllowed"_s);
    // The 12 shows that the counter was found; a set without one would read "0".
    QCOMPARE(visits->text(), u"12"_s);
    visits->setFocus();
    visits->selectAll();
    QTest::keyClicks(visits, u"15"_s);
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);

    const QStringList told = m_test->prompts();
    QVERIFY2(told.isEmpty(), qPrintable(told.join(u'|')));
    QVERIFY(!window->isSetChanged());
    const QVariantList stored = column(db, u"SELECT \"VisitsAllowed\" FROM \"tblVisitCounter\""_s);
    // Still one row: the edit went into the existing counter, and no second one was made beside
    // it.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.value(0).toInt(), 15);
}

// Supplies main() with a QApplication and runs the private slots. The moc output is included after
// it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_frmPatDX)
#include "tst_frmpatdx.moc"
