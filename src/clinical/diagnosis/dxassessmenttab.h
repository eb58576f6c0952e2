// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

class AssessmentEditor;
class DxToolPanel;
class PatientWindow;
class QBoxLayout;
class QWidget;

// The diagnosis window's Assessment tab: the assessment editor, which keeps
// the window's own record (asked about with "Would you like to save changes
// to Assessment?"), ready once its catalogues were read, and the window's
// tool panel while the tab is shown (New, Save, Delete and Undo of the
// assessment).
//
// The window opens on its sets: the editor is made, read and shown when the
// tab is first shown, or when something needs it before (a save of the
// record marked modified, a caller asking for the editor).
class DxAssessmentTab : public QObject
{
    Q_OBJECT

public:
    // `layout` is the tab's; the panel and the window outlive the tab.
    DxAssessmentTab(PatientWindow *window, QWidget *tab, QBoxLayout *layout, DxToolPanel *panel);
    ~DxAssessmentTab() override;

    // The editor, made (and once the window is loaded, read and shown) when
    // first asked for.
    AssessmentEditor *editor();
    bool isReady() const { return m_ready; }

    // At the window's load: the patient's open subjective window is saved
    // (the complaints beside the assessment are the saved ones), and an
    // editor made already reads its catalogues and the assessments again, a
    // failure reported with the window's load message for the assessment and
    // the tab then not ready. Whether the tab may be shown.
    bool open();
    // Makes, reads and shows the editor when it is not made yet, keeping the
    // record's unsaved flag. Whether the tab is ready.
    bool prepare();
    // The window's record steps. Writing an assessment marked modified
    // before the tab was shown makes the editor first.
    void show();
    void write();
    void commitPendingEdits();

    // A button of the window's panel (frmPatDX::Button) pressed while the tab
    // is shown; false for one the tab leaves to the sets.
    bool press(int button);
    // Saves the assessment through the window's Update.
    void save();
    void showButtons();
    // Whether the tab may be left: unsaved edits are asked about, saved on
    // Yes, dropped otherwise.
    bool mayLeave();

    static const QString Question;

private:
    void make();
    bool openEditor();
    void edited();

    PatientWindow *m_window; // not owned
    QWidget *m_tab; // not owned: the page the editor goes on
    QBoxLayout *m_layout; // not owned
    DxToolPanel *m_panel; // not owned
    AssessmentEditor *m_editor = nullptr; // child of the tab, once made
    bool m_ready = false;
};
