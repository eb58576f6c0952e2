// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsdirty.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class SpinologError;
namespace Db {
class RowVersion;
}

// One record a patient window edits: a visit record, a diagnosis set, its
// assessment, a page of the note window, a policy. The record, not the
// window, owns the unsaved-changes state, the way it is shown and saved, and
// its closing question; the window holds one or more and asks each in turn
// (PatientWindow).
//
// - show() fills the window's controls with the loading guard on: edits
//   reported while it runs never count, and the record is clean afterwards.
//   Controls the window refills at other times (a look-up, a recalculation)
//   go through fillQuietly() instead of a guard of the window's own.
// - save() first has the control holding the focus in the record's window
//   take what was typed into it (a date typed and not yet taken); a text
//   the control refuses (a day that cannot be) is reported with its own
//   message and nothing is saved. It then commits pending cell edits, and
//   when the record is modified writes it in one workspace transaction. A
//   failure is reported through the window's failure reporter; the record
//   stays modified and save() answers false.
// - askToSave() puts the record's closing question.
// - A record another workstation saved since it was shown is never written
//   over. The record declares how (changeCheck()): a record that is one
//   unit (a visit record's data string) keeps its stored version
//   (setStoredVersion) and is refused whole when the version moved on; a
//   record of table rows merges column by column (setMergesColumns,
//   RowMerge) and is refused only where both changed one column. Either
//   refusal says "<what> was changed on another workstation since you
//   opened it.", the edits stay, and refresh() shows the other
//   workstation's version.
class EditedRecord : public QObject
{
    Q_OBJECT

public:
    // The record's steps, each free to throw SpinologError.
    struct Steps
    {
        std::function<void()> show; // fills the controls from the record
        std::function<void()> write; // writes the record, inside the save's transaction
        std::function<void()> commitPendingEdits; // the grids' unfinished cell edits
        // A record that saves itself (its own transaction, checks and
        // messages) answers success here instead of giving a write step.
        std::function<bool()> save;
    };

    // The closing question. Answers are MsgBoxAnswer values: Yes saves the
    // record, No drops its edits, Cancel keeps the window open; any other
    // answer (MsgBoxAnswer::Dismissed: a Yes/No box closed by Esc or its
    // close box) counts as Cancel: the user stays and loses nothing.
    using Question = std::function<int()>;

    explicit EditedRecord(QString name, QObject *parent = nullptr);
    ~EditedRecord() override;

    // What the record is, for logs and tests ("set", "assessment").
    QString name() const { return m_name; }
    void setSteps(Steps steps) { m_steps = std::move(steps); }
    // A choice that a dialog applies and nothing stores (the columns of a
    // column chooser, the ticks of a check list): `apply` takes it, as the
    // dialog's own Apply or OK `button` does, which follows the changes; a
    // Yes to the leave question applies it too.
    void setAppliedBy(QObject *button, std::function<void()> apply);
    // The window whose controls show the record: a save asks the control
    // holding the focus there to take what was typed. By default the
    // nearest widget among the record's parents; without one, the control
    // holding the application's focus is asked.
    void setEditor(QWidget *editor) { m_editor = editor; }
    QWidget *editor() const;
    // Has the control holding the focus in the editor take what was typed
    // into it; false when it refused the text (reported by the control).
    bool takeTypedEntry() const;

    bool isModified() const { return m_dirty.Dirty(); }
    void setModified(bool modified) { m_dirty.setDirty(modified); }
    // Whether the record is being shown (or filled quietly) right now.
    bool isShowing() const { return m_showing > 0; }
    // The record's tracker, for its QuerySaveChanges and the named
    // procedures that expect one.
    clsDirty &dirty() { return m_dirty; }

    // Shows the record; it is clean afterwards, unless its show step said
    // that what it read already holds changes to save.
    void show();
    // From the show step: the record as read already holds changes to save
    // (values the reading changed, such as statuses carried over from the
    // last visit); it is modified once shown rather than clean.
    void markShownModified();
    // Runs `fill` with the loading guard on; the modified state stays as it was.
    void fillQuietly(const std::function<void()> &fill);
    // Saves the record when it is modified; false when the save failed.
    bool save();
    // Shows the record as it was read: the edits are dropped.
    void undo() { show(); }

