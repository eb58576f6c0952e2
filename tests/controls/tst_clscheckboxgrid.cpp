// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/checklistcatalogue.h"
#include "controls/checklistrows.h"
#include "controls/clscheckboxgrid.h"
#include "controls/frmchecklist.h"
#include "core/coresession.h"
#include "core/modsgocommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "support/barecoresession.h"
#include "support/checklistfixture.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatabase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using CheckListFixture::addRow;
using CheckListFixture::createCatalogue;
using CheckListFixture::openList;

namespace {

// The time the clock is held at while a row is added, compared afterwards with the row's stored
// stamp.
const QDateTime Now(QDate(2026, 5, 2), QTime(14, 15, 0));
// The Type most tests bind to. init() gives it Smoking, Obesity and Diabetes, which stand at the
// positions 0, 1 and 2.
const QString Factors = u"PROG_FACTOR"_s;

struct Stored
{
    QString type;
    QString description;
    QString owner;
    QDateTime stamp;
};

// Reads the rows of one Type through a connection of its own, so a test sees what has reached the
// database and not what the list holds in memory. Ordering by RecordID lets the tests take the
// last row as the one just added. The values are copied out because recordset and connection end
// with the function.
QList<Stored> stored(const TestDatabase &server, const QString &type)
{
    auto db = server.open();
    Db::Recordset rs = db->openRecordset(
        u"SELECT * FROM \"tblSGVCheckList\" WHERE \"Type\" = ? ORDER BY \"RecordID\""_s,
        Db::RecordsetType::Snapshot, { type });
    QList<Stored> rows;
    // A Type without rows returns here, before moveFirst() is called on an empty recordset.
    if (rs.recordCount() == 0)
        return rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rows.append({ rs.value(u"Type"_s).toString(), rs.value(u"Description"_s).toString(),
            rs.value(u"Owner"_s).toString(), rs.value(u"ReplicationModified"_s).toDateTime() });
    }
    return rows;
}

QStringList descriptions(const QList<Stored> &rows)
{
    QStringList texts;
    for (const Stored &row : rows)
        texts.append(row.description);
    return texts;
}

// Gives the loaded rows as the user sees them: the text from column 1, with " [x]" added when the
// tick in column 0 is set, as in "Obesity [x]".
QStringList shownTexts(const UnboundGrid &grid)
{
    QStringList texts;
    const UnboundGridModel *model = grid.gridModel();
    for (int r = 0; r < model->loadedRowCount(); ++r)
        texts.append(model->text(r, 1) + (model->value(r, 0).toBool() ? u" [x]"_s : QString()));
    return texts;
}

} // namespace

// Runs a check list grid against a real table of shared items. The record's text, such as
// "Smoking~Obesity~", goes in through setData(), sets the ticks, and is built again from them by
// Data(). Edits in the grid write to the shared table, which the tests read back on a separate
// connection. init() prepares the session and the table, and a test calls bind() to make the
// window, grid and list, after choosing the customisation right if it matters.
class TestClsCheckBoxGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void restoringAndBuildingTheText_data();
    void restoringAndBuildingTheText();
    void storedItemsMissingFromTheCatalogue_data();
    void storedItemsMissingFromTheCatalogue();
    void readsInEitherDirection();
    void clickingAndTypingAddsToTheCatalogue();
    void retypingAKeptItemPutsItBack();
    void duplicatesAndBlankNames();
    void tickAndRenameInOneEdit();
    void onlyTickedMode();
    void deletingKeepsTicksWithTheirRows();
    void popupMenuShowsSelected();
    void checkListDialogCommitsOnYes();
    void sharedRowsNeedTheRight_data();
    void sharedRowsNeedTheRight();

