// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsdirty.h"
#include "controls/editedrecord.h"
#include "patient/patientwindowkind.h"
#include "patient/recordbindings.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QTimer;
class SpinologError;

// The open patient a window belongs to, as the dispatch finds it.
struct PatientBinding
{
    int index = -1; // in the open-patient table
    QString chart;
    QString fullName;
};

// The frame every patient window stands on: a child window of the main
// window that belongs to one open patient.
//
// - Loading binds it to its patient (chart and table index), captions it
//   "<design caption>:  <full name> <chart>", reads its records and shows
//   them. A failed load is reported in the kind's error style and, where the
//   kind says so, closes the window at its next activation.
// - The window edits one or more records (EditedRecord). Each owns its
//   unsaved-changes state, its show/save steps and its closing question; the
//   frame asks them in turn. A window of one record overrides readData(),
//   showRecord() and writeRecord(), which are the steps of its default
//   record(); a window of several adds the others with addRecord(). The
//   Save and Undo buttons follow whether any record is modified.
// - Update() saves every modified record in turn, each in one transaction
//   (a record saved only by a command of its own is left to it), and
//   reports a failure. The caller sees the result; a failed save leaves
//   that record modified and the window open (the records before it stay
//   saved).
// - Closing asks each modified record's question in turn ("Would you like to
//   save your changes to <caption>?" by default); a Yes whose save fails, or
//   a Cancel, keeps the window open.
// - Before Update(), the save before a note, Ctrl+S and the closing
//   questions, the control holding the focus takes what was typed into it
//   (a date typed and not yet taken: FieldRefusal::TypedEntry). A text it
//   refuses is reported with its own message; nothing is saved, the window
//   stays open and the text keeps the focus.
//
// A window kind derives from it, lays its form out in content() (a Designer
// form: ui->setupUi(content())), declares its record bindings and its
// records. Everything else comes from its PatientWindowKind.
class PatientWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PatientWindow(PatientWindowKind kind, QWidget *parent = nullptr);
    ~PatientWindow() override;

    const PatientWindowKind &kind() const { return m_kind; }
    // The key of the window's tag: the kind's key, unless the window was
    // opened under another ("NP" for the New Patient window).
    QString key() const { return m_tagKey; }
    void setTagKey(const QString &key) { m_tagKey = key; }
    QString chart() const { return m_chart; }
    QString tag() const { return m_chart + m_tagKey; }
    // The patient's index in the open-patient table, renewed on activation.
    int patientIndex() const { return m_patientIndex; }
    void setPatientIndex(int index) { m_patientIndex = index; }

    // Binds the window to its patient and loads its record.
    void load(const PatientBinding &patient);
    bool isLoaded() const { return m_loaded; }
    // Set when loading or reading failed: the next activation closes the window.
    bool isClosePending() const { return m_closePending; }

    // The window became the active one. A window whose load failed closes
    // itself (later, from the event loop) and answers false; otherwise true,
    // and the caller renews its patient's index (and makes that patient
    // current unless the kind keeps the current patient), then calls
    // activated().
    bool activate();
    // The window was activated and its patient index renewed.
    virtual void activated() { }

    // Saves every modified record in turn (but those not saved by Update).
    // False when a save failed (it has been reported; that record stays
    // modified).
    bool Update();
    // Before a SOAP note: saves the modified records that are saved without
    // a question and asks the others' closing questions. False when a save
    // failed or the user cancelled.
    bool saveBeforeNote();

    // Reads every record again and shows it (another workstation's version
    // of a record whose save was refused); the edits are dropped.
    void refresh();
    // Whether a record's last save was refused for a change elsewhere.
    bool hasStaleRecord() const;

    // Whether the window keeps a record of its own (stand-ins keep none).
    virtual bool hasRecord() const { return true; }

    // The window's first record, whose steps are readData/showRecord/writeRecord.
    EditedRecord &record() { return m_record; }
    // Every record of the window, the default one first.
    const QList<EditedRecord *> &records() const { return m_records; }
    // Adds a record the window owns (a member, or a child object); it is
    // shown, saved and asked about after those added before it, or just
    // before `before` when given (a record the window holds already, the
    // default one say).
    void addRecord(EditedRecord &record, const EditedRecord *before = nullptr);

    // The default record's tracker.
    clsDirty &dirty() { return m_record.dirty(); }
    // Whether any record holds unsaved changes.
    bool isDirty() const;
    // Whether a record is being shown: edits reported now never count.
    bool isShowing() const;
    RecordBindings &bindings() { return m_bindings; }
    // The tool-bar buttons whose enabled state follows the unsaved changes
    // (Save and Undo unless the window says otherwise).
    void setButtonsFollowingChanges(const QList<ToolBarButton> &buttons);

    // Where the window's own controls go.
    QWidget *content() const { return m_content; }
    QAbstractButton *toolBarButton(ToolBarButton button) const;

    // Closes the window (its frame in the main window, when it has one);
    // false when it stayed open.
    bool closeWindow();

public Q_SLOTS:
    // An edit of the default record (ignored while it is shown).
    void markModified();

Q_SIGNALS:
    void saved();

protected:
    // The window's own steps, each free to throw SpinologError.
    // Opens the window's records.
    virtual void readData() { }
    // Shows the current record; the bound controls have been cleared.
    virtual void showRecord() { }
    // Writes the record; runs inside the save's transaction.
    virtual void writeRecord() { }
    // Commits the pending cell edits of the window's grids and check lists.
    virtual void commitPendingEdits() { }
    // A tool-bar button beyond Save and Undo was pressed.
    virtual void toolBarCommand(ToolBarButton button) { Q_UNUSED(button) }

    // Shows every record in turn (the default one clears every bound
    // control first) and leaves them clean.
    void Display();
    // Reports a failure of one of the window's procedures in its kind's style.
    void reportFailure(
        const QString &procedure, const QString &message, const SpinologError &error);

    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolBar(QWidget *strip);
    void toolBarPressed(ToolBarButton button);
    void followChanges();
    bool queryClose();
    // Saves or asks about each modified record in turn, as `turn` says
    // (saveModifiedRecords), with the window's default question.
    bool saveInTurn(const std::function<RecordTurn(const EditedRecord &)> &turn);

    PatientWindowKind m_kind;
    QString m_tagKey;
    QString m_chart;
    int m_patientIndex = -1;
    bool m_loaded = false;
    bool m_closePending = false;
    RecordBindings m_bindings;
    EditedRecord m_record;
    QList<EditedRecord *> m_records; // not owned
    bool m_recordWritten = false; // a record was written since the last save began
    QList<ToolBarButton> m_followingButtons { ToolBarButton::Save, ToolBarButton::Undo };
    QWidget *m_content = nullptr; // child
    QMap<ToolBarButton, QAbstractButton *> m_toolBar; // children
    QTimer *m_saveTimer = nullptr; // child, one-shot
};