    // The question asked before the window closes; by default the tracker's
    // "Would you like to save your changes to <caption>?".
    void setCloseQuestion(Question question) { m_question = std::move(question); }
    bool asksItsOwnQuestion() const { return bool(m_question); }
    int askToSave(const QString &defaultPrompt);
    // The question before the user leaves the record (closes its window,
    // shows another record in its place): true when the record is not
    // modified, or was saved (Yes) or its edits dropped (No); false on
    // Cancel, on a box closed unanswered, when the save failed, and when the
    // control holding the focus refused what was typed: the user stays with
    // the edits.
    // A place that leaves the record with a question of its own (another
    // tab, another note chosen) gives it as `question`; a record Dropped
    // there is shown again by the caller when it stays on screen.
    bool mayLeave(const QString &defaultPrompt = QString()) { return leave(defaultPrompt) != Stay; }
    bool mayLeave(const Question &question) { return leave(question) != Stay; }
    // What the leave question came to.
    enum LeaveResult { NotModified, Saved, Dropped, Stay };
    LeaveResult leave(const QString &defaultPrompt = QString());
    LeaveResult leave(const Question &question);
    // A Yes whose save succeeded answers for the records after it as well:
    // those that are modified are saved without a question.
    bool savesFollowingWhenSaved() const { return m_savesFollowing; }
    void setSavesFollowingWhenSaved(bool saves) { m_savesFollowing = saves; }
    // Saved without a question before a SOAP note is generated; when false
    // the record's closing question is put instead.
    bool savedBeforeNote() const { return m_savedBeforeNote; }
    void setSavedBeforeNote(bool saved) { m_savedBeforeNote = saved; }
    // Saved by the window's Update(). When false the record is saved only by
    // a command of its own window (its own Save button) and when its closing
    // question is answered Yes; Update() leaves it as it is.
    bool savedByUpdate() const { return m_savedByUpdate; }
    void setSavedByUpdate(bool saved) { m_savedByUpdate = saved; }

    // How the record keeps another workstation's save from being written
    // over; a record is one or the other.
    enum class ChangeCheck {
        None, // nothing is compared: a record no other workstation writes
        StoredVersion, // one unit, refused whole when its stored version moved on
        ColumnMerge, // table rows merged column by column (RowMerge)
    };
    ChangeCheck changeCheck() const;
    // Declares that the record's write merges its rows through RowMerge:
    // no stored version is compared then, whoever gave one.
    void setMergesColumns() { m_mergesColumns = true; }
    // From a merge inside the save running now (RowMerge, TaggedMerge): it
    // kept what another workstation stored since the record was shown.
    // Once that save has committed, the record shows what is stored, quietly
    // (it stays clean), so that the window shows neither its own stale
    // values nor anything the next save would take as the user's. Nothing
    // outside a save of a record.
    static void noteKeptStored();
    // How the record shows what is stored after such a save; by default its
    // show step again. Runs with the loading guard on.
    void setShowStored(std::function<void()> show) { m_showStored = std::move(show); }
    // A save of the record by a command of its own window that does not go
    // through save() (its own Save button): `save` runs as save() runs its
    // save step, and what its merges kept of another workstation's values
    // is shown as after save(). Answers what `save` answered.
    bool runOwnSave(const std::function<bool()> &save);

