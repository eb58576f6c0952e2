// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsdirty.h"
#include "patient/patientwindowkind.h"
#include "patient/recordbindings.h"

#include <QMap>
#include <QString>
#include <QWidget>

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
//   "<design caption>:  <full name> <chart>", sets up its dirty tracker and
//   reads and shows its record. A failed load is reported in the kind's
//   error style and, where the kind says so, closes the window at its next
//   activation.
// - One clsDirty tracks unsaved edits; it ignores the changes the window
//   makes while it shows a record. The Save and Undo buttons of the tool bar
//   follow it.
// - Update() saves: it commits pending grid edits, writes the record only
//   when the window is dirty, in one transaction, and reports a failure. The
//   caller sees the result; a failed save leaves the window open and dirty.
// - Closing asks "Would you like to save your changes to <caption>?" when
//   the window is dirty; a Yes whose save fails keeps the window open.
//
// A window kind derives from it, lays its form out in content() (a Designer
// form: ui->setupUi(content())), declares its record bindings and overrides
// readData(), showRecord() and writeRecord(). Everything else comes from its
// PatientWindowKind.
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
    // and the caller makes the window's patient current.
    bool activate();

    // Saves the record when the window is dirty. False when the save failed
    // (it has been reported; the window stays dirty).
    bool Update();

    // Whether the window keeps a record of its own (stand-ins keep none).
    virtual bool hasRecord() const { return true; }

    clsDirty &dirty() { return m_dirty; }
    bool isDirty() const { return m_dirty.Dirty(); }
    RecordBindings &bindings() { return m_bindings; }

    // Where the window's own controls go.
    QWidget *content() const { return m_content; }
    QAbstractButton *toolBarButton(ToolBarButton button) const;

    // Closes the window (its frame in the main window, when it has one);
    // false when it stayed open.
    bool closeWindow();

public Q_SLOTS:
    // An edit: the window holds unsaved changes (ignored while it shows a record).
    void markDirty();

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
    // CloseQuestion::OwnQuestions: whether the window may close.
    virtual bool closeRequested() { return true; }

    // Clears every bound control, shows the current record and leaves the
    // window clean.
    void Display();
    // Reports a failure of one of the window's procedures in its kind's style.
    void reportFailure(
        const QString &procedure, const QString &message, const SpinologError &error);

    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolBar(QWidget *strip);
    void toolBarPressed(ToolBarButton button);
    bool queryClose();

    PatientWindowKind m_kind;
    QString m_tagKey;
    QString m_chart;
    int m_patientIndex = -1;
    bool m_loaded = false;
    bool m_closePending = false;
    clsDirty m_dirty;
    RecordBindings m_bindings;
    QWidget *m_content = nullptr; // child
    QMap<ToolBarButton, QAbstractButton *> m_toolBar; // children
    QTimer *m_saveTimer = nullptr; // child, one-shot
};