private:
    // The silenced beep and what a test registers end with it.
    std::unique_ptr<CoreSession> m_core;
    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Db::Database> m_db;
    // The list gets a plain pointer to these rows, so they have to outlive it.
    std::unique_ptr<CheckListRows> m_rs;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window and made anew by each bind(). The pointer is stale once the window is
    // reset.
    UnboundGrid *m_grid = nullptr;
    std::unique_ptr<clsCheckBoxGrid> m_list;
    bool m_allowCustomize = true; // the user's customisation right
    void bind(const QString &type = Factors);
};

void TestClsCheckBoxGrid::init()
{
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    m_allowCustomize = true;
    // Reads the member at each call, so a test can change the right after bind() and the same list
    // follows.
    m_core->controlServices.allowsCustomize = [this] { return m_allowCustomize; };
    setBeepHandler([] {});
    m_server = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_server);
    m_db = m_server->open();
    createCatalogue(*m_db);
    for (const QString &item : { u"Smoking"_s, u"Obesity"_s, u"Diabetes"_s })
        addRow(*m_db, Factors, item);
    // The same table holds Gout under another Type. A list bound to PROG_FACTOR must still treat
    // Gout as missing from its own catalogue.
    addRow(*m_db, u"PROG_TYPE"_s, u"Gout"_s);
}

void TestClsCheckBoxGrid::cleanup()
{
    // The list goes first because it points to the grid in m_window and to the rows in m_rs. The
    // rows go before the connection they were opened on, and the session goes last.
    m_list.reset();
    m_window.reset();
    m_rs.reset();
    m_db.reset();
    m_server.reset();
    m_core.reset();
}

// Builds what a test works on: a shown window with the grid, and a list tied to the grid, the Type
// and that Type's rows. The record's text is set by the test afterwards, since ticks are matched
// against these rows.
void TestClsCheckBoxGrid::bind(const QString &type)
{
    m_window = std::make_unique<QWidget>();
    m_grid = new UnboundGrid(m_window.get());
    m_grid->setObjectName(u"cCheckList"_s);
    m_grid->resize(300, 300);
    m_list = std::make_unique<clsCheckBoxGrid>();
    m_list->setGrid(m_grid);
    m_list->setSType(type);
    m_rs = openList(*m_db, type);
    m_list->setRsData(m_rs.get());
    m_window->resize(320, 320);
    m_window->show();
    // Key focus goes to a widget of the active window, which the typing tests depend on.
    QApplication::setActiveWindow(m_window.get());
}

void TestClsCheckBoxGrid::restoringAndBuildingTheText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("data");
    // The text is rebuilt in catalogue order, so Smoking at position 0 comes before Obesity at 1,
    // whatever order was stored.
    QTest::newRow("catalogue order") << u"Obesity~Smoking~"_s << u"Smoking~Obesity~"_s;
    QTest::newRow("empty piece skipped") << u"Smoking~~Diabetes~"_s << u"Smoking~Diabetes~"_s;
    // A ~ ends an item and does not merely separate two, so the unfinished "Obesity" is dropped.
    QTest::newRow("last piece without ~") << u"Smoking~Obesity"_s << u"Smoking~"_s;
    QTest::newRow("letter case") << u"sMOKING~"_s << u"Smoking~"_s;
    QTest::newRow("nothing") << QString() << QString();
    // Gout is not in this Type's catalogue, so it follows the catalogue's own items, although it
    // was stored first.
    QTest::newRow("unknown kept after") << u"Gout~Diabetes~"_s << u"Diabetes~Gout~"_s;
    QTest::newRow("unknown once") << u"Gout~gout~"_s << u"Gout~"_s;
    // &#126; stands for a ~ inside an item, which would otherwise end it. An item that itself
    // contains "&amp;" is written as "&amp;amp;" so that it reads back unchanged.
    QTest::newRow("entities") << u"Salt &#126; pepper~Fish &amp;amp; chips~"_s
                              << u"Salt &#126; pepper~Fish &amp;amp; chips~"_s;
    QTest::newRow("an ampersand written as an entity before reads as typed")
        << u"Fish &amp; chips~"_s << u"Fish & chips~"_s;
    QTest::newRow("plain ampersand stays as typed") << u"A & B~"_s << u"A & B~"_s;
}

