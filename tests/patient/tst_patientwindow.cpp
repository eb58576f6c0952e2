// SPDX-License-Identifier: GPL-2.0-or-later
#include "heldvisitrecord.h"
#include "patienttestsession.h"

#include "core/msgbox.h"
#include "patient/visitrecordwindow.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

// Drives a patient record window against a test database session and checks the result from three
// sides: the rows stored, the message boxes shown and the window's own dirty, visible and enabled
// states. The tests that open a window create the session first, add stored rows where needed, and
// only then load the window, since loading is what reads them. Answers to message boxes are queued
// before the action that asks for them. A second window class adds a note record, to check the
// order in which several records are asked about, saved and shown again. The last test works on a
// bare record with neither window nor database.
Q_DECLARE_METATYPE(AfterSave)
Q_DECLARE_METATYPE(ErrorStyle)

// The frame of every patient window, shown on a small history window whose
// record is the chart's newest "HIST" row: loading, dirty tracking, the typed
// Update, the closing question, the latching tool bar and close-pending.
class tst_PatientWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row, also when a check has
    // made the test return early, so the time set by updateWritesTheRecord does not carry over.
    void cleanup() { Clock::reset(); }
    void loadBindsAndShows();
    void editsAfterLoadingMarkTheWindow();
    void cleanUpdateWritesNothing();
    void updateWritesTheRecord_data();
    void updateWritesTheRecord();
    void failedSaveOnALockedRow();
    void closingQuestion_data();
    void closingQuestion();
    void closingQuestionThatFails_data();
    void closingQuestionThatFails();
    void saveButton_data();
    void saveButton();
    void undoShowsTheStoredRecord();
    void failedLoad_data();
    void failedLoad();

    // A window that edits two records.
    void severalRecordsAskedInTurn_data();
    void severalRecordsAskedInTurn();
    void updateSavesEachRecordInTurn();
    void showingNeverCountsAsAnEdit();
    void recordReadWithChangesToSave();
    void buttonsFollowAnyRecord();
    void recordKeptForItsQuestionBeforeANote();
    void recordSavedByItsOwnCommandFirst();
    void aSaveThatKeptStoredValuesShowsTheRecord_data();
    void aSaveThatKeptStoredValuesShowsTheRecord();
};

namespace {

const QString Chart = u"T-300"_s;
const QString SaveFailed = u"Unable to save history."_s;

// The window of the tests: two bound tags; tag 7 belongs to no control.
class frmTestHistory : public VisitRecordWindow
{
    Q_OBJECT

public:
    // The controls are created and bound here because load() runs right after construction and
    // needs the bindings in place. content() is the parent of both controls and so owns them; the
    // public pointers only let tests reach them.
    explicit frmTestHistory(PatientWindowKind kind, bool failRead = false)
        : VisitRecordWindow(std::move(kind), u"HIST"_s)
        , m_failRead(failRead)
    {
        auto *form = new QFormLayout(content());
        complaint = new QLineEdit(content());
        complaint->setObjectName(u"cComplaint"_s);
        worse = new QCheckBox(u"Worse"_s, content());
        worse->setObjectName(u"cWorse"_s);
        form->addRow(u"&Complaint:"_s, complaint);
        form->addRow(worse);
        // The tag is the number in front of the colon in the stored text: "<1:neck pain><2:1>"
        // puts "neck pain" in the line edit and ticks the box. An unticked box is stored as
        // "<2:0>".
        bindings().bindTag(complaint, u"1"_s);
        bindings().bindTag(worse, u"2"_s);
    }

