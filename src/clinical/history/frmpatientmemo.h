// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/clssoapdatarecords.h"
#include "patient/patientwindow.h"
#include "patient/taggedmerge.h"

#include <array>
#include <memory>

class RecordListPicker;
class WorkRestrictionList;
class clsAddItemCombo;
class clsSmartDate;

namespace Ui {
class frmPatientMemo;
}

// The patient's work status notices: the periods of total and partial
// disability, the return to work, a revised end of disability, a work
// status, the work restrictions with amounts and typed restrictions. Each is
// a dated "WORK" visit record of nine items, always all and in tag order;
// the picker lists "New Work Status" (an empty notice) and the stored ones,
// newest first. The newest notice prints as the "Work Restriction Notice".
// A save merges, item by item, what another workstation saved since the
// notice was shown (into a new notice: the newest one stored now) and
// refuses an item both changed.
class frmPatientMemo : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientMemo(const PatientWindowKind &kind);
    ~frmPatientMemo() override;

    // The record the controls show, as it is stored.
    QString recordData() const;

    WorkRestrictionList &restrictions() { return *m_restrictions; }

    // How the notice goes out.
    enum class Output { Printer, Preview, Pdf };
    // Saves first when asked, then prints the chart's newest notice.
    void PrintMemo(Output output = Output::Printer);

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;
    void toolBarCommand(ToolBarButton button) override;

private:
    void showPicked();
    void afterSave();
    void clearFields();
    void customizeWorkStatus();

    std::unique_ptr<Ui::frmPatientMemo> ui;
    clsSOAPDataRecords m_records { QString(), QStringLiteral("WORK") };
    TaggedMerge m_shown; // the notice as shown: what a save merges with
    RecordListPicker *m_picker = nullptr; // child
    WorkRestrictionList *m_restrictions = nullptr; // child
    std::unique_ptr<clsAddItemCombo> m_workStatus;
    std::array<std::unique_ptr<clsSmartDate>, 6> m_dates;
    bool m_listsReady = false;
};