void TestClsCheckBoxGrid::restoringAndBuildingTheText()
{
    QFETCH(QString, stored);
    QFETCH(QString, data);
    bind();
    m_list->setData(stored);
    QCOMPARE(m_list->Data(), data);
    // The catalogue gains the stored items it lacked, once each, and nothing else.
    QStringList catalogue { u"Smoking"_s, u"Obesity"_s, u"Diabetes"_s };
    // Works out the expected rows from the rebuilt text. The comparison ignores letter case, so
    // "Smoking" adds nothing, while "Gout~" adds one fourth row. The empty piece after the last ~
    // is skipped.
    for (const QString &item : CheckListCatalogue::splitItems(data)) {
        if (!item.isEmpty() && !catalogue.contains(item, Qt::CaseInsensitive))
            catalogue.append(item);
    }
    // The :: is needed because the fetched variable named stored hides the function.
    QCOMPARE(descriptions(::stored(*m_server, Factors)), catalogue);
}

// How a stored item the catalogue lacks is shown, by the user's right to
// change the shared list.
struct MissingItem
{
    QString type;
    bool allowed;
    QStringList shown;
    QStringList catalogue; // the Type's rows afterwards
    QString data;
    QString lastCleared; // the text once the last row's tick is cleared
};
// Lets Qt Test carry the struct through its data table as a QVariant. It has to follow the
// complete type.
Q_DECLARE_METATYPE(MissingItem)

void TestClsCheckBoxGrid::storedItemsMissingFromTheCatalogue_data()
{
    QTest::addColumn<MissingItem>("row");
    // The stored text is "Gout~Obesity~" in all rows. Here Gout joins the catalogue as its fourth
    // row, so the text comes back in catalogue order as "Obesity~Gout~".
    QTest::newRow("appended under the list's Type, ticked") << MissingItem { Factors, true,
        { u"Smoking"_s, u"Obesity [x]"_s, u"Diabetes"_s, u"Gout [x]"_s },
        { u"Smoking"_s, u"Obesity"_s, u"Diabetes"_s, u"Gout"_s }, u"Obesity~Gout~"_s,
        u"Obesity~"_s };
    // An empty catalogue is left as it is: the items stay in the record.
    QTest::newRow("an empty catalogue gains nothing, the items kept ticked")
        << MissingItem { u"PROG_EMPTY"_s, true, { u"Gout [x]"_s, u"Obesity [x]"_s }, {},
               u"Gout~Obesity~"_s, u"Gout~"_s };
    // Grid and text look the same as with the right. The difference is that the table stays at
    // three rows, and the user sees no message about it.
    QTest::newRow("without the right: kept in the record, ticked, unasked")
        << MissingItem { Factors, false,
               { u"Smoking"_s, u"Obesity [x]"_s, u"Diabetes"_s, u"Gout [x]"_s },
               { u"Smoking"_s, u"Obesity"_s, u"Diabetes"_s }, u"Obesity~Gout~"_s, u"Obesity~"_s };
}

void TestClsCheckBoxGrid::storedItemsMissingFromTheCatalogue()
{
    QFETCH(MissingItem, row);
    ScriptedMsgBox box;
    m_allowCustomize = row.allowed;
    bind(row.type);
    // Watches the model for the rest of the test and reports inconsistent indexes or row signals
    // as failures while rows are loaded and edited.
    QAbstractItemModelTester tester(m_grid->model());
    m_list->setData(u"Gout~Obesity~"_s);
    // Retries while events are handled, because the grid need not have loaded its rows by the time
    // setData() returns.
    QTRY_COMPARE(shownTexts(*m_grid), row.shown);
    const QList<Stored> catalogue = ::stored(*m_server, row.type);
    QCOMPARE(descriptions(catalogue), row.catalogue);
    for (const Stored &stored : catalogue)
        QCOMPARE(stored.type, row.type);
    QVERIFY(box.prompts().isEmpty());
    QCOMPARE(m_list->Data(), row.data);

    // The user clears its tick: it leaves the text.
    m_grid->setCurrentIndex(m_grid->model()->index(int(row.shown.size()) - 1, 0));
    // The cleared tick is part of the row edit and is committed by updateRow(). The last row is
    // Gout in the two lists with a catalogue, and Obesity in the empty one.
    QVERIFY(m_grid->setCellValue(0, false));
    QVERIFY(m_grid->updateRow());
    QCOMPARE(m_list->Data(), row.lastCleared);
}