    QLineEdit *complaint = nullptr;
    QCheckBox *worse = nullptr;

protected:
    // Throws before the base class reads anything, so the failure comes from the reading step that
    // load() runs. The error number is 13, which failedLoad expects to find in the message.
    void readData() override
    {
        if (m_failRead)
            throw SpinologError(ErrorNumber::TypeMismatch, u"Type mismatch"_s, u"frmTestHistory"_s);
        VisitRecordWindow::readData();
    }

private:
    // Fixed at construction, because openWindow() loads the window before a test gets hold of it
    // and could set a flag.
    bool m_failRead;
};

// Fields not set here keep their defaults; the tests of failing loads and failing questions change
// errorStyle and the load failure fields on the returned copy before they open the window.
PatientWindowKind historyKind(AfterSave afterSave = AfterSave::CloseAtOnce, bool failRead = false)
{
    PatientWindowKind kind;
    kind.key = u"TestHistory"_s;
    kind.formName = u"frmTestHistory"_s;
    kind.designCaption = u"History"_s;
    kind.afterSave = afterSave;
    kind.loadFailureMessage = u"Unable to load history window."_s;
    kind.saveFailureMessage = SaveFailed;
    // Captures failRead by value because the function is called after historyKind() has returned.
    // The window is built from the kind passed in at the call, not from the one being filled here,
    // so later changes to the kind reach the window.
    kind.factory = [failRead](const PatientWindowKind &of) {
        return std::make_unique<frmTestHistory>(of, failRead);
    };
    return kind;
}

// Loads before showing, as the tests expect a window that is already filled. The caller owns the
// window, which therefore stays valid after it has been closed and can still be asked about its
// state.
std::unique_ptr<frmTestHistory> openWindow(const PatientWindowKind &kind = historyKind())
{
    std::unique_ptr<PatientWindow> made = kind.factory(kind);
    // The cast has no check at run time: it holds only for a kind whose factory makes a
    // frmTestHistory, as that of historyKind() does.
    std::unique_ptr<frmTestHistory> window(static_cast<frmTestHistory *>(made.release()));
    window->load(PatientBinding { 0, Chart, u"Ada Lovelace"_s });
    window->show();
    return window;
}

// The fixed Created time and the "OLD" in EnteredBy mark a row as written by the test, so a check
// can tell an edited row from one the window added.
void addHistory(Db::Database &db, const QString &data,
    const QDateTime &created = QDateTime(QDate(2026, 2, 1), QTime(9, 0)))
{
    db.execute(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", \"EnteredBy\") "
        "VALUES (?, 'HIST', ?, ?, 'OLD')"_s,
        { Chart, created, data });
}

// Returns the texts in RecordID order and an empty list when the chart has no history. Comparing
// the whole list also catches a save that adds a second row where it should have edited the first.
QStringList storedHistory(Db::Database &db)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'HIST' ORDER BY \"RecordID\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    QStringList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0).toString());
    return result;
}

// Another workstation holding the chart's history row for an edit.
struct OtherWorkstation : HeldVisitRecord
{
    // The row is held for as long as this object lives; tests let go by leaving a scope or by
    // resetting the pointer.
    explicit OtherWorkstation(PatientTestSession &test)
        : HeldVisitRecord(test, Chart, u"HIST"_s)
    { }
};

// Looks in both the prompt and the detail of the boxes shown, and accepts a part of the text, so a
// caller need not know how the message was put together.
bool promptsMention(PatientTestSession &test, const QString &text)
{
    const QList<MsgBoxRequest> &shown = test.boxes().shown();
    for (const MsgBoxRequest &box : shown) {
        if (box.prompt.contains(text) || box.detail.contains(text))
            return true;
    }
    return false;
}

// A history window with a second record: a one-line note stored as a
// "NOTE" row of its own, whose write can be made to fail after it wrote.
class frmTestTwoRecords : public frmTestHistory
{
    Q_OBJECT

public:
    // The window keeps a reference to the database, so the session must outlive it; tests declare
    // the session first for that reason. With noteFirst the note is placed before the default
    // record, otherwise after it, and that order decides which question comes first on closing.
    frmTestTwoRecords(PatientWindowKind kind, Db::Database &db, bool noteFirst = false)
        : frmTestHistory(std::move(kind))
        , noteRecord(u"note"_s)
        , m_db(db)
    {
        note = new QLineEdit(content());
        note->setObjectName(u"cNote"_s);
        // Relies on the base constructor, which has already given content() a QFormLayout.
        static_cast<QFormLayout *>(content()->layout())->addRow(u"&Note:"_s, note);
        // textChanged also fires when the program sets the text, so the show step below reaches
        // markModified too. The record has to ignore that call while it is showing;
        // showingNeverCountsAsAnEdit checks this.
        connect(note, &QLineEdit::textChanged, &noteRecord, &EditedRecord::markModified);
        noteRecord.setSteps({
            .show =
                [this] {
                    // The setText here does not leave the record modified. When the reading itself
                    // produced something to save, that has to be said separately with
                    // markShownModified.
                    note->setText(shownNote);
                    if (readWithChanges)
                        noteRecord.markShownModified();
                },
            .write =
                [this] {
                    // The row is inserted before the error is thrown, so a failed write leaves
                    // something for the rollback to take back. Each successful write adds a new
                    // NOTE row and never edits an earlier one.
                    m_db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", "
                                 "\"Data\") VALUES (?, 'NOTE', ?, ?)"_s,
                        { Chart, Clock::now(), note->text() });
                    if (failNote)
                        throw SpinologError(
                            ErrorNumber::DiskError, u"Disk or network error."_s, u"Test"_s);
                },
            .commitPendingEdits = {},
            .save = {},
        });
        addRecord(noteRecord, noteFirst ? &record() : nullptr);
    }

    EditedRecord noteRecord;
    QLineEdit *note = nullptr;
    // What the show step displays. It is not read from the database, so storing a note does not
    // change what Undo brings back; a test sets this field to see that a show really ran.
    QString shownNote = u"first visit"_s;
    // Looked at on each write, so it can be switched on after loading and between two saves.
    bool failNote = false;
    bool readWithChanges = false; // the note as read holds changes to save

