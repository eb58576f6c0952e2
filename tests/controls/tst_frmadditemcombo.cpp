// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/checklistrows.h"
#include "controls/clsadditemcombo.h"
#include "controls/frmadditemcombo.h"
#include "core/coresession.h"
#include "platform/clock/clock.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "support/barecoresession.h"
#include "support/checklistfixture.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatabase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

using CheckListFixture::addRow;
using CheckListFixture::createCatalogue;
using CheckListFixture::openList;

namespace {

// Pinned through Clock::Override, so a stored ReplicationModified value can be compared for
// equality. With the running clock the expected stamp would differ from run to run.
const QDateTime Now(QDate(2026, 3, 14), QTime(9, 30, 0));

// One catalogue row in the form the tests compare. Description and Owner stay QVariant, so a null
// column can still be told from an empty text.
struct Row
{
    QString type;
    QVariant description;
    QVariant owner;
    QDateTime stamp;
};

// What the catalogue holds now, read through a second connection.
QList<Row> stored(const TestDatabase &server)
{
    // Opening anew on each call means the result shows only what has reached the database, not
    // values still pending in the grid or held in the form's record set.
    auto db = server.open();
    // There is no filter on Type, so row counts taken from here span all lists in the table. The
    // order by RecordID lets the tests compare by position: seeded rows first, a row added by the
    // form last.
    Db::Recordset rs = db->openRecordset(
        u"SELECT * FROM \"tblSGVCheckList\" ORDER BY \"RecordID\""_s, Db::RecordsetType::Snapshot);
    QList<Row> rows;
    // An empty table returns here, so moveFirst() is only reached when there is a row to move to.
    if (rs.recordCount() == 0)
        return rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rows.append({ rs.value(u"Type"_s).toString(), rs.value(u"Description"_s),
            rs.value(u"Owner"_s), rs.value(u"ReplicationModified"_s).toDateTime() });
    }
    return rows;
}

// Keeps the order of the rows. toString() turns a null description into an empty text, so the two
// look the same in this result.
QStringList descriptions(const QList<Row> &rows)
{
    QStringList texts;
    for (const Row &row : rows)
        texts.append(row.description.toString());
    return texts;
}

// Shows the editing form over a list and types into it as a user would. It gets a bare pointer to
// the rows, so the tests declare the opened list before the Editor and it is destroyed after it.
struct Editor
{
    frmAddItemCombo form;

    explicit Editor(CheckListRows *rs)
    {
        form.setRsData(rs);
        // The type is fixed here, so each test that uses Editor opens the WORKSTATUS list. A row
        // added through the form is stored with this type.
        form.setSType(u"WORKSTATUS"_s);
        form.setHeader(u"Work Status"_s);
        form.resize(300, 300);
        form.show();
        // setFocus() gives a widget the keyboard focus only while its window is active, and type()
        // relies on the grid having it.
        QApplication::setActiveWindow(&form);
    }

    UnboundGrid *grid() const { return form.cGrid(); }

    // Finds the line edit that the view places on its viewport while a cell is edited. Hidden ones
    // are passed over, because a closed editor is deleted later and may still be among the
    // children. Returns null when no cell is being edited.
    QLineEdit *cellEditor() const
    {
        const auto editors = grid()->viewport()->findChildren<QLineEdit *>();
        for (QLineEdit *editor : editors) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Types a text into the current cell, replacing what it held, and
    // presses Enter (which commits the row).
    bool type(const QString &text)
    {
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_F2);
        QLineEdit *editor = cellEditor();
        // The result only tells whether there was an editor to type into. A row that the form
        // refuses still gives true, so the tests look at the message box and the stored rows
        // afterwards.
        if (!editor)
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(0); // the view commits the cell on its next turn
        return true;
    }
};

} // namespace

// Tests the list editor frmAddItemCombo and the combo box helper clsAddItemCombo against a
// database. QtTest calls init() before and cleanup() after each test function and each of its data
// rows, so no test sees rows left by another. Tests seed rows with addRow(), act on the widgets,
// then check both the messages shown and what stored() reads back.
class TestFrmAddItemCombo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyListAddsTheFirstEntryAsTyped();
    void duplicatesAndBlanksAreRefused();
    void renamingWritesAtOnce();
    void closeEndsARefusedRename_data();
    void closeEndsARefusedRename();
    void deletingAsksFirst();
    void comboFillsAndKeepsUnknownTexts();
    void customizeEditsTheListAndRefills();
    void sharedRowsNeedTheRight_data();
    void sharedRowsNeedTheRight();