void TestClsCheckBoxGrid::readsInEitherDirection()
{
    // Shown by a user who may not put the lost item back into the list.
    m_allowCustomize = false;
    bind();
    m_list->setData(u"Smoking~Diabetes~Gout~"_s);
    UnboundRowBuffer buffer(10, 2);
    // An empty start bookmark with the backward flag set reads from the end towards the front. The
    // buffer has room for ten rows and receives the four there are, last one first.
    m_list->UnboundReadData(buffer, QVariant(), true);
    QCOMPARE(buffer.rowCount(), 4);
    QCOMPARE(buffer.value(0, 1).toString(), u"Gout"_s);
    // An item kept only in the record has a negative bookmark, which cannot clash with the
    // catalogue positions 0 to 2.
    QCOMPARE(buffer.bookmark(0).toInt(), -1);
    QCOMPARE(buffer.value(3, 1).toString(), u"Smoking"_s);
    QCOMPARE(buffer.bookmark(3).toInt(), 0);

    UnboundRowBuffer after(2, 2);
    // The start row itself is left out: reading forward from bookmark 0 gives the positions 1 and
    // 2. Gout would be next, but the buffer is full after two rows.
    m_list->UnboundReadData(after, 0, false);
    QCOMPARE(after.rowCount(), 2);
    QCOMPARE(after.value(0, 1).toString(), u"Obesity"_s);
    QCOMPARE(after.value(1, 1).toString(), u"Diabetes"_s);
    QCOMPARE(after.value(1, 0), QVariant(true));

    // Only ticked rows in the only-ticked mode, read backwards from Diabetes.
    m_list->setShowSelected(true);
    UnboundRowBuffer before(5, 2);
    // Going back from bookmark 2, Obesity at 1 is skipped because it is not ticked, which leaves
    // Smoking at 0 as the single row.
    m_list->UnboundReadData(before, 2, true);
    QCOMPARE(before.rowCount(), 1);
    QCOMPARE(before.bookmark(0).toInt(), 0);
}

