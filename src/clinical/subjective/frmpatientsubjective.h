// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clsarsuperset.h"
#include "clscomplaint.h"
#include "clscomplaintfinding.h"
#include "complaintlist.h"
#include "detailseteditor.h"
#include "findingeditor.h"
#include "subjectiverecordrow.h"

#include "patient/patientwindow.h"

#include <QVariant>

#include <functional>
#include <memory>

namespace Ui {
class frmPatientSubjective;
}

// The subjective-complaints window of one open patient: the patient's
// current complaints (the newest "PC" visit record), a body view whose
// regions offer complaints to add, and one complaint at a time open for its
// findings. The whole record is saved without a question when the window
// closes; the first save of each opening appends a new record, later saves
// rewrite it.
//
// The window edits two records: the subjective record (the default record)
// and the open complaint, which is committed into the subjective record
// rather than saved on its own. Saving the subjective record commits the
// open complaint first when it has changes; the frame's Save and Undo
// follow the subjective record, "Commit changes to current complaint" the
// open complaint.
class frmPatientSubjective : public PatientWindow
{
    Q_OBJECT

public:
    static constexpr int MaxComplaints = 15;
    static constexpr int PSINC = 2;
    static constexpr int BODYVIEW = 3;

    explicit frmPatientSubjective(const PatientWindowKind &kind);
    ~frmPatientSubjective() override;

    // Loads a detail set into the palette for editing and returns it.
    QString SetDetailSet(const QString &description, const QString &adjectives, const QString &set);

    // What the window holds, for the windows that read the complaints.
    QList<clsComplaintFinding> complaintFindings() const;
    bool recordFound() const { return m_stored.found(); }
    int viewMode() const { return m_ViewMode; }

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;

private:
    using FindingPtr = ComplaintList::FindingPtr;

    // The window.
    void setUpControls();
    void SetView(int view);
    void connectControls();
    void showStatusMessage();

    // Complaint editing.
    void NewComplaint(const QString &code);
    void EditComplaint(int row);
    void DisplayComplaint();
    bool UpdateComplaint();
    void readDefinition(const QString &code);
    // Asks to save the open complaint's changes; drops a new complaint that
    // is not saved. The open complaint is clean afterwards.
    void settleOpenComplaint();
    void dropOpenComplaint();

    // The complaint grid and commands.
    void DeleteComplaint();
    void complaintGridClicked(int row);
    void complaintTreeActivated();
    void complaintButton(int index);

    // Detail sets.
    void EditDetailSet();
    void DeleteDetailSet();
    void commitPalette();
    void EnableDetailSetEditing(bool on);

    // Body view.
    void ShowBodyView(int index);
    void AddBodyRegion(const QString &code);
    void bodyViewClicked();

    std::unique_ptr<Ui::frmPatientSubjective> ui;
    // The open complaint: edits of its controls count from its showing
    // until it is committed, dropped or another complaint is opened.
    EditedRecord m_complaint;
    SubjectiveRecordRow m_stored;
    ComplaintList m_list;
    FindingEditor m_finding;
    DetailSetEditor m_sets;

    QString m_Sex;
    clsComplaint m_Complaint;
    FindingPtr m_CurrentFinding;
    int m_CurrentRow = -1;
    int m_ViewMode = 1;
    QString m_SelectedCode;
    clsARSuperSet m_SuperSet;
    // The last write saved statuses as "Unchanged": the user is told once
    // the save is over.
    bool m_statusesUnchanged = false;
};