private:
    // Members are destroyed in reverse order, so the connection goes before the server and the
    // server before the session, the same order that cleanup() uses.
    std::unique_ptr<CoreSession> m_core;
    bool m_allowCustomize = true; // the user's customisation right
    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Db::Database> m_db;
};

void TestFrmAddItemCombo::init()
{
    // The assignment alone would build the new session while the old one still existed, since the
    // old one is released only after bareCoreSession() has returned.
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    m_allowCustomize = true;
    // The lambda reads the member at each call, so a test can change m_allowCustomize after init()
    // and the new value counts from then on.
    m_core->controlServices.allowsCustomize = [this] { return m_allowCustomize; };
    m_server = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_server);
    m_db = m_server->open();
    createCatalogue(*m_db);
}

void TestFrmAddItemCombo::cleanup()
{
    // The connection is closed before the server object it was opened from goes away, and the
    // session is released last.
    m_db.reset();
    m_server.reset();
    m_core.reset();
}

// Starts from an empty list, presses "New", types one text and expects exactly one complete row in
// the catalogue.
void TestFrmAddItemCombo::emptyListAddsTheFirstEntryAsTyped()
{
    Clock::Override clock(Now);
    ScriptedMsgBox box;
    auto rs = openList(*m_db, u"WORKSTATUS"_s);
    Editor editor(rs.get());
    // Checks the model's signals and indexes against Qt's model rules while rows are added, and
    // reports a breach as a failure of this test.
    QAbstractItemModelTester tester(editor.grid()->model());

    // rowCount() includes the add-new row, so an empty list gives 1. loadedRowCount() at the end
    // of the test leaves that row out and gives 1 for the entry just stored.
    QCOMPARE(editor.grid()->model()->rowCount(), 1); // only the add-new row
    QCOMPARE(editor.grid()->model()->headerData(0, Qt::Horizontal).toString(), u"Work Status"_s);
    QTest::mouseClick(editor.form.cCmd(0), Qt::LeftButton); // "New"
    QVERIFY(editor.grid()->isAddNewRow());
    QVERIFY(editor.type(u"  Light duty  "_s));

    QVERIFY(box.shown().isEmpty());
    const QList<Row> rows = stored(*m_server);
    QCOMPARE(rows.size(), 1);
    // The two spaces on either side are stored with the text. Only the comparison for duplicates
    // ignores them.
    QCOMPARE(rows.at(0).description.toString(), u"  Light duty  "_s);
    // Only the description was typed. The type comes from setSType(), and the commit itself adds
    // the public owner and the stamp from the overridden clock.
    QCOMPARE(rows.at(0).type, u"WORKSTATUS"_s);
    QCOMPARE(rows.at(0).owner.toString(), u"*PUBLIC"_s);
    QCOMPARE(rows.at(0).stamp, Now);
    QCOMPARE(editor.grid()->gridModel()->loadedRowCount(), 1);
}

// Goes through four entries on the same add-new row: two duplicates, a blank and at last an
// acceptable text. The number of stored rows shows after each refusal that nothing was written.
void TestFrmAddItemCombo::duplicatesAndBlanksAreRefused()
{
    addRow(*m_db, u"WORKSTATUS"_s, u"Off work"_s);
    addRow(*m_db, u"WORKSTATUS"_s, u"Say \"when\""_s);
    // Belongs to another list but counts in stored(), which is why the unchanged total below is 3
    // and not 2.
    addRow(*m_db, u"PROG_TYPE"_s, u"Full duty"_s);
    ScriptedMsgBox box;
    auto rs = openList(*m_db, u"WORKSTATUS"_s);
    Editor editor(rs.get());

    // Another letter case is the same entry.
    editor.grid()->moveToAddNewRow();
    QVERIFY(editor.type(u" off WORK "_s));
    // The message quotes the text without its outer spaces but in the letter case typed: " off
    // WORK " is reported as "off WORK", though the stored entry reads "Off work".
    QCOMPARE(box.prompts(), QStringList { u"off WORK has already been entered."_s });
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::Exclamation);
    // A refused row stays in edit on the add-new row with the cursor in its only text column. The
    // next type() can therefore replace the text without moving there again.
    QVERIFY(editor.grid()->isEditing());
    QVERIFY(editor.grid()->isAddNewRow());
    QCOMPARE(editor.grid()->currentColumn(), 0);
    QCOMPARE(stored(*m_server).size(), 3);

    // A text with double quotes is compared like any other.
    box.clear();
    QVERIFY(editor.type(u"say \"WHEN\""_s));
    QCOMPARE(box.prompts(), QStringList { u"say \"WHEN\" has already been entered."_s });
    QCOMPARE(stored(*m_server).size(), 3);

    // A blank entry is refused without a word.
    box.clear();
    QVERIFY(editor.type(u"   "_s));
    QVERIFY(box.shown().isEmpty());
    QVERIFY(editor.grid()->isEditing());
    QCOMPARE(stored(*m_server).size(), 3);

    // Another list's entry is no duplicate.
    QVERIFY(editor.type(u"Full duty"_s));
    QVERIFY(box.shown().isEmpty());
    QVERIFY(!editor.grid()->isEditing());
    // "Full duty" now stands twice, once for PROG_TYPE from the seed and once for WORKSTATUS from
    // the form, which makes four rows.
    QCOMPARE(descriptions(stored(*m_server)),
        (QStringList { u"Off work"_s, u"Say \"when\""_s, u"Full duty"_s, u"Full duty"_s }));
}