void TestClsCheckBoxGrid::clickingAndTypingAddsToTheCatalogue()
{
    // Holds the clock at Now until the test ends, so the stamp of the added row can be compared
    // exactly.
    Clock::Override clock(Now);
    ScriptedMsgBox box;
    bind();
    QAbstractItemModelTester tester(m_grid->model());
    QSignalSpy change(m_grid, &UnboundGrid::Change);

    // A click on Obesity's tick.
    const QRect cell = m_grid->visualRect(m_grid->model()->index(1, 0));
    // Works out where the style draws the check box: past the margin at the left edge, then half
    // the indicator's width. The click thus lands on the box itself and not just somewhere in the
    // cell.
    const int margin
        = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
    const int indicator = m_grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_grid);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {},
        QPoint(cell.left() + margin + indicator / 2, cell.center().y()));
    QVERIFY(!change.isEmpty());

    // A new item typed on the add-new row.
    m_grid->moveToAddNewRow();
    m_grid->setCurrentColumn(1);
    m_grid->setFocus();
    // This first key opens the cell's editor and becomes its first letter. The rest of the word is
    // sent to the editor, which makes "Hypertension ".
    QTest::keyClick(m_grid, 'H');
    QLineEdit *editor = nullptr;
    // The viewport may hold hidden line edits as well, so the visible one is taken as the open
    // editor.
    for (QLineEdit *candidate : m_grid->viewport()->findChildren<QLineEdit *>()) {
        if (candidate->isVisible())
            editor = candidate;
    }
    QVERIFY(editor);
    QTest::keyClicks(editor, u"ypertension "_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_grid->isEditing());

    QVERIFY(box.shown().isEmpty());
    const QList<Stored> rows = ::stored(*m_server, Factors);
    QCOMPARE(rows.size(), 4);
    // The typed trailing blank is kept in the table, and so it also stands before the ~ in the
    // text at the end of the test.
    QCOMPARE(rows.last().description, u"Hypertension "_s);
    QCOMPARE(rows.last().type, Factors);
    QCOMPARE(rows.last().owner, u"*PUBLIC"_s);
    QCOMPARE(rows.last().stamp, Now);
    // The new item is in the catalogue but not ticked, so the record's text still names only the
    // item that was clicked.
    QCOMPARE(m_list->Data(), u"Obesity~"_s);

    // Ticking the new item too.
    m_grid->setCurrentIndex(m_grid->model()->index(3, 0));
    QVERIFY(m_grid->setCellValue(0, true));
    // Commits the pending tick through the list, where other tests call updateRow() on the grid.
    m_list->Update();
    QCOMPARE(m_list->Data(), u"Obesity~Hypertension ~"_s);
}

void TestClsCheckBoxGrid::retypingAKeptItemPutsItBack()
{
    // Shown by a user who may not put it back into the list.
    m_allowCustomize = false;
    bind();
    m_list->setData(u"Gout~"_s);
    // Gout was loaded without the right, so it is ticked in the record but absent from the table.
    // With the right given back, typing it as a new row can store it.
    m_allowCustomize = true;
    m_grid->moveToAddNewRow();
    QVERIFY(m_grid->setCellValue(1, u"gout"_s));
    QVERIFY(m_grid->updateRow());
    QCOMPARE(descriptions(::stored(*m_server, Factors)).last(), u"gout"_s);
    // One item, ticked, now from the catalogue.
    QCOMPARE(m_list->Data(), u"gout~"_s);
    // Three catalogue rows and gout make 4. A fifth row would mean that the kept item was still
    // listed beside its stored copy.
    QTRY_COMPARE(m_grid->gridModel()->loadedRowCount(), 4);
}

void TestClsCheckBoxGrid::duplicatesAndBlankNames()
{
    ScriptedMsgBox box;
    bind();
    m_grid->moveToAddNewRow();
    // Compared without outer blanks and regardless of letter case, so this is a duplicate of
    // Smoking. The message shows the trimmed text in the letter case that was typed.
    QVERIFY(m_grid->setCellValue(1, u" smoking "_s));
    QVERIFY(!m_grid->updateRow());
    QCOMPARE(box.prompts(), QStringList { u"smoking has already been entered."_s });
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::Exclamation);
    // A refused row stays open on the text column for correction, so the test has to cancel it
    // before moving on.
    QVERIFY(m_grid->isEditing());
    QVERIFY(m_grid->isAddNewRow());
    QCOMPARE(m_grid->currentColumn(), 1);
    m_grid->cancelRow();

    // Its own wording passes; spaces are refused silently.
    box.clear();
    m_grid->setCurrentIndex(m_grid->model()->index(2, 1));
    // The row is not compared with itself, so changing only the letter case of Diabetes is
    // accepted and stored.
    QVERIFY(m_grid->setCellValue(1, u"DIABETES"_s));
    QVERIFY(m_grid->updateRow());
    QVERIFY(m_grid->setCellValue(1, u"   "_s));
    // Refused without a message. After cancelRow() the table still holds "DIABETES" from the edit
    // before.
    QVERIFY(!m_grid->updateRow());
    QVERIFY(box.shown().isEmpty());
    m_grid->cancelRow();
    QCOMPARE(descriptions(::stored(*m_server, Factors)),
        (QStringList { u"Smoking"_s, u"Obesity"_s, u"DIABETES"_s }));
}

