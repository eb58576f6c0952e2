// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientassessment.h"

#include "patient/assessmenteditor.h"

#include <QAbstractButton>
#include <QVBoxLayout>

frmPatientAssessment::frmPatientAssessment(const PatientWindowKind &kind)
    : PatientWindow(kind)
{
    auto *layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    m_editor = new AssessmentEditor(this, AssessmentEditor::Options(), content());
    layout->addWidget(m_editor);
    setFocusProxy(m_editor);
    connect(m_editor, &AssessmentEditor::edited, this, &PatientWindow::markModified);
    connect(m_editor, &AssessmentEditor::entryChanged, this, &frmPatientAssessment::enableDelete);
    resize(1000, 640);
}

frmPatientAssessment::~frmPatientAssessment() = default;

void frmPatientAssessment::readData()
{
    m_editor->open();
}

void frmPatientAssessment::showRecord()
{
    m_editor->showEntry();
    enableDelete();
}

void frmPatientAssessment::enableDelete()
{
    if (QAbstractButton *remove = toolBarButton(ToolBarButton::Delete))
        remove->setEnabled(m_editor->showsStored());
}

void frmPatientAssessment::commitPendingEdits()
{
    m_editor->commitPendingEdits();
}

void frmPatientAssessment::writeRecord()
{
    m_editor->write();
}

void frmPatientAssessment::toolBarCommand(ToolBarButton button)
{
    if (button == ToolBarButton::New) {
        // New asks the tracker's own question, not the closing one.
        if (record().leave([this] { return dirty().QuerySaveChanges(); }) == EditedRecord::Stay)
            return;
        m_editor->newRecord();
    } else if (button == ToolBarButton::Delete)
        m_editor->DeleteAssessment();
}
