// SPDX-License-Identifier: GPL-2.0-or-later
#include "historytest.h"
#include "support/unansweredmsgbox.h"

#include "clinical/history/frmpatientmemo.h"
#include "clinical/history/workrestrictionlist.h"
#include "clinical/history/workrestrictionnotice.h"
#include "core/commondialogs.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "support/testdatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <optional>

using namespace Qt::StringLiterals;
using namespace HistoryTest;

// The work status notices: dated "WORK" records of nine items, the shared
// restriction list, and the printed notice.
class tst_frmPatientMemo : public QObject
{
    Q_OBJECT

private slots:
    void emptyNoticeWritesNineEmptyItems();
    void checkedRestrictionAlone();
    void toolBarButtons();
    void newNoticeStartsAsACopyOfTheNewest();
    void storedRestrictions_data();
    void storedRestrictions();
    void duplicateRestrictionIsRefused();
    void typedRestrictionStaysLast();
    void typedAmountKeepsItsNumber();
    void catalogueNeedsTheCustomisationRight();
    void printWithUnsavedEdits_data();
    void printWithUnsavedEdits();
    void noticePrintsToPdf();
    void savedOverAnotherWorkstation_data();
    void savedOverAnotherWorkstation();
};

namespace {

// Counts the restrictions in the table itself, not in the window's list, so a test can tell
// whether a new restriction reached the database. COUNT gives one row even for an empty table, so
// the value can be read without a check.
int catalogueRows(Db::Database &db)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT COUNT(*) FROM \"tblSGVWorkRestrictions\""_s, Db::RecordsetType::Snapshot);
    return rows.value(0).toInt();
}

// Another workstation holds the visit record table against writes for the
// guard's lifetime: on the embedded engine its open transaction, on the
// server a table lock.
class HeldVisitRecords
{
public:
    explicit HeldVisitRecords(PatientTestSession &test)
    {
        Db::OpenOptions options;
        // Keeps this second connection from waiting long for a lock of its own.
        options.lockTimeoutMs = 100;
        const TestDatabase *server = test.folder().publicServer();
        // With no server the test's database is a file, and a second connection is opened to the
        // same one.
        m_other
            = server ? server->open(options) : Db::Database::openSqlite(test.db().name(), options);
        // The transaction has to be open before the table is locked, since such a lock lasts until
        // its transaction ends. A share lock lets others read, so the window can still load
        // notices while its save is held off.
        m_transaction.emplace(*m_other);
        if (server)
            m_other->execute(u"LOCK TABLE \"SG_DSD\" IN SHARE MODE"_s);
    }

private:
    std::unique_ptr<Db::Database> m_other;
    // Declared after the connection so that it is destroyed before it: the transaction ends, and
    // the lock with it, while its connection is still open.
    std::optional<Db::Transaction> m_transaction;
};

// Another workstation's connection to the test's database.
std::unique_ptr<Db::Database> otherWorkstation(PatientTestSession &test)
{
    // Unlike HeldVisitRecords this takes no lock, so the caller's changes are visible to the
    // window as soon as they are made.
    const TestDatabase *server = test.folder().publicServer();
    return server ? server->open() : Db::Database::openSqlite(test.db().name());
}

} // namespace

void tst_frmPatientMemo::emptyNoticeWritesNineEmptyItems()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    QVERIFY(window);
    QCOMPARE(child<QComboBox>(window.get(), u"cIndex_0"_s)->itemText(0), u"New Work Status"_s);
    // Each empty item is written as one space, so a notice always carries all nine numbers.
    QCOMPARE(window->recordData(), u"<1: ><2: ><3: ><4: ><5: ><6: ><7: ><8: ><9: >"_s);
    QVERIFY(window->Update());
    // Update succeeds on an unchanged notice but stores nothing.
    QVERIFY(records(test.db(), u"WORK"_s).isEmpty());
}