void TestClsCheckBoxGrid::tickAndRenameInOneEdit()
{
    bind();
    m_grid->setCurrentIndex(m_grid->model()->index(0, 0));
    QVERIFY(m_grid->setCellValue(0, true));
    m_grid->setCurrentColumn(1);
    // Tick and new name wait in the same row edit and are committed by one updateRow(). The tick
    // has to end up under the new name, not under Smoking.
    QVERIFY(m_grid->setCellValue(1, u"Smoker"_s));
    QVERIFY(m_grid->updateRow());
    QCOMPARE(descriptions(::stored(*m_server, Factors)).first(), u"Smoker"_s);
    QCOMPARE(m_list->Data(), u"Smoker~"_s);
}

void TestClsCheckBoxGrid::onlyTickedMode()
{
    bind();
    QCheckBox mirror;
    // This check box follows the mode: it is checked and cleared by the setShowSelected() calls
    // below.
    m_list->setSelItemCheckBox(&mirror);
    m_list->setData(u"Diabetes~"_s);
    m_list->setShowSelected(true);
    QVERIFY(mirror.isChecked());
    QCOMPARE(shownTexts(*m_grid), QStringList { u"Diabetes [x]"_s });
    // Adding rows is switched off while only ticked ones are shown and comes back with the full
    // list.
    QVERIFY(!m_grid->allowAddNew());
    m_list->setShowSelected(false);
    QVERIFY(!mirror.isChecked());
    QCOMPARE(shownTexts(*m_grid), (QStringList { u"Smoking"_s, u"Obesity"_s, u"Diabetes [x]"_s }));
    QVERIFY(m_grid->allowAddNew());
}

void TestClsCheckBoxGrid::deletingKeepsTicksWithTheirRows()
{
    bind();
    m_list->setData(u"Obesity~Diabetes~"_s);
    // Removes Smoking, which is not ticked. Obesity moves from position 1 to 0 and Diabetes from 2
    // to 1, and their ticks have to move along. If ticks stayed at positions 1 and 2, Obesity
    // would lose its own.
    QVERIFY(m_grid->gridModel()->deleteRow(0));
    QCOMPARE(
        descriptions(::stored(*m_server, Factors)), (QStringList { u"Obesity"_s, u"Diabetes"_s }));
    QCOMPARE(m_list->Data(), u"Obesity~Diabetes~"_s);
    QCOMPARE(shownTexts(*m_grid), (QStringList { u"Obesity [x]"_s, u"Diabetes [x]"_s }));
}

void TestClsCheckBoxGrid::popupMenuShowsSelected()
{
    bind();
    m_list->setData(u"Obesity~"_s);
    // Called directly, since without an Owner there must be no menu to find. The second attempt is
    // a real right click on the grid.
    m_list->MouseUp(Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!m_list->popupMenu()); // no Owner, no menu
    m_list->setOwner(m_window.get());
    QTest::mouseClick(m_grid->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QMenu *menu = m_list->popupMenu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? u"-"_s : action->text());
    QCOMPARE(texts, (QStringList { u"New"_s, u"Delete"_s, u"-"_s, u"Show Selected"_s }));
    // Looked up by object name, which the list has to give its action for this to work.
    QAction *showSelected = menu->findChild<QAction *>(u"mnuCheckListShowSelected"_s);
    QVERIFY(showSelected);
    QVERIFY(!showSelected->isChecked());
    // Triggering the action changes both the list's mode and the action's own check mark, and the
    // grid then shows just the ticked row.
    showSelected->trigger();
    QVERIFY(m_list->ShowSelected());
    QVERIFY(showSelected->isChecked());
    QCOMPARE(shownTexts(*m_grid), QStringList { u"Obesity [x]"_s });
    menu->hide();
}