private:
    Db::Database &m_db;
};

// Builds the window directly, because the factory in the kind makes a plain frmTestHistory and has
// no database to hand over.
std::unique_ptr<frmTestTwoRecords> openTwoRecords(Db::Database &db, bool noteFirst = false)
{
    auto window = std::make_unique<frmTestTwoRecords>(historyKind(), db, noteFirst);
    window->load(PatientBinding { 0, Chart, u"Ada Lovelace"_s });
    window->show();
    return window;
}

// Reads only the NOTE rows, so the history record and the note can be checked apart although both
// live in the same table under the same chart.
QStringList storedNotes(Db::Database &db)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'NOTE' ORDER BY \"RecordID\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    QStringList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0).toString());
    return result;
}

} // namespace

void tst_PatientWindow::loadBindsAndShows()
{
    // Declared before the window, so it is destroyed after it: the window never outlives the
    // database it uses.
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Tag 7 has no control, so this also checks that loading copes with a tag it cannot show.
    addHistory(test.db(), u"<1:neck pain><2:1><7:kept>"_s);
    auto window = openWindow();
    QCOMPARE(window->objectName(), u"frmTestHistory"_s);
    QCOMPARE(window->windowTitle(), u"History:  Ada Lovelace T-300"_s);
    QCOMPARE(window->chart(), Chart);
    // The tag is the chart followed directly by the key of the kind: "T-300" and "TestHistory".
    QCOMPARE(window->tag(), u"T-300TestHistory"_s);
    QCOMPARE(window->complaint->text(), u"neck pain"_s);
    QVERIFY(window->worse->isChecked());
    // The change signals of loading did not count.
    QVERIFY(!window->isDirty());
    QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());
    QVERIFY(!window->toolBarButton(ToolBarButton::Undo)->isEnabled());
    QVERIFY(!window->isClosePending());
}

void tst_PatientWindow::editsAfterLoadingMarkTheWindow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openWindow();
    QVERIFY(!window->isDirty());
    // Sends key presses instead of calling setText as other tests do, so the edit takes the path
    // of a typing user. The chart has no history row here, which loads as an empty, clean record.
    QTest::keyClicks(window->complaint, u"low back"_s);
    QVERIFY(window->isDirty());
    QVERIFY(window->toolBarButton(ToolBarButton::Save)->isEnabled());
    QVERIFY(window->toolBarButton(ToolBarButton::Undo)->isEnabled());
}

void tst_PatientWindow::cleanUpdateWritesNothing()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openWindow();
    // True means that nothing went wrong, not that something was written: with no edits the save
    // is skipped and the chart still has no row.
    QVERIFY(window->Update());
    QVERIFY(storedHistory(test.db()).isEmpty());
}

void tst_PatientWindow::updateWritesTheRecord_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("the first record adds a row")
        << QString() << QStringList { u"<1:low back><2:1>"_s };
    QTest::newRow("the newest row is edited; tags of no control stay")
        << u"<1:neck><2:0><7:kept>"_s << QStringList { u"<1:low back><2:1><7:kept>"_s };
}

void tst_PatientWindow::updateWritesTheRecord()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, rows);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // An empty text stands for a chart without history, so the save has to insert a row instead of
    // editing one.
    if (!stored.isEmpty())
        addHistory(test.db(), stored);
    // The half second is there on purpose: a new row is expected to hold 10:11:12, so the stored
    // time must have lost its milliseconds.
    Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(10, 11, 12, 500)));
    auto window = openWindow();
    window->complaint->setText(u"low back"_s);
    window->worse->setChecked(true);
    QVERIFY(window->Update());
    QVERIFY(!window->isDirty());
    QCOMPARE(storedHistory(test.db()), rows);
    // Needs no ordering, since the comparison above has already shown that the chart has exactly
    // one history row.
    Db::Recordset row = test.db().openRecordset(
        u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'HIST'"_s,
        Db::RecordsetType::Snapshot, { Chart });
    // Checked for the edited row as well, where addHistory stored "OLD": a save replaces who
    // entered the row, while its Created time below stays as it was.
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"PLD"_s);
    QCOMPARE(row.value(u"DesktopUsed"_s).toString(), u"*PUBLIC"_s);
    if (stored.isEmpty())
        QCOMPARE(
            row.value(u"Created"_s).toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 11, 12)));
    else
        QCOMPARE(row.value(u"Created"_s).toDateTime(), QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
}