void tst_frmPatientMemo::checkedRestrictionAlone()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    WorkRestrictionList &list = window->restrictions();
    QVERIFY(!list.entries().isEmpty());
    // The first entry is taken from the catalogue as it stands, so the test does not depend on its
    // wording.
    const QString action = list.entries().constFirst().Action;
    // A restriction is written as action, amount and units, each followed by a tilde. Here the
    // amount is 0 and the units are empty, which gives the action and then ~0~~.
    list.DisplayRestrictions(action + u"~0~~"_s);
    // DisplayRestrictions is the loading path and does not count as an edit. Without this call
    // Update would find the notice unchanged and store nothing.
    window->markModified();
    QVERIFY(window->Update());
    QCOMPARE(records(test.db(), u"WORK"_s),
        QStringList { u"<1: ><2: ><3: ><4: ><5: ><6: ><7: ><8:"_s + action + u"~0~~><9: >"_s });
}

void tst_frmPatientMemo::toolBarButtons()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db());
    addRecord(test.db(), u"WORK"_s, u"<7:Light duty>"_s);
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    const struct
    {
        ToolBarButton button;
        QString toolTip;
    } buttons[] = { { ToolBarButton::Save, u"Save changes"_s },
        { ToolBarButton::Undo, u"Undo Changes"_s }, { ToolBarButton::Delete, u"Delete note"_s },
        { ToolBarButton::Print, u"Print Memo"_s } };
    for (const auto &expected : buttons) {
        QAbstractButton *button = window->toolBarButton(expected.button);
        QVERIFY2(button, qPrintable(expected.toolTip));
        QCOMPARE(button->toolTip(), expected.toolTip);
    }
    // This window has no New button; the first entry of the picker serves instead.
    QVERIFY(!window->toolBarButton(ToolBarButton::New));

    // Delete note deletes nothing: the notice stays stored and shown.
    const QString shown = window->recordData();
    window->toolBarButton(ToolBarButton::Delete)->click();
    QCOMPARE(records(test.db(), u"WORK"_s), QStringList { u"<7:Light duty>"_s });
    // The shown notice is compared as well as the stored one, since a cleared window would also
    // look like a deletion to the user.
    QCOMPARE(window->recordData(), shown);
    QVERIFY(test.prompts().isEmpty());
}

