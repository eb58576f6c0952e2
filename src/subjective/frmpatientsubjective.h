// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clsarsuperset.h"
#include "clscomplaint.h"
#include "clscomplaintfinding.h"
#include "findingcontrols.h"

#include "controls/clsdirty.h"
#include "patient/patientwindow.h"
#include "platform/db/dbtypes.h"

#include <QDateTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class frmPatientSubjective;
}
class FlexGrid;
class QSlider;

// The per-user options the window reads when it loads, by option index.
using SubjectiveOptionReader = std::function<QVariant(int index)>;

// The subjective-complaints window of one open patient: the patient's
// current complaints (the newest "PC" visit record), a body view whose
// regions offer complaints to add, and one complaint at a time open for its
// findings. The whole record is saved without a question when the window
// closes; the first save of each opening appends a new record, later saves
// rewrite it.
class frmPatientSubjective : public PatientWindow
{
    Q_OBJECT

public:
    static constexpr int MaxComplaints = 15;
    static constexpr int PSINC = 2;
    static constexpr int BODYVIEW = 3;

    frmPatientSubjective(const PatientWindowKind &kind, SubjectiveOptionReader options);
    ~frmPatientSubjective() override;

    // Loads a detail set into the palette for editing and returns it.
    QString SetDetailSet(const QString &description, const QString &adjectives,
        const QString &set);

    // What the window holds, for the windows that read the complaints.
    QList<clsComplaintFinding> complaintFindings() const;
    bool recordFound() const { return m_RecordFound; }
    int viewMode() const { return m_ViewMode; }

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;

private:
    using FindingPtr = std::shared_ptr<clsComplaintFinding>;

    // The window.
    void setUpControls();
    void SetView(int view);
    void connectControls();
    void reportTrapped(const QString &procedure, const SpinologError &error, bool dialog);
    template<typename Body> void trapped(const char *procedure, bool dialog, Body body);

    // The record.
    void readRecord();
    QString userName() const;
    void showStatusMessage();

    // Complaint editing.
    void NewComplaint(const QString &code);
    void DisplayComplaint();
    bool UpdateComplaint();
    void InitExistingComplaintGrid();
    FindingPtr GetComplaintFinding(const QString &code) const;
    // Asks to save the open complaint's changes; drops a new complaint that
    // is not saved. Clears the complaint's flag.
    void settleOpenComplaint();
    void dropOpenComplaint();

    // The complaint grid and commands.
    void AddToExistingComplaint(const QString &code, const QString &description,
        const QString &status, const QString &side);
    void UpdateExistingComplaintGrid(const QString &code, const QString &description,
        const QString &status, const QString &side);
    void EditComplaint(int row);
    void DeleteComplaint();
    void complaintGridClicked(int row);
    void complaintTreeActivated();
    void complaintButton(int index);

    // Detail sets.
    void InitDetailSetGrid();
    void InitDetailSetPaletteGrid();
    void AddDetailSetToMasterGrid(const QString &set);
    void AddDetailSetToPaletteGrid(const QString &set);
    void DisplayDetailSets(const QString &list);
    void EditDetailSet();
    void DeleteDetailSet();
    void AddAdjectiveToPalette(const QString &id, const QString &description);
    void EnableDetailSetEditing(bool on);
    void commitPalette();
    void addSetRows(FlexGrid *grid, const QString &set, bool ownIds);
    int headingRowAbove(int row) const;
    QString detailSetsOfComplaint() const;

    // Body view.
    void ShowBodyView(int index);
    void AddBodyRegion(const QString &code);
    void bodyViewClicked();

    // Finding controls.
    void markComplaintChanged();
    void painScaleChanged(bool dragging);
    void improveChanged(bool dragging);
    void blankChoice(class QComboBox *combo);
    void sideOptionClicked(class QAbstractButton *chosen);

    std::unique_ptr<Ui::frmPatientSubjective> ui;
    SubjectiveOptionReader m_options;
    SideControls m_side;

    QString m_Sex;
    float m_PainIncrement = 1;
    clsComplaint m_Complaint;
    FindingPtr m_CurrentFinding;
    QList<FindingPtr> m_ComplaintFindings;
    int m_CurrentRow = -1;
    clsDirty m_ComplaintDirty;
    bool m_RecordFound = false;
    std::optional<Db::Bookmark> m_RecordBookmark;
    QDateTime m_RecordCreated;
    int m_ViewMode = 1;
    QString m_SelectedCode;
    QString m_PaletteSet;
    clsARSuperSet m_SuperSet;

    // The record as read, or as this window last saved it: Undo shows it
    // again without passing it through the next visit's reading.
    QList<clsComplaintFinding> m_stored;
    // The record as read carried statuses over: it holds changes to save.
    bool m_storedCarried = false;
    bool m_statusesUnchanged = false;
};