void tst_PatientWindow::failedSaveOnALockedRow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addHistory(test.db(), u"<1:neck>"_s);
    auto window = openWindow();
    window->complaint->setText(u"low back"_s);
    {
        // Holds the row only inside this block, so the second Update further down meets a free
        // row.
        OtherWorkstation other(test);
        QVERIFY(!window->Update());
    }
    QVERIFY(window->isDirty());
    QVERIFY(window->isVisible());
    QCOMPARE(window->complaint->text(), u"low back"_s);
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:neck>"_s });
    QVERIFY2(promptsMention(test, u"Information is in use by another workstation."_s),
        qPrintable(test.prompts().join(u'|')));
    // Once the other workstation lets go, the same edits save.
    QVERIFY(window->Update());
    // The stored text had no tag 2, yet the save adds "<2:0>": the unticked box is written along
    // with the edited line.
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:low back><2:0>"_s });
}

// The closed column is what closeWindow() should return. The answer column is queued only where
// edit is true, since a clean window asks nothing.
void tst_PatientWindow::closingQuestion_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    // The real box closed without an answer, where the row has one.
    QTest::addColumn<QVariant>("dismissal");
    QTest::newRow("clean: no question")
        << false << 0 << false << true << u"<1:neck>"_s << QVariant();
    QTest::newRow("No drops the edits")
        << true << int(MsgBoxAnswer::No) << false << true << u"<1:neck>"_s << QVariant();
    QTest::newRow("Yes saves them")
        << true << int(MsgBoxAnswer::Yes) << false << true << u"<1:low back><2:0>"_s << QVariant();
    QTest::newRow("Yes whose save fails keeps the window")
        << true << int(MsgBoxAnswer::Yes) << true << false << u"<1:neck>"_s << QVariant();
    // A box closed without an answer is Cancel: the window stays, nothing is lost.
    QTest::newRow("Esc on the question keeps the window")
        << true << 0 << false << false << u"<1:neck>"_s
        << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey);
    QTest::newRow("the question's close box keeps the window")
        << true << 0 << false << false << u"<1:neck>"_s
        << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox);
}