// Each row gives the text typed over "Off work", whether Close then hides the window, and the
// messages expected.
void TestFrmAddItemCombo::closeEndsARefusedRename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("told");
    // A blank name is nothing to store: Close ends the edit, unwritten.
    QTest::newRow("blanked: closes, the name kept") << u"   "_s << true << QStringList {};
    // A duplicate stays, and its message says why the window does.
    QTest::newRow("a duplicate: stays open and says why")
        << u"Light duty"_s << false << QStringList { u"Light duty has already been entered."_s };
}

// Covers Close while a rename is still open in the cell editor. Enter is never pressed, so the
// button itself has to deal with the pending text.
void TestFrmAddItemCombo::closeEndsARefusedRename()
{
    QFETCH(QString, typed);
    QFETCH(bool, closes);
    QFETCH(QStringList, told);
    addRow(*m_db, u"WORKSTATUS"_s, u"Off work"_s);
    addRow(*m_db, u"WORKSTATUS"_s, u"Light duty"_s);
    ScriptedMsgBox box;
    auto rs = openList(*m_db, u"WORKSTATUS"_s);
    Editor editor(rs.get());
    editor.grid()->setCurrentIndex(editor.grid()->model()->index(0, 0));
    editor.grid()->setFocus();
    QTest::keyClick(editor.grid(), Qt::Key_F2);
    QLineEdit *cell = editor.cellEditor();
    QVERIFY(cell);
    cell->selectAll();
    QTest::keyClicks(cell, typed);

    // click() triggers the button without moving the focus, so the cell editor is still open when
    // the form's handler starts.
    editor.form.cCmd(2)->click();
    QCOMPARE(editor.form.isVisible(), !closes);
    QCOMPARE(box.prompts(), told);
    // Holds for both data rows: whether the window closes or stays, the old name remains in the
    // catalogue.
    QCOMPARE(descriptions(stored(*m_server)), (QStringList { u"Off work"_s, u"Light duty"_s }));
}

// Follows one row through an accepted rename, a refused duplicate and a refused blank, checking
// the catalogue after each.
void TestFrmAddItemCombo::renamingWritesAtOnce()
{
    Clock::Override clock(Now);
    addRow(*m_db, u"WORKSTATUS"_s, u"Off work"_s);
    addRow(*m_db, u"WORKSTATUS"_s, u"Light duty"_s);
    ScriptedMsgBox box;
    auto rs = openList(*m_db, u"WORKSTATUS"_s);
    Editor editor(rs.get());
    editor.grid()->setCurrentIndex(editor.grid()->model()->index(0, 0));

    // Its own text passes the check.
    QVERIFY(editor.type(u"OFF WORK"_s));
    QVERIFY(box.shown().isEmpty());
    QCOMPARE(descriptions(stored(*m_server)).first(), u"OFF WORK"_s);
    // A rename also renews ReplicationModified, not just the adding of a row.
    QCOMPARE(stored(*m_server).first().stamp, Now);

    // Another entry's text is refused and nothing is written.
    QVERIFY(editor.type(u"light duty"_s));
    QCOMPARE(box.prompts(), QStringList { u"light duty has already been entered."_s });
    QCOMPARE(descriptions(stored(*m_server)).first(), u"OFF WORK"_s);
    // Blanking it is refused silently; Escape gives the old text back.
    box.clear();
    QVERIFY(editor.type(u"  "_s));
    QVERIFY(box.shown().isEmpty());
    QTest::keyClick(editor.grid(), Qt::Key_Escape);
    QVERIFY(!editor.grid()->isEditing());
    // Escape returns to the last text that was stored, not to the "Off work" the test began with
    // nor to the refused "light duty".
    QCOMPARE(editor.grid()->cellText(0), u"OFF WORK"_s);
    QCOMPARE(descriptions(stored(*m_server)), (QStringList { u"OFF WORK"_s, u"Light duty"_s }));
}