void tst_frmPatientMemo::newNoticeStartsAsACopyOfTheNewest()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The notices are told apart by the dates of their records, given below, and not by the date
    // in item 1.
    const QString older = u"<1:01/02/2026><9:First notice>"_s;
    const QString newest = u"<1:01/05/2026><7:Off work><8:No overhead work~0~~><9:Rest at home>"_s;
    addRecord(test.db(), u"WORK"_s, older, QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    addRecord(test.db(), u"WORK"_s, newest, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    // What the window makes of the newest notice: the absent items appear as blanks, and
    // 01/05/2026 loses its leading zeros. The copy thus differs from the stored text although
    // nobody has edited it.
    const QString copy = u"<1:1/5/2026><2: ><3: ><4: ><5: ><6: ><7:Off work>"
                         "<8:No overhead work~0~~><9:Rest at home>"_s;
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    QCOMPARE(child<QComboBox>(window.get(), u"cIndex_0"_s)->currentIndex(), 0);
    QCOMPARE(window->recordData(), copy);
    // The change of form made by loading must not count as an edit.
    QVERIFY(!window->isDirty());
    // The older notice, then the new one again: the copy of the newest.
    child<QComboBox>(window.get(), u"cIndex_0"_s)->setCurrentIndex(2);
    // Entry 2 is the older notice, after the new one and the newest. Moving there and back raises
    // no question because nothing was edited.
    QVERIFY(window->recordData().contains(u"<9:First notice>"_s));
    child<QComboBox>(window.get(), u"cIndex_0"_s)->setCurrentIndex(0);
    // Going back to the new notice builds the copy again, with nothing left over from the older
    // notice shown in between.
    QCOMPARE(window->recordData(), copy);
    QVERIFY(test.prompts().isEmpty());

    // An edit is saved as a new notice; the newest stays as it was.
    child<QPlainTextEdit>(window.get(), u"cCustomWorkstatus"_s)->setPlainText(u"Light duty"_s);
    QVERIFY(window->Update());
    const QStringList stored = records(test.db(), u"WORK"_s);
    // Two notices were there and one was added, so the copy never replaced its source.
    QCOMPARE(stored.size(), 3);
    QVERIFY(stored.contains(newest));
    QVERIFY(stored.contains(older));
    // Item 9 is the last one, so the expected text is the copy cut off before it with the new item
    // put on the end.
    QVERIFY(stored.contains(copy.left(copy.indexOf(u"<9:"_s)) + u"<9:Light duty>"_s));
}

// Each row gives a stored restriction, the text written back for it, and whether showing it adds
// an entry to the list.
void tst_frmPatientMemo::storedRestrictions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("appended");
    QTest::newRow("an amount and units")
        << u"No overhead work~2.5~Hour(s)~"_s << u"No overhead work~2.5~Hour(s)~"_s << false;
    // An amount that cannot be read becomes 0, but the restriction stays checked and keeps its
    // units.
    QTest::newRow("an amount that is no number")
        << u"No overhead work~lots~Hour(s)~"_s << u"No overhead work~0~Hour(s)~"_s << false;
    // A restriction the catalogue does not know is added to the end of the window's list, so that
    // an old notice does not lose it.
    QTest::newRow("an action the catalogue lacks")
        << u"Juggle only~0~~"_s << u"Juggle only~0~~"_s << true;
    // The third tilde ends the entry. What follows it is no complete restriction and is dropped.
    QTest::newRow("text after the last tilde")
        << u"No overhead work~0~~stray"_s << u"No overhead work~0~~"_s << false;
    // A single holds 1234567 exactly, but the usual six significant digits would print it as
    // 1.23457e+06, so the amount has to be written with more.
    QTest::newRow("a large amount keeps every digit")
        << u"No overhead work~1234567~Hour(s)~"_s << u"No overhead work~1234567~Hour(s)~"_s
        << false;
    // A single ends near 3.4e38, so 1e39 does not fit. It is written as 0 and not as infinity.
    QTest::newRow("an amount beyond a single reads as none")
        << u"No overhead work~1e39~Hour(s)~"_s << u"No overhead work~0~Hour(s)~"_s << false;
    // A tilde inside an action would be taken for the end of a field, so it is stored as a
    // character code. The list holds the real tilde, and the code returns when the text is
    // written.
    QTest::newRow("a tilde typed in an action stays one entry")
        << u"Lift < 10 lb &#126; occasionally~0~~"_s << u"Lift < 10 lb &#126; occasionally~0~~"_s
        << true;
}

void tst_frmPatientMemo::storedRestrictions()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    QFETCH(bool, appended);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    WorkRestrictionList &list = window->restrictions();
    // Taken before anything is shown, so that the size afterwards tells whether an entry was
    // added.
    const qsizetype catalogue = list.entries().size();
    list.DisplayRestrictions(stored);
    QCOMPARE(list.RestrictionsText(), written);
    QCOMPARE(list.entries().size(), catalogue + (appended ? 1 : 0));
    // An added entry is the last one and is marked as not from the catalogue. When nothing was
    // added, the last entry is an ordinary one from the catalogue.
    QCOMPARE(list.entries().constLast().inCatalogue, !appended);
    if (appended)
        QVERIFY(!list.entries().constLast().Action.contains(u"&#126;"_s));
    // The next record resets every check.
    list.DisplayRestrictions(QString());
    // The text lists checked restrictions only, so empty text shows that no check is left, not
    // even on an entry added for the notice before.
    QCOMPARE(list.RestrictionsText(), QString());
}