void tst_PatientWindow::closingQuestion()
{
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(bool, locked);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    QFETCH(QVariant, dismissal);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addHistory(test.db(), u"<1:neck>"_s);
    auto window = openWindow();
    if (edit) {
        window->complaint->setText(u"low back"_s);
        test.boxes().answer(answer);
    }
    std::unique_ptr<OtherWorkstation> other;
    if (locked)
        other = std::make_unique<OtherWorkstation>(test);
    // Installed only for the rows that dismiss the box. There the question goes to this object and
    // is read from it below; in the other rows the session answers and records it.
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    QCOMPARE(window->closeWindow(), closed);
    // The other workstation lets go before the stored rows are read, so the checks below run with
    // no edit still held.
    other.reset();
    QCOMPARE(window->isVisible(), !closed);
    const QString question
        = u"Would you like to save your changes to History:  Ada Lovelace T-300?"_s;
    if (real) {
        QCOMPARE(real->prompts(), QStringList { question });
        // The box offers just Yes and No. The outcome that keeps the window comes from dismissing
        // it, not from a Cancel button.
        QCOMPARE(real->buttons().constFirst(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(window->complaint->text(), u"low back"_s);
    } else if (edit) {
        QCOMPARE(test.boxes().shown().constFirst().prompt, question);
        // The mask keeps the low four bits, which are compared with the button set alone, so an
        // icon flag in the higher bits does not disturb the check.
        QCOMPARE(test.boxes().shown().constFirst().style & 0xf, MsgBoxStyle::YesNo);
    } else {
        QVERIFY(test.boxes().shown().isEmpty());
    }
    QCOMPARE(storedHistory(test.db()), QStringList { stored });
    // Dirty and open go together in these rows: a saved or dropped edit leaves the record clean
    // and the window closed, while a failed save or a dismissed question keeps both the edit and
    // the window.
    QCOMPARE(window->isDirty(), !closed);
}

// The told list is compared as a whole, so an empty list means that no box appeared at all. In
// both rows the window must stay open, whether or not the error is told.
void tst_PatientWindow::closingQuestionThatFails_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("an error is told")
        << int(ErrorNumber::TypeMismatch)
        << QStringList { u"Unable to unload History:  Ada Lovelace T-300 window.\r\n\r\n"
                         "Operation returned:  13 - Type mismatch"_s };
    QTest::newRow("an invalid procedure call is passed over")
        << int(ErrorNumber::InvalidProcedureCall) << QStringList();
}

void tst_PatientWindow::closingQuestionThatFails()
{
    QFETCH(int, number);
    QFETCH(QStringList, told);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addHistory(test.db(), u"<1:neck>"_s);
    PatientWindowKind kind = historyKind();
    kind.errorStyle = ErrorStyle::OwnMessageBox;
    auto window = openWindow(kind);
    // The question throws in place of asking. The return type has to be written out, because a
    // body without a return statement would be taken as returning nothing. The number is copied,
    // as the record keeps the function.
    window->record().setCloseQuestion(
        [number]() -> int { throw SpinologError(number, u"Type mismatch"_s); });
    window->complaint->setText(u"low back"_s);

    // The edit was never asked about: the window keeps it.
    QVERIFY(!window->closeWindow());
    QCOMPARE(test.prompts(), told);
    QVERIFY(window->isVisible());
    QVERIFY(window->isDirty());
    QCOMPARE(window->complaint->text(), u"low back"_s);
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:neck>"_s });

    // Once nothing is left to ask about, it closes.
    window->record().setModified(false);
    // The throwing question is still installed, so this close succeeds only because a clean record
    // is not asked about.
    QVERIFY(window->closeWindow());
}

// closesLater describes the state after a wait, so a window that closes at once has true in both
// columns.
void tst_PatientWindow::saveButton_data()
{
    QTest::addColumn<AfterSave>("afterSave");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("closesAtOnce");
    QTest::addColumn<bool>("closesLater");
    QTest::newRow("closes at once") << AfterSave::CloseAtOnce << true << true << true;
    QTest::newRow("a clean window writes nothing and still closes")
        << AfterSave::CloseAtOnce << false << true << true;
    QTest::newRow("closes on the save timer") << AfterSave::CloseOnTimer << true << false << true;
    QTest::newRow("stays open") << AfterSave::StayOpen << true << false << false;
}

void tst_PatientWindow::saveButton()
{
    QFETCH(AfterSave, afterSave);
    QFETCH(bool, edit);
    QFETCH(bool, closesAtOnce);
    QFETCH(bool, closesLater);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openWindow(historyKind(afterSave));
    if (edit)
        window->complaint->setText(u"low back"_s);
    QAbstractButton *save = window->toolBarButton(ToolBarButton::Save);
    QVERIFY(save->isCheckable());
    // A clean window's Save button is disabled: the frame's command still works.
    save->setEnabled(true);
    // One click runs the whole save, and for CloseAtOnce the close as well. The button can still
    // be examined afterwards, since closing hides the window while the test goes on owning it.
    save->click();
    QVERIFY2(!save->isChecked(), "the button latches back");
    QCOMPARE(!window->isVisible(), closesAtOnce);
    // Runs the event loop long enough for the save timer to fire. The row that stays open waits
    // just as long, which shows that no late close was pending.
    QTest::qWait(400);
    QCOMPARE(!window->isVisible(), closesLater);
    // The chart starts without history, so the count is that of the rows this save added: one
    // after an edit, none for a clean window.
    QCOMPARE(storedHistory(test.db()).size(), edit ? 1 : 0);
    QVERIFY(test.boxes().shown().isEmpty());
    // A window that stays open says in the status bar that the save went in.
    QCOMPARE(fakeShell().log.contains(u"status Saved"_s), afterSave == AfterSave::StayOpen);
}

void tst_PatientWindow::undoShowsTheStoredRecord()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addHistory(test.db(), u"<1:neck><2:1>"_s);
    auto window = openWindow();
    // Both controls are moved away from what was read, so Undo has to restore the text and the
    // tick.
    window->complaint->setText(u"low back"_s);
    window->worse->setChecked(false);
    // The stored row changes meanwhile: Undo shows what was read, without reading again.
    test.db().execute(
        u"UPDATE \"SG_DSD\" SET \"Data\" = '<1:other>' WHERE \"Chart\" = ?"_s, { Chart });
    window->toolBarButton(ToolBarButton::Undo)->click();
    QCOMPARE(window->complaint->text(), u"neck"_s);
    QVERIFY(window->worse->isChecked());
    QVERIFY(!window->isDirty());
    QVERIFY(window->isVisible());
}

// An empty reading message falls back to the load failure message of the kind; one that is set
// replaces it. With its own box the window also adds the error number and text, as in "13 - Type
// mismatch".
void tst_PatientWindow::failedLoad_data()
{
    QTest::addColumn<ErrorStyle>("style");
    QTest::addColumn<bool>("closesWhenLoadFailed");
    QTest::addColumn<QString>("readMessage");
    QTest::addColumn<QString>("told");
    QTest::newRow("the error handler; closes on activation")
        << ErrorStyle::GlobalHandler << true << QString() << u"Unable to load history window."_s;
    QTest::newRow("its own box; stays")
        << ErrorStyle::OwnMessageBox << false << QString()
        << u"Unable to load history window.\r\n\r\nOperation returned:  13 - Type mismatch"_s;
    QTest::newRow("the kind's reading message")
        << ErrorStyle::OwnMessageBox << true << u"Unable to read records for History."_s
        << u"Unable to read records for History.\r\n\r\nOperation returned:  13 - Type mismatch"_s;
}