// Tries both ways to delete, the Delete key answered with No and the button answered with Yes. Row
// 1 is "Light duty", which the question must name.
void TestFrmAddItemCombo::deletingAsksFirst()
{
    addRow(*m_db, u"WORKSTATUS"_s, u"Off work"_s);
    addRow(*m_db, u"WORKSTATUS"_s, u"Light duty"_s);
    ScriptedMsgBox box;
    auto rs = openList(*m_db, u"WORKSTATUS"_s);
    Editor editor(rs.get());
    // Item views take mouse events on their viewport, and visualRect() gives viewport coordinates,
    // so the click goes there and not to the grid itself.
    QTest::mouseClick(editor.grid()->viewport(), Qt::LeftButton, {},
        editor.grid()->visualRect(editor.grid()->model()->index(1, 0)).center());
    QVERIFY(editor.form.cCmd(1)->isEnabled());

    box.answer(MsgBoxAnswer::No);
    QTest::keyClick(editor.grid(), Qt::Key_Delete);
    QCOMPARE(box.prompts(), QStringList { u"Are you sure you want to delete Light duty?"_s });
    QCOMPARE(box.shown().at(0).style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    QCOMPARE(stored(*m_server).size(), 2);

    box.answer(MsgBoxAnswer::Yes);
    QTest::mouseClick(editor.form.cCmd(1), Qt::LeftButton);
    QCOMPARE(descriptions(stored(*m_server)), QStringList { u"Off work"_s });
    QCOMPARE(editor.grid()->gridModel()->loadedRowCount(), 1);
    // After the deletion the button is off although one row is left, so the user has to choose a
    // row again before deleting another.
    QVERIFY(!editor.form.cCmd(1)->isEnabled());

    // On the add-new row "Delete" stays off.
    editor.grid()->moveToAddNewRow();
    QVERIFY(!editor.form.cCmd(1)->isEnabled());
}

// Covers filling the combo box and setting its text from stored data. Nothing done through
// setData() may reach the catalogue.
void TestFrmAddItemCombo::comboFillsAndKeepsUnknownTexts()
{
    addRow(*m_db, u"WORKSTATUS"_s, u"Off work"_s);
    // A row without a description is left out of the combo box: three stored rows give two texts
    // plus the blank entry. That is also why "Light duty" sits at index 2.
    addRow(*m_db, u"WORKSTATUS"_s, QVariant());
    addRow(*m_db, u"WORKSTATUS"_s, u"Light duty"_s);
    QComboBox combo;
    clsAddItemCombo list;
    list.setRsData(openList(*m_db, u"WORKSTATUS"_s));
    list.setSType(u"WORKSTATUS"_s);
    list.setSDesc(u"Work Status"_s);
    list.setCombo(&combo);

    QCOMPARE(combo.count(), 3); // the blank entry and the two with a description
    QCOMPARE(combo.itemText(0), QString());
    QCOMPARE(combo.itemText(2), u"Light duty"_s);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(list.Data(), QString());

    // The match ignores outer spaces and letter case, so this text chooses the existing entry at
    // index 2 and adds none.
    list.setData(u"  light DUTY "_s);
    QCOMPARE(combo.currentIndex(), 2);
    // A text the list doesn't know is added to the combo box, raising its count from 3 to 4, so
    // that a saved value can still be shown and read back.
    list.setData(u"Retired"_s);
    QCOMPARE(list.Data(), u"Retired"_s);
    QCOMPARE(combo.count(), 4);
    QCOMPARE(stored(*m_server).size(), 3); // the catalogue is not touched
    // A text of spaces only clears the choice. It does not choose the blank entry at index 0.
    list.setData(u"   "_s);
    QCOMPARE(combo.currentIndex(), -1);

    // An empty list gives the blank entry alone.
    QComboBox empty;
    clsAddItemCombo none;
    // Type and description are left unset here; the rows and the combo box are enough for the
    // filling.
    none.setRsData(openList(*m_db, u"PROG_FREQ"_s));
    none.setCombo(&empty);
    QCOMPARE(empty.count(), 1);
}

// Runs the whole path from the combo box helper through the modal editor and back to the refilled
// combo box.
void TestFrmAddItemCombo::customizeEditsTheListAndRefills()
{
    addRow(*m_db, u"PROG_FREQ"_s, u"Weekly"_s);
    ScriptedMsgBox box;
    QComboBox combo;
    clsAddItemCombo list;
    list.setRsData(openList(*m_db, u"PROG_FREQ"_s));
    list.setSType(u"PROG_FREQ"_s);
    list.setSDesc(u"Probability of Relief Frequency"_s);
    list.setCombo(&combo);
    list.setData(u"Weekly"_s);

    QString caption;
    // Customize() doesn't return until the editor is closed, so the steps for the open window are
    // queued first and run inside its event loop.
    QTimer::singleShot(0, this, [&] {
        auto *editor = qobject_cast<frmAddItemCombo *>(QApplication::activeModalWidget());
        QVERIFY(editor);
        caption = editor->windowTitle();
        editor->cGrid()->moveToAddNewRow();
        editor->cGrid()->setCellValue(0, u"Daily"_s);
        // "Close" stores the row still being edited, then closes.
        editor->cCmd(2)->click();
    });
    list.Customize();

    // The text given to setSDesc() is placed between "Modify" and "List".
    QCOMPARE(caption, u"Modify Probability of Relief Frequency List"_s);
    QCOMPARE(descriptions(stored(*m_server)), (QStringList { u"Weekly"_s, u"Daily"_s }));
    QCOMPARE(stored(*m_server).last().type, u"PROG_FREQ"_s);
    // The blank entry, "Weekly" and "Daily".
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(2), u"Daily"_s);
    QCOMPARE(combo.currentIndex(), -1); // no choice after the list was edited
}