void TestClsCheckBoxGrid::checkListDialogCommitsOnYes()
{
    // The factory is registered with the test's core session and ends with it.
    clsCheckBoxGrid::registerCheckListGrid();
    ScriptedMsgBox box;
    // The answer has to be ready before close() asks its question.
    box.answer(MsgBoxAnswer::Yes);
    // Stands outside the dialog's block because the dialog gets a plain pointer to these rows,
    // which therefore have to outlive it.
    auto rs = openList(*m_db, Factors);
    {
        frmCheckList dialog;
        dialog.SetData(rs.get(), Factors);
        dialog.setTickedEntries(u"Smoking~"_s);
        dialog.show();
        UnboundGrid *grid = dialog.cCheckBoxGrid();
        grid->moveToAddNewRow();
        QVERIFY(grid->setCellValue(1, u"Stress"_s));
        QVERIFY(grid->setCellValue(0, true));
        // The new row has not been committed yet. Closing asks whether to save, and Yes stores
        // Stress in the catalogue and includes its tick in the text, after Smoking.
        dialog.close();
        QCOMPARE(box.prompts(), QStringList { u"Would you like to save your changes?"_s });
        QVERIFY(dialog.OK());
        QCOMPARE(dialog.Data(), u"Smoking~Stress~"_s);
    }
    QCOMPARE(descriptions(::stored(*m_server, Factors)).last(), u"Stress"_s);
}

void TestClsCheckBoxGrid::sharedRowsNeedTheRight_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("with the right") << true;
    QTest::newRow("without the right") << false;
}

// Adds, renames and deletes a shared row in turn, with and without the right. Each step expects
// three things to agree with the right: the grid's result, the table's rows, and either no prompt
// or a single refusal.
void TestClsCheckBoxGrid::sharedRowsNeedTheRight()
{
    QFETCH(bool, allowed);
    ScriptedMsgBox box;
    m_allowCustomize = allowed;
    bind();
    const QStringList before = descriptions(::stored(*m_server, Factors));
    const QStringList refusal { u"You are not allowed to change the shared lists."_s };

    // Adding a row.
    m_grid->moveToAddNewRow();
    QVERIFY(m_grid->setCellValue(1, u"Gout"_s));
    QCOMPARE(m_grid->updateRow(), allowed);
    QCOMPARE(descriptions(::stored(*m_server, Factors)).contains(u"Gout"_s), allowed);
    QCOMPARE(box.prompts(), allowed ? QStringList() : refusal);
    // Without the right the refused row is still being edited, and it has to be dropped before the
    // next step picks another row.
    m_grid->cancelRow();

    // Renaming one.
    box.clear();
    m_grid->setCurrentIndex(m_grid->model()->index(0, 1));
    QVERIFY(m_grid->setCellValue(1, u"Smoker"_s));
    QCOMPARE(m_grid->updateRow(), allowed);
    QCOMPARE(descriptions(::stored(*m_server, Factors)).constFirst(),
        allowed ? u"Smoker"_s : before.constFirst());
    QCOMPARE(box.prompts(), allowed ? QStringList() : refusal);
    m_grid->cancelRow();

    // Deleting one.
    box.clear();
    // Counted again here because the first step changed the table: with the right there are 4 rows
    // and 3 after the delete, without it there are 3 throughout.
    const int rows = int(::stored(*m_server, Factors).size());
    QCOMPARE(m_grid->gridModel()->deleteRow(1), allowed);
    QCOMPARE(int(::stored(*m_server, Factors).size()), allowed ? rows - 1 : rows);
    QCOMPARE(box.prompts(), allowed ? QStringList() : refusal);
}

QTEST_MAIN(TestClsCheckBoxGrid)
#include "tst_clscheckboxgrid.moc"