void tst_PatientWindow::failedLoad()
{
    QFETCH(ErrorStyle, style);
    QFETCH(bool, closesWhenLoadFailed);
    QFETCH(QString, readMessage);
    QFETCH(QString, told);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    PatientWindowKind kind = historyKind(AfterSave::CloseAtOnce, true);
    kind.errorStyle = style;
    kind.closesWhenLoadFailed = closesWhenLoadFailed;
    kind.readFailureMessage = readMessage;
    // The error does not leave load(): it is told to the user and the window is still returned and
    // shown, even where it is due to close.
    auto window = openWindow(kind);
    QVERIFY2(promptsMention(test, told), qPrintable(test.prompts().join(u'|')));
    QCOMPARE(window->isClosePending(), closesWhenLoadFailed);
    // Activating a window with a close pending returns false and leads to its closing. That may
    // need the event loop, so the check below polls for it, while a window that stays can be
    // checked at once.
    QCOMPARE(window->activate(), !closesWhenLoadFailed);
    if (closesWhenLoadFailed)
        QTRY_VERIFY(!window->isVisible());
    else
        QVERIFY(window->isVisible());
}

// The chart starts empty, so the history and notes columns list only what the answers let through.
// Dropping the first record with No therefore leaves no history row.
void tst_PatientWindow::severalRecordsAskedInTurn_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("failNote");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QStringList>("notes");
    const int Yes = MsgBoxAnswer::Yes;
    const int No = MsgBoxAnswer::No;
    const QStringList saved { u"<1:low back><2:0>"_s };
    QTest::newRow("Yes to both saves both")
        << QList<int> { Yes, Yes } << false << true << saved << QStringList { u"second visit"_s };
    QTest::newRow("No drops the first; Yes saves the second") << QList<int> { No,
        Yes } << false << true << QStringList() << QStringList { u"second visit"_s };
    QTest::newRow("a failed save of the second keeps the window; the first stays saved")
        << QList<int> { Yes, Yes } << true << false << saved << QStringList();
    QTest::newRow("Cancel on the second keeps the window")
        << QList<int> { No, int(MsgBoxAnswer::Cancel) } << false << false << QStringList()
        << QStringList();
}

void tst_PatientWindow::severalRecordsAskedInTurn()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, failNote);
    QFETCH(bool, closed);
    QFETCH(QStringList, history);
    QFETCH(QStringList, notes);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openTwoRecords(test.db());
    window->complaint->setText(u"low back"_s);
    window->note->setText(u"second visit"_s);
    window->failNote = failNote;
    // Queued in the order the questions come: the first answer is for the history record, the
    // second for the note.
    for (int answer : std::as_const(answers))
        test.boxes().answer(answer);

    // The note asks its own question, with a Cancel.
    window->noteRecord.setCloseQuestion([] {
        return MsgBox(u"Save the note?"_s, MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question);
    });

    QCOMPARE(window->closeWindow(), closed);
    QCOMPARE(window->isVisible(), !closed);
    // One question for each modified record, in the order the window holds them.
    QVERIFY(test.boxes().shown().size() >= 2);
    // A failed save adds a message after the two questions, which is why the count above is a
    // minimum and the questions are looked up by position.
    QCOMPARE(test.boxes().shown().at(0).prompt,
        u"Would you like to save your changes to History:  Ada Lovelace T-300?"_s);
    QCOMPARE(test.boxes().shown().at(1).prompt, u"Save the note?"_s);
    QCOMPARE(storedHistory(test.db()), history);
    // The failed write was rolled back with its transaction.
    QCOMPARE(storedNotes(test.db()), notes);
    // The first record is settled in all four rows, saved by Yes or dropped by No, and stays
    // settled when the second one keeps the window open. With No and then Cancel, the history edit
    // is no longer pending but the note's is.
    QCOMPARE(window->record().isModified(), false);
    QCOMPARE(window->noteRecord.isModified(), !closed);
    if (failNote)
        QVERIFY2(promptsMention(test, SaveFailed), qPrintable(test.prompts().join(u'|')));
    // The edits the user made are still on screen.
    QCOMPARE(window->note->text(), u"second visit"_s);
}

void tst_PatientWindow::updateSavesEachRecordInTurn()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openTwoRecords(test.db());
    // Counts the saved signal over the whole test, so the 1 further down belongs to the first
    // Update that had something to write.
    QSignalSpy saved(window.get(), &PatientWindow::saved);
    QVERIFY(window->Update());
    QCOMPARE(saved.count(), 0); // nothing was modified: nothing written, nothing told
    window->note->setText(u"second visit"_s);
    QVERIFY(window->isDirty());
    QVERIFY(!window->record().isModified());
    QVERIFY(window->Update());
    QCOMPARE(saved.count(), 1);
    QVERIFY(storedHistory(test.db()).isEmpty());
    QCOMPARE(storedNotes(test.db()), QStringList { u"second visit"_s });

    window->complaint->setText(u"low back"_s);
    window->note->setText(u"third visit"_s);
    window->failNote = true;
    // The history record is written first and succeeds, then the note fails. Update reports false
    // for the whole, but the history row stays stored and its record is clean, so a retry would
    // have only the note left to save.
    QVERIFY(!window->Update());
    QVERIFY(window->isDirty());
    QVERIFY(!window->record().isModified());
    QVERIFY(window->noteRecord.isModified());
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:low back><2:0>"_s });
    // The insert of "third visit" did run before the error, and its absence shows that the note's
    // transaction was undone.
    QCOMPARE(storedNotes(test.db()), QStringList { u"second visit"_s });
}