void TestFrmAddItemCombo::sharedRowsNeedTheRight_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("with the right") << true;
    QTest::newRow("without the right") << false;
}

// Tries adding, renaming and deleting in turn, once with the customisation right and once without.
// Without it each attempt must give the refusal message and leave the catalogue as it was.
void TestFrmAddItemCombo::sharedRowsNeedTheRight()
{
    QFETCH(bool, allowed);
    m_allowCustomize = allowed;
    addRow(*m_db, u"WORKSTATUS"_s, u"Off work"_s);
    addRow(*m_db, u"WORKSTATUS"_s, u"Light duty"_s);
    ScriptedMsgBox box;
    auto rs = openList(*m_db, u"WORKSTATUS"_s);
    Editor editor(rs.get());
    const QStringList refusal { u"You are not allowed to change the shared lists."_s };
    const QStringList before = descriptions(stored(*m_server));

    // Adding.
    editor.grid()->moveToAddNewRow();
    editor.grid()->setCurrentColumn(0);
    // The cell takes the value in both cases. The right is tested only when updateRow() tries to
    // store the row.
    QVERIFY(editor.grid()->setCellValue(0, u"Full duty"_s));
    QCOMPARE(editor.grid()->updateRow(), allowed);
    QCOMPARE(stored(*m_server).size(), allowed ? 3 : 2);
    QCOMPARE(box.prompts(), allowed ? QStringList() : refusal);
    // Drops the refused entry, which would otherwise still be pending when the next step moves to
    // another row.
    editor.grid()->cancelRow();

    // Renaming.
    box.clear();
    editor.grid()->setCurrentIndex(editor.grid()->model()->index(0, 0));
    QVERIFY(editor.grid()->setCellValue(0, u"Off duty"_s));
    QCOMPARE(editor.grid()->updateRow(), allowed);
    QCOMPARE(descriptions(stored(*m_server)).constFirst(),
        allowed ? u"Off duty"_s : before.constFirst());
    QCOMPARE(box.prompts(), allowed ? QStringList() : refusal);
    editor.grid()->cancelRow();

    // Deleting, through the grid and through the button.
    box.clear();
    // Three rows with the right, because "Full duty" was added above, and two without it.
    const qsizetype rows = stored(*m_server).size();
    QCOMPARE(editor.grid()->gridModel()->deleteRow(1), allowed);
    QCOMPARE(stored(*m_server).size(), allowed ? rows - 1 : rows);
    if (!allowed) {
        QCOMPARE(box.prompts(), refusal);
        box.clear();
        // Yes is prepared in case the button asks before it deletes. The check below looks for the
        // refusal among the prompts, so it holds with or without that question.
        box.answer(MsgBoxAnswer::Yes);
        editor.grid()->setCurrentIndex(editor.grid()->model()->index(0, 0));
        QTest::mouseClick(editor.form.cCmd(1), Qt::LeftButton);
        QCOMPARE(stored(*m_server).size(), rows);
        QVERIFY(box.prompts().contains(refusal.constFirst()));
    }
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFrmAddItemCombo)
#include "tst_frmadditemcombo.moc"
