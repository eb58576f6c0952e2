// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxassessmenttab.h"

#include "clinical/diagnosis/dxtoolpanel.h"
#include "clinical/diagnosis/frmpatdx.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "patient/assessmenteditor.h"

#include <QBoxLayout>
#include <QCoreApplication>

using namespace Qt::StringLiterals;

const QString DxAssessmentTab::Question = u"Would you like to save changes to Assessment?"_s;

DxAssessmentTab::DxAssessmentTab(
    PatientWindow *window, QWidget *tab, QBoxLayout *layout, DxToolPanel *panel)
    : QObject(window)
    , m_window(window)
    , m_tab(tab)
    , m_layout(layout)
    , m_panel(panel)
{ }

DxAssessmentTab::~DxAssessmentTab() = default;

void DxAssessmentTab::make()
{
    m_editor = new AssessmentEditor(m_window,
        { .progressList = true, .individualAssessment = false, .savesOpenSubjective = false },
        m_tab);
    m_layout->addWidget(m_editor);
    connect(m_editor, &AssessmentEditor::edited, this, &DxAssessmentTab::edited);
    connect(m_editor, &AssessmentEditor::entryChanged, this, &DxAssessmentTab::showButtons);
}

AssessmentEditor *DxAssessmentTab::editor()
{
    prepare();
    return m_editor;
}

bool DxAssessmentTab::open()
{
    AssessmentEditor::saveOpenSubjective(*m_window);
    return !m_editor || openEditor();
}

bool DxAssessmentTab::openEditor()
{
    ErrorTrap trap(m_window->objectName(), u"Form_Load"_s);
    trap.setMessage(u"Unable to load assessment window."_s);
    m_ready = trap.run(1, [this] { m_editor->open(); }) && !trap.failed();
    return m_ready;
}

bool DxAssessmentTab::prepare()
{
    if (m_editor)
        return m_ready;
    make();
    // Before the load there is no patient to read: the load reads it.
    if (!m_window->isLoaded())
        return false;
    // Shown as the load would have shown it: edits marked meanwhile stay
    // marked, and are written as the entry shown.
    if (openEditor())
        m_editor->fillEntry();
    return m_ready;
}

void DxAssessmentTab::show()
{
    if (m_ready)
        m_editor->showEntry();
}

void DxAssessmentTab::write()
{
    if (prepare())
        m_editor->write();
}

void DxAssessmentTab::commitPendingEdits()
{
    if (!m_editor && m_window->record().isModified())
        prepare();
    if (m_ready)
        m_editor->commitPendingEdits();
}

bool DxAssessmentTab::press(int button)
{
    switch (button) {
    case frmPatDX::NewSet:
        m_editor->newRecord();
        return true;
    case frmPatDX::SaveSet:
        save();
        return true;
    case frmPatDX::DeleteSet:
        m_editor->DeleteAssessment();
        return true;
    case frmPatDX::UndoSet:
        m_editor->Display();
        return true;
    default:
        return false;
    }
}

void DxAssessmentTab::save()
{
    // The frame's Update saves the assessment alone.
    if (!m_window->Update())
        return;
    QCoreApplication::processEvents();
    showButtons();
}

void DxAssessmentTab::edited()
{
    m_window->markModified();
    showButtons();
}

void DxAssessmentTab::showButtons()
{
    m_panel->showAssessmentState(
        m_ready, m_window->record().isModified(), m_ready && m_editor->showsStored());
}

bool DxAssessmentTab::mayLeave()
{
    if (!m_ready)
        return true;
    const EditedRecord::LeaveResult left
        = m_window->record().leave([this] { return m_window->dirty().QuerySaveChanges(Question); });
    if (left == EditedRecord::Stay)
        return false;
    if (left != EditedRecord::Saved) {
        // Unsaved edits are dropped: the stored assessment is shown again.
        m_editor->Display();
        QCoreApplication::processEvents();
    }
    return true;
}