void tst_PatientWindow::showingNeverCountsAsAnEdit()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openTwoRecords(test.db());
    QCOMPARE(window->note->text(), u"first visit"_s);
    QVERIFY(!window->isDirty());
    // Undo shows every record again, and their edits are gone.
    window->shownNote = u"shown again"_s;
    // shownNote has just been changed, so finding it after Undo proves that the show step ran
    // again and that the old text was not simply put back.
    window->note->setText(u"typed"_s);
    window->toolBarButton(ToolBarButton::Undo)->click();
    QCOMPARE(window->note->text(), u"shown again"_s);
    QVERIFY(!window->isDirty());
    // A refill of the window's own keeps the record as it was, clean or modified.
    window->noteRecord.fillQuietly([&] { window->note->setText(u"looked up"_s); });
    QVERIFY(!window->noteRecord.isModified());
    // Makes the record modified before the second refill. The first refill had to leave a clean
    // record clean; this one must not clear an edit that is waiting to be saved.
    window->note->setText(u"typed"_s);
    window->noteRecord.fillQuietly([&] {
        // Inside a lambda a failed check returns from the lambda only, but the test is still
        // reported as failed. isShowing() is true during the refill and false again after it.
        QVERIFY(window->isShowing());
        window->note->setText(u"looked up"_s);
    });
    QVERIFY(window->noteRecord.isModified());
    QVERIFY(!window->isShowing());
}

void tst_PatientWindow::recordReadWithChangesToSave()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openTwoRecords(test.db());
    // Set after loading, so the window opens clean and only the show run by Undo reports changes
    // of its own.
    window->readWithChanges = true;
    window->note->setText(u"typed"_s);
    window->toolBarButton(ToolBarButton::Undo)->click();
    // Shown again with changes of the reading's own: modified, not clean,
    // and the other record stays clean.
    QCOMPARE(window->note->text(), u"first visit"_s);
    QVERIFY(window->noteRecord.isModified());
    QVERIFY(!window->record().isModified());
    QVERIFY(window->toolBarButton(ToolBarButton::Save)->isEnabled());
    QVERIFY(window->Update());
    // The typed text is gone and the text shown by Undo is stored, because the reading marked it
    // as something to save.
    QCOMPARE(storedNotes(test.db()), QStringList { u"first visit"_s });
    QVERIFY(!window->isDirty());
    // A show whose reading changed nothing leaves the record clean again.
    window->readWithChanges = false;
    window->note->setText(u"typed"_s);
    window->toolBarButton(ToolBarButton::Undo)->click();
    QVERIFY(!window->isDirty());
}

void tst_PatientWindow::buttonsFollowAnyRecord()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openTwoRecords(test.db());
    QAbstractButton *save = window->toolBarButton(ToolBarButton::Save);
    QAbstractButton *undo = window->toolBarButton(ToolBarButton::Undo);
    QVERIFY(!save->isEnabled());
    window->note->setText(u"second visit"_s);
    QVERIFY(save->isEnabled());
    QVERIFY(undo->isEnabled());
    window->complaint->setText(u"low back"_s);
    // Clears only the note. The buttons must look at all records here: with the complaint still
    // edited they stay enabled, and they go off once that record is clean too.
    window->noteRecord.setModified(false);
    QVERIFY2(save->isEnabled(), "the first record is still modified");
    window->record().setModified(false);
    QVERIFY(!save->isEnabled());
    QVERIFY(!undo->isEnabled());
}

void tst_PatientWindow::recordKeptForItsQuestionBeforeANote()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openTwoRecords(test.db());
    // Takes the note out of the silent save that saveBeforeNote() does, so it is asked about
    // instead. The history record keeps the default and is saved without a question.
    window->noteRecord.setSavedBeforeNote(false);
    window->complaint->setText(u"low back"_s);
    window->note->setText(u"second visit"_s);
    test.boxes().answer(MsgBoxAnswer::No);
    // Succeeds although the answer was No: a dropped edit is settled, and nothing is left that
    // would hold up what comes next.
    QVERIFY(window->saveBeforeNote());
    // The first is saved without a word; the second is asked about, and No drops it.
    QCOMPARE(test.boxes().shown().size(), 1);
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:low back><2:0>"_s });
    QVERIFY(storedNotes(test.db()).isEmpty());
    QVERIFY(!window->isDirty());
}