void tst_frmPatientMemo::duplicateRestrictionIsRefused()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    auto *grid = child<UnboundGrid>(window.get(), u"cWorkRestrictions"_s);
    const int before = catalogueRows(test.db());
    grid->moveToAddNewRow();
    // The spaces around the text show that names are compared after trimming. The cell takes the
    // value; the refusal comes when the row is saved.
    QVERIFY(grid->setCellValue(1, u" No overhead work "_s));
    QVERIFY(!grid->updateRow());
    QVERIFY(test.prompts().contains(u"No overhead work has already been entered."_s));
    // The refusal has to come before the insert, or the shared table would hold the restriction
    // twice.
    QCOMPARE(catalogueRows(test.db()), before);
}

void tst_frmPatientMemo::typedRestrictionStaysLast()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QStringList before;
    {
        // The block closes this window, so the second one has to read the catalogue from the table
        // and cannot reuse this list.
        auto window = openAs<frmPatientMemo>(u"Memo"_s);
        for (const WorkRestrictionEntry &entry : window->restrictions().entries())
            before.append(entry.Action);
        auto *grid = child<UnboundGrid>(window.get(), u"cWorkRestrictions"_s);
        grid->moveToAddNewRow();
        // In alphabetical order this would come first, so finding it last shows that the list
        // follows the order of entry.
        QVERIFY(grid->setCellValue(1, u"Aardvark handling"_s));
        QVERIFY(grid->updateRow());
    }
    // Read again by the next window: the new restriction after the others.
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    QStringList after;
    for (const WorkRestrictionEntry &entry : window->restrictions().entries())
        after.append(entry.Action);
    // The whole lists are compared, so the earlier restrictions also have to keep their places.
    QCOMPARE(after, before + QStringList { u"Aardvark handling"_s });
}

// An amount takes a number of 0 or more: a letter typed in it beeps and
// changes nothing ("2O" is 2, never lost whole), and a paste that makes no
// number is refused whole with a word.
void tst_frmPatientMemo::typedAmountKeepsItsNumber()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    window->show();
    window->activateWindow();
    // Key presses and the focus need an active window, so the test stops here if it cannot get
    // one.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *grid = child<UnboundGrid>(window.get(), u"cWorkRestrictions"_s);
    grid->moveFirst();
    // Column 1 holds the action and column 2 the amount.
    grid->setCurrentColumn(2);
    QTableView *view = grid->layoutView();
    view->setFocus();
    view->edit(view->currentIndex());
    QLineEdit *amount = nullptr;
    // The grid creates its editor when editing starts, so the line edit is looked up again on each
    // try until it exists and has the focus.
    QTRY_VERIFY((amount = view->findChild<QLineEdit *>()) && amount->hasFocus());
    const int beeps = test.beeps();
    // The second character is the letter O, not a zero.
    QTest::keyClicks(amount, u"2O"_s);
    QCOMPARE(amount->text(), u"2"_s);
    // Exactly one beep: the 2 is taken silently and only the letter is refused.
    QCOMPARE(test.beeps(), beeps + 1);
    QApplication::clipboard()->setText(u"5O"_s);
    QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
    // The paste is refused as a whole, although its first character is a digit that typing would
    // have let in.
    QCOMPARE(amount->text(), u"2"_s);
    QVERIFY2(test.prompts().constLast().endsWith(u"Nothing was pasted."_s),
        qPrintable(test.prompts().join(u"; "_s)));
    // The box still holds 2, so these keys make 2.5. That also shows that the refusals left the
    // editor usable.
    QTest::keyClicks(amount, u".5"_s);
    // Return passes the editor's text to the grid's row, and updateRow then passes the row to the
    // restriction list. Both steps are needed before the entry can be read.
    QTest::keyClick(amount, Qt::Key_Return);
    QVERIFY(grid->updateRow());
    QCOMPARE(window->restrictions().entries().constFirst().Amount, 2.5f);
}

