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
class DxAssessmentTab : public QObject
{
    Q_OBJECT

public:
    // `layout` is the tab's; the panel and the window outlive the tab.
    DxAssessmentTab(PatientWindow *window, QWidget *tab, QBoxLayout *layout, DxToolPanel *panel);
    ~DxAssessmentTab() override;

    AssessmentEditor *editor() const { return m_editor; }
    bool isReady() const { return m_ready; }

    // Reads the editor's catalogues and the assessments; a failure is
    // reported with the window's load message for the assessment, and the
    // tab is then not ready. Whether it is ready.
    bool open();
    // The window's record steps, while the tab is ready.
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
    void edited();

    PatientWindow *m_window; // not owned
    DxToolPanel *m_panel; // not owned
    AssessmentEditor *m_editor = nullptr; // child of the tab
    bool m_ready = false;
};