void tst_PatientWindow::recordSavedByItsOwnCommandFirst()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The note stands before the default record and has a Save of its own.
    auto window = openTwoRecords(test.db(), true);
    QCOMPARE(window->records(), (QList<EditedRecord *> { &window->noteRecord, &window->record() }));
    // Update now skips the note and still returns true, so a successful Update does not mean that
    // the window is clean.
    window->noteRecord.setSavedByUpdate(false);
    window->noteRecord.setCloseQuestion([] {
        return MsgBox(u"Save the note?"_s, MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question);
    });
    window->complaint->setText(u"low back"_s);
    window->note->setText(u"second visit"_s);

    // Update leaves the note to its own command.
    QVERIFY(window->Update());
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:low back><2:0>"_s });
    QVERIFY(storedNotes(test.db()).isEmpty());
    QVERIFY(window->noteRecord.isModified());
    QVERIFY(window->isDirty());

    // Closing asks about it first, and its Yes saves it.
    window->complaint->setText(u"neck"_s);
    // Update had left the history record clean, and the new text "neck" makes it ask again after
    // the note. Yes goes to the note and No to the history, so the stored row still reads "low
    // back" at the end.
    test.boxes().answer(MsgBoxAnswer::Yes);
    test.boxes().answer(MsgBoxAnswer::No);
    QVERIFY(window->closeWindow());
    QCOMPARE(test.boxes().shown().size(), 2);
    QCOMPARE(test.boxes().shown().at(0).prompt, u"Save the note?"_s);
    QCOMPARE(test.boxes().shown().at(1).prompt,
        u"Would you like to save your changes to History:  Ada Lovelace T-300?"_s);
    QCOMPARE(storedNotes(test.db()), QStringList { u"second visit"_s });
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:low back><2:0>"_s });
}

// The shows column is how often the save itself should show the record: once if stored values were
// kept during a save that succeeded, otherwise not at all. Showing after a failed save would
// overwrite edits that are still unsaved.
void tst_PatientWindow::aSaveThatKeptStoredValuesShowsTheRecord_data()
{
    QTest::addColumn<bool>("ownCommand"); // saved by runOwnSave, not save()
    QTest::addColumn<bool>("keptBefore"); // a merge told before the save began
    QTest::addColumn<bool>("kept"); // a merge in the save kept stored values
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("shows");
    QTest::newRow("save() that kept stored values: shown") << false << false << true << false << 1;
    QTest::newRow("own command that kept them: shown") << true << false << true << false << 1;
    QTest::newRow("kept nothing: not shown") << false << false << false << false << 0;
    QTest::newRow("kept, but the save failed: not shown, the edits stay")
        << false << false << true << true << 0;
    QTest::newRow("own command failed: not shown") << true << false << true << true << 0;
    QTest::newRow("a merge outside the save is not this save's")
        << false << true << false << false << 0;
}

// A save whose merge kept what another workstation stored meanwhile shows
// the record as stored once it went in: quietly (an edit the showing
// reports never counts), and only for the save it happened in.
void tst_PatientWindow::aSaveThatKeptStoredValuesShowsTheRecord()
{
    QFETCH(bool, ownCommand);
    QFETCH(bool, keptBefore);
    QFETCH(bool, kept);
    QFETCH(bool, fails);
    QFETCH(int, shows);
    // A record on its own, with plain functions as its steps, so the rule is tested without a
    // window or a database.
    EditedRecord record(u"sample"_s);
    int shown = 0;
    // As a record's own save does: stored, it is clean.
    const auto save = [&] {
        // The call is static and names no record, so it can only be matched to the save that is
        // running when it is made.
        if (kept)
            EditedRecord::noteKeptStored();
        if (!fails)
            record.setModified(false);
        return !fails;
    };
    // The show step marks the record as modified on purpose, as a control's change signal would.
    // The steps refer to local variables of this test, which live as long as the record is used.
    record.setSteps({ .show =
                          [&] {
                              ++shown;
                              record.markModified();
                          },
        .write = {},
        .commitPendingEdits = {},
        .save = save });
    // Stands for the first showing after a load. The counter is then set back to zero, so that it
    // holds only the shows caused by the save below.
    record.show();
    shown = 0;
    record.markModified();
    // Told outside any save: no save's to show.
    if (keptBefore)
        EditedRecord::noteKeptStored();

    // Both routes run the same function: save() takes it from the steps, runOwnSave() gets it as
    // an argument. They must treat kept values alike.
    const bool saved = ownCommand ? record.runOwnSave(save) : record.save();
    QCOMPARE(saved, !fails);
    QCOMPARE(shown, shows);
    // After a successful save that showed the record, clean means that the mark made by the show
    // step was ignored. After a failed save the edit made before it must still be there.
    QCOMPARE(record.isModified(), fails);
}

// The classes with Q_OBJECT are defined in this source file, so the code moc generates for them is
// included after them, at the end.
QTEST_MAIN(tst_PatientWindow)
#include "tst_patientwindow.moc"