void tst_frmPatientMemo::catalogueNeedsTheCustomisationRight()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    WorkRestrictionList &list = window->restrictions();
    const int before = catalogueRows(test.db());
    UnboundRowBuffer row(1, 4);
    // Only the action is given; amount and units are left unset in the new row.
    row.setValue(0, 1, u"Sit to stand every"_s);

    // The list asks for this right when a row is added, so it can be changed while the window is
    // open.
    test.shell().allowCustomize = false;
    QVariant bookmark;
    list.UnboundAddData(row, bookmark);
    // A bookmark that stays null tells the grid that no row was added.
    QVERIFY(bookmark.isNull());
    QCOMPARE(catalogueRows(test.db()), before);
    QVERIFY(test.prompts().constLast().startsWith(u"You are not allowed"_s));

    test.shell().allowCustomize = true;
    list.UnboundAddData(row, bookmark);
    // The bookmark of an added row is its index in the list. New restrictions go to the end, so it
    // is the size less one.
    QCOMPARE(bookmark.toInt(), int(list.entries().size()) - 1);
    QCOMPARE(catalogueRows(test.db()), before + 1);
}

// How printing with unsaved edits goes, by the answer to the save question.
struct PrintAnswer
{
    // Rows that close the real box unanswered put 0 here, and the dismissal decides.
    int answer;
    bool saveFails; // another workstation holds the visit records
    bool printed;
    bool dirtyAfter;
    QStringList stored;
    // The real box closed unanswered instead of the answer.
    std::optional<UnansweredMsgBox::Dismissal> dismissal = {};
};
// QFETCH takes the row out of a QVariant, which needs the type declared here at file level.
Q_DECLARE_METATYPE(PrintAnswer)

void tst_frmPatientMemo::printWithUnsavedEdits_data()
{
    QTest::addColumn<PrintAnswer>("row");
    const QString before = u"<7:Light duty>"_s;
    // The edit is made on the new notice, a copy of the stored one, so a save adds this record
    // next to the first and fills in all nine items.
    const QString edited = u"<1: ><2: ><3: ><4: ><5: ><6: ><7:Light duty><8: ><9:Unsaved>"_s;
    QTest::newRow("Yes saves, then prints")
        << PrintAnswer { MsgBoxAnswer::Yes, false, true, false, { before, edited } };
    // Printing works from the stored notice, so the typed text is not on paper. The edits stay in
    // the window but no longer count as unsaved.
    QTest::newRow("No prints the stored notice; the edits stay shown, unsaved and unasked")
        << PrintAnswer { MsgBoxAnswer::No, false, true, false, { before } };
    QTest::newRow("Esc prints nothing and keeps the edits") << PrintAnswer { 0, false, false, true,
        { before }, UnansweredMsgBox::Dismissal::EscapeKey };
    QTest::newRow("the close box prints nothing and keeps the edits")
        << PrintAnswer { 0, false, false, true, { before }, UnansweredMsgBox::Dismissal::CloseBox };
    // The answer alone does not allow printing: the save has to succeed, or the paper would differ
    // from what the user believes was saved.
    QTest::newRow("a Yes whose save failed prints nothing and keeps the edits")
        << PrintAnswer { MsgBoxAnswer::Yes, true, false, true, { before } };
}

void tst_frmPatientMemo::printWithUnsavedEdits()
{
    QFETCH(PrintAnswer, row);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db());
    addRecord(test.db(), u"WORK"_s, u"<7:Light duty>"_s);
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    auto *text = child<QPlainTextEdit>(window.get(), u"cCustomWorkstatus"_s);
    text->setFocus();
    // The stored notice has no item 9, so the box starts empty and holds just this word
    // afterwards.
    QTest::keyClicks(text, u"Unsaved"_s);
    QVERIFY(window->isDirty());
    int printed = 0;
    // Being asked for a printer is counted as printing. The chooser then returns false, as if the
    // user had cancelled, so no printer is needed.
    CommonDialogs::setPrinterChooser([&printed](QPrinter &) {
        ++printed;
        return false;
    });
    test.boxes().answer(row.answer);
    QStringList asked;
    {
        // The lock is taken after the window has loaded and let go at the end of the block, before
        // the records are read back.
        std::optional<HeldVisitRecords> held;
        if (row.saveFails)
            held.emplace(test);
        std::optional<UnansweredMsgBox> real;
        if (row.dismissal)
            real.emplace(*row.dismissal);
        window->toolBarButton(ToolBarButton::Print)->click();
        // The prompts are copied out here because the real box goes away with the block.
        asked = real ? real->prompts() : test.prompts();
    }
    // The chooser outlasts this function but refers to its local counter, so it has to be taken
    // out before the function returns.
    CommonDialogs::setPrinterChooser({});
    // Only the first prompt is compared, since a failed save may add a message of its own.
    QCOMPARE(asked.constFirst(), u"Would you like to save your changes to work status?"_s);
    QCOMPARE(printed, row.printed ? 1 : 0);
    QCOMPARE(window->isDirty(), row.dirtyAfter);
    // Whatever the answer, the typed text is still in the window; it is lost in none of the rows.
    QCOMPARE(text->toPlainText(), u"Unsaved"_s);
    QCOMPARE(records(test.db(), u"WORK"_s), row.stored);
}

