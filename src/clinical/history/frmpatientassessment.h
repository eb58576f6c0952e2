// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindow.h"

class AssessmentEditor;

// The assessment window: the assessment editor with the frame's tool bar
// (Save, Undo, New and Delete). Delete is enabled while a stored record is
// shown.
class frmPatientAssessment : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientAssessment(const PatientWindowKind &kind);
    ~frmPatientAssessment() override;

    AssessmentEditor *editor() const { return m_editor; }

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;
    void toolBarCommand(ToolBarButton button) override;

private:
    void enableDelete();

    AssessmentEditor *m_editor = nullptr; // child
};