    // Optimistic saving, as a whole record. `read` answers the record's stored version as it
    // is now: its row's key and data, or an invalid QVariant when nothing is
    // stored yet. The window's read remembers the version it showed
    // (rememberStoredVersion), from the same row it read, so that nothing
    // written in between goes unseen.
    void setStoredVersion(std::function<QVariant()> read) { m_readVersion = std::move(read); }
    void rememberStoredVersion(const QVariant &version);
    // A table row's version as a stored version: the data layer's token
    // (Recordset::rowVersion()), invalid where there is no row.
    static QVariant storedVersionOf(const Db::RowVersion &version);
    // The key every save of the record locks before it compares (the
    // patient's), so that two saves cannot both compare and then write.
    void setLockKey(const QString &key) { m_lockKey = key; }
    QString lockKey() const { return m_lockKey; }
    // What the refusal calls the record ("The General record").
    void setWhat(const QString &what) { m_what = what; }
    QString what() const { return m_what; }
    // What the refusal tells the user to do next, where the window has no
    // Undo that shows the other workstation's version.
    void setChangedElsewhereAdvice(const QString &advice) { m_changedElsewhereAdvice = advice; }
    // The refusal's text for this record.
    QString changedElsewhereMessage() const;
    // The refusal when the record's row was deleted on another workstation
    // since it was shown.
    QString deletedElsewhereMessage() const;
    // A save refused because the patient the window was opened for was
    // deleted on another workstation: nothing of the patient is written.
    static SpinologError patientDeleted();
    // The one refusal: "<what> was changed on another workstation since you
    // opened it.", then what came of the user's action (`outcome`). For a
    // place that saves no EditedRecord (a property dialog, a deletion).
    static QString changedElsewhereText(const QString &what, const QString &outcome);
    // Throws the refusal when the stored record is no longer the one shown.
    void checkStoredVersion() const;
    // The last save was refused for a change made on another workstation:
    // the window's Undo reads the record again instead of showing it as read.
    bool isStale() const { return m_stale; }
    // How the window reads its records again (readData and show).
    void setRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }
    // Reads the record again and shows it: the other workstation's version;
    // the edits are dropped.
    void refresh();

    // How a failed save is reported: the window's style and message.
    // Reports a failed save as save() does: a change made on another
    // workstation with the refusal's text (the record is then stale), any
    // other failure through the failure reporter. For a record whose own
    // save command runs outside save().
    void reportSaveFailure(const SpinologError &error);
    using FailureReporter = std::function<void(const SpinologError &error)>;
    void setFailureReporter(FailureReporter report) { m_report = std::move(report); }

public Q_SLOTS:
    // An edit of the record; ignored while it is shown.
    void markModified();

Q_SIGNALS:
    void modifiedChanged(bool modified);
    void saved();

private:
    class ShowingScope;

    class SavingScope;

    // Whether the save compares the stored version it remembered.
    bool comparesStoredVersion() const;
    // After a save that committed: the record as stored, where a merge in it
    // kept another workstation's values.
    void showStoredWhenKept();

    QString m_name;
    Steps m_steps;
    QPointer<QWidget> m_editor;
    clsDirty m_dirty;
    int m_showing = 0;
    bool m_shownModified = false; // set by the show step running now
    Question m_question;
    bool m_savesFollowing = false;
    bool m_savedBeforeNote = true;
    bool m_savedByUpdate = true;
    FailureReporter m_report;
    bool m_mergesColumns = false;
    std::function<QVariant()> m_readVersion;
    QVariant m_shownVersion;
    bool m_versionRemembered = false;
    QString m_lockKey;
    QString m_what;
    QString m_changedElsewhereAdvice;
    bool m_stale = false;
    std::function<void()> m_refresh;
    std::function<void()> m_showStored;
    bool m_keptStored = false; // the save running kept another workstation's values
};

// What saveModifiedRecords does with one modified record: save it without a
// question, put its leave question, or leave it as it is.
enum class RecordTurn { Saved, Asked, Left };

// The questions before leaving several records (a window that closes, the
// save before a note): each modified record in turn is saved or asked its
// question (mayLeave(), with `defaultPrompt` for a record without its own),
// as `turn` says; by default each is asked. Stops at the first Cancel,
// unanswered box or failed save and answers false; after a Yes to a record
// that saves the following ones, the modified records after it are saved
// without a question.
bool saveModifiedRecords(const QList<EditedRecord *> &records, const QString &defaultPrompt,
    const std::function<RecordTurn(const EditedRecord &)> &turn = {});