void tst_frmPatientMemo::noticePrintsToPdf()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db());
    // Two restrictions in one item: three tildes end the first, and the second follows at once.
    // One has an amount and units, the other neither.
    addRecord(test.db(), u"WORK"_s,
        u"<1:01/05/2026><2:01/19/2026><7:Light duty><8:No lifting over~20~Pound(s)~"
        "No overhead work~0~~><9:Sit when needed>"_s);
    // The notice is built from the database alone, so its wording can be checked without a window
    // or a printer.
    std::unique_ptr<QTextDocument> notice = WorkRestrictionNotice::build(test.db(), Chart);
    QVERIFY(notice);
    const QString text = notice->toPlainText();
    for (const QString &part : { u"Work Restriction Notice"_s, u"Ada Lovelace (Q-100)"_s,
             u"Total disability: from 01/05/2026 through 01/19/2026"_s, u"Light duty"_s,
             u"No lifting over"_s, u"20"_s, u"Pound(s)"_s, u"No overhead work"_s,
             u"Sit when needed"_s, u"Provider's signature"_s })
        QVERIFY2(text.contains(part), qPrintable(part));

    QTemporaryDir dir;
    const QString file = dir.filePath(u"notice.pdf"_s);
    // Sends the output to a file instead of a printer, and returns true to let the printing go on.
    CommonDialogs::setPrinterChooser([&file](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    window->PrintMemo();
    // The chooser refers to the local file name, so it is removed before that goes out of scope.
    CommonDialogs::setPrinterChooser({});
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these characters, so this tells a real document from an empty or
    // broken file.
    QVERIFY(pdf.read(5).startsWith("%PDF"));

    // No stored notice: nothing to print, and it says so.
    Db::Database &db = test.db();
    db.execute(u"DELETE FROM \"SG_DSD\" WHERE \"Chart\" = ?"_s, { Chart });
    // With no notice stored for the chart, build gives back a null pointer, which a caller has to
    // test before printing.
    QVERIFY(!WorkRestrictionNotice::build(db, Chart));
}

namespace {

// The notices as the window writes them: nine items in tag order.
const QString EmptyNotice = u"<1: ><2: ><3: ><4: ><5: ><6: ><7: ><8: ><9: >"_s;

// Gives a complete notice in the exact form the window writes, so that stored, shown and expected
// texts can be compared as they are. A blank partialFrom stands for an empty item 3.
QString notice(const QString &status, const QString &typed, const QString &partialFrom = u" "_s)
{
    return u"<1:1/5/2026><2: ><3:"_s + partialFrom + u"><4: ><5: ><6: ><7:"_s + status
        + u"><8: ><9:"_s + typed + u">"_s;
}

// What the other workstation does while this one shows a notice.
enum class Elsewhere {
    AddsNotice, // saves a new notice (`theirs`)
    RewritesNotice, // saves the stored notice again as `theirs`
    DeletesNotice, // deletes the stored notice
};

// This workstation shows a notice (a new one, a copy of the stored one when
// there is one, or the stored one picked), the other saves, this one then
// types a partial disability date, and maybe the typed restrictions, and saves.
struct ElsewhereCase
{
    bool stored; // the chart holds a notice when the window opens
    bool picksStored; // the stored notice is edited rather than a new one
    Elsewhere elsewhere;
    QString theirs;
    QString typed; // typed here into the restrictions text; empty: nothing
    bool refused;
    QStringList after; // the chart's notices afterwards, in the order saved
    QString shownAfter; // what the window shows after the save, or after Undo when refused
};

} // namespace

Q_DECLARE_METATYPE(ElsewhereCase)

void tst_frmPatientMemo::savedOverAnotherWorkstation_data()
{
    QTest::addColumn<ElsewhereCase>("test");
    // The common starting point of the merge. Each other text differs from it in one item:
    // lightDuty in item 7, backMonday in item 9. The date typed here goes into item 3.
    const QString stored = notice(u"Off work"_s, u"Rest at home"_s);
    const QString lightDuty = notice(u"Light duty"_s, u"Rest at home"_s);
    const QString backMonday = notice(u"Off work"_s, u"Back Monday"_s);
    const QString date = u"3/1/2026"_s;
    // Against the common starting point this side changed item 3 and the other item 7. The items
    // do not overlap, so the saved notice takes the new status from there and the date from here.
    QTest::newRow("a date here, a status there: the new notice holds both")
        << ElsewhereCase { true, false, Elsewhere::AddsNotice, lightDuty, {}, false,
               { stored, lightDuty, notice(u"Light duty"_s, u"Rest at home"_s, date) },
               notice(u"Light duty"_s, u"Rest at home"_s, date) };
    // Here the starting point is the empty notice. The other side filled items 1, 7 and 9 and this
    // one only item 3, so again nothing overlaps.
    QTest::newRow("no notice when opened, one saved there: the new notice holds both")
        << ElsewhereCase { false, false, Elsewhere::AddsNotice, lightDuty, {}, false,
               { lightDuty, notice(u"Light duty"_s, u"Rest at home"_s, date) },
               notice(u"Light duty"_s, u"Rest at home"_s, date) };
    // Both sides moved item 9 away from Rest at home, to different texts. One such item refuses
    // the whole save, so the date, which conflicts with nothing, is not written either.
    QTest::newRow("one text typed on both, differently: refused, the edits kept")
        << ElsewhereCase { true, false, Elsewhere::AddsNotice, backMonday, u"Back Friday"_s, true,
               { stored, backMonday }, backMonday };
    // Both sides changed item 9, but to the same text, so there is nothing to choose between and
    // the save goes through.
    QTest::newRow("one text typed alike on both: no conflict")
        << ElsewhereCase { true, false, Elsewhere::AddsNotice, backMonday, u"Back Monday"_s, false,
               { stored, backMonday, notice(u"Off work"_s, u"Back Monday"_s, date) },
               notice(u"Off work"_s, u"Back Monday"_s, date) };
    // With the stored notice picked, the merged text goes back into the same row, so one notice
    // remains instead of two.
    QTest::newRow("the stored notice edited on both, other items: merged into it")
        << ElsewhereCase { true, true, Elsewhere::RewritesNotice, lightDuty, {}, false,
               { notice(u"Light duty"_s, u"Rest at home"_s, date) },
               notice(u"Light duty"_s, u"Rest at home"_s, date) };
    // There is no row left to merge into, and the save does not bring the deleted notice back.
    // Undo then has only the empty notice to show.
    QTest::newRow("the stored notice edited here, deleted there: refused, the edits kept")
        << ElsewhereCase { true, true, Elsewhere::DeletesNotice, {}, {}, true, {}, EmptyNotice };
}

void tst_frmPatientMemo::savedOverAnotherWorkstation()
{
    QFETCH(ElsewhereCase, test);
    PatientTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    addPatient(session.db());
    const QString stored = notice(u"Off work"_s, u"Rest at home"_s);
    if (test.stored)
        addRecord(session.db(), u"WORK"_s, stored, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    auto window = openAs<frmPatientMemo>(u"Memo"_s);
    // Entry 1 is the stored notice itself. Without this step the window edits its copy, which a
    // save would add as a new record.
    if (test.picksStored)
        child<QComboBox>(window.get(), u"cIndex_0"_s)->setCurrentIndex(1);
    // Makes sure of the text the window starts from, since the merge measures the edits of both
    // sides against it.
    QCOMPARE(window->recordData(), test.stored ? stored : EmptyNotice);

    {
        // The other connection is closed at the end of the block, after the window has loaded and
        // before it saves, so its change is in place and no lock is left.
        const std::unique_ptr<Db::Database> other = otherWorkstation(session);
        switch (test.elsewhere) {
        case Elsewhere::AddsNotice:
            // One day later than the stored notice, so this becomes the newest one on the chart.
            addRecord(*other, u"WORK"_s, test.theirs, QDateTime(QDate(2026, 1, 6), QTime(9, 0)));
            break;
        case Elsewhere::RewritesNotice:
            // The chart alone is enough to find the row, because in this case it holds just one
            // notice.
            other->execute(u"UPDATE \"SG_DSD\" SET \"Data\" = ? WHERE \"Chart\" = ?"_s,
                { test.theirs, Chart });
            break;
        case Elsewhere::DeletesNotice:
            other->execute(u"DELETE FROM \"SG_DSD\" WHERE \"Chart\" = ?"_s, { Chart });
            break;
        }
    }

    // This box is item 3, the one that the other workstation leaves alone in all the cases.
    auto *date = child<QLineEdit>(window.get(), u"cDisableDate_2"_s);
    date->setFocus();
    QTest::keyClicks(date, u"3/1/2026"_s);
    auto *text = child<QPlainTextEdit>(window.get(), u"cCustomWorkstatus"_s);
    if (!test.typed.isEmpty()) {
        text->setFocus();
        // The box already holds the loaded text, so it is selected first for the typing to replace
        // it.
        text->selectAll();
        QTest::keyClicks(text, test.typed);
    }
    // Kept from before the save, to check after a refusal that not a single item on screen was
    // changed.
    const QString mine = window->recordData();
    QCOMPARE(window->Update(), !test.refused);
    QCOMPARE(records(session.db(), u"WORK"_s), test.after);
    if (!test.refused) {
        // A merge that succeeds is silent; the user is not asked about it.
        QVERIFY2(session.prompts().isEmpty(), qPrintable(session.prompts().join(u'|')));
        QVERIFY(!window->isDirty());
        // The window now shows the merged notice and not just its own edits, so a further save
        // starts from what is stored.
        QCOMPARE(window->recordData(), test.shownAfter);
        return;
    }
    // The one refusal; nothing written, the edits still shown and unsaved.
    QCOMPARE(session.prompts(),
        QStringList { test.elsewhere == Elsewhere::DeletesNotice
                ? u"The work status was deleted on another workstation since you opened it. "
                  "Your changes were not saved and are still shown."_s
                : u"The work status was changed on another workstation since you opened it. "
                  "Your changes were not saved and are still shown; Undo shows the other "
                  "workstation's version."_s });
    // The notice stays marked as changed, so the edits are not taken for saved ones after the
    // refusal.
    QVERIFY(window->isDirty());
    QCOMPARE(window->recordData(), mine);
    // As the message says, Undo shows what the other workstation left.
    window->toolBarButton(ToolBarButton::Undo)->click();
    // Undo reads the database again. Going back to the text first loaded would show a notice that
    // is out of date or already deleted.
    QCOMPARE(window->recordData(), test.shownAfter);
    QVERIFY(!window->isDirty());
}

// Supplies main for this test program. The moc output below has to come after the class, which is
// defined in this source file.
QTEST_MAIN(tst_frmPatientMemo)
#include "tst_frmpatientmemo.moc"
