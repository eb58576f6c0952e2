// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientadl.h"

#include "ui_frmpatientadl.h"

#include "clinical/questionnaire/questionnairerecords.h"
#include "patient/taggeddata.h"

namespace {

// Connects a findings picker to a visit record: the selection is handed to the picker when a
// record is shown and taken from it when the data is collected, and each change in the picker
// marks the window as modified.
const QString SelectionTag = DailyLivingRecord::SelectionTag;

} // namespace

frmPatientADL::frmPatientADL(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, DailyLivingRecord::Type)
    , ui(std::make_unique<Ui::frmPatientADL>())
    , m_Findings(new clsFindings(this))
{
    ui->setupUi(content());
    m_Findings->Category = 1;
    m_Findings->setControls(ui->tvwAvail, ui->cSelected, ui->cCmd_0, ui->cCmd_1, true);
    connect(m_Findings, &clsFindings::Change, this, &PatientWindow::markModified);
    ui->cCmd_0->setEnabled(false);
    ui->cCmd_1->setEnabled(false);
    resize(760, 480);
}

frmPatientADL::~frmPatientADL() = default;

void frmPatientADL::readData()
{
    // The catalogue is loaded before the base class reads the record, because the stored selection
    // refers to its sections and items.
    m_Findings->LoadFindings();
    VisitRecordWindow::readData();
}

void frmPatientADL::showData(const TaggedData &record)
{
    m_Findings->setData(record.value(SelectionTag));
}

void frmPatientADL::collectData(TaggedData &record)
{
    record.setValue(SelectionTag, m_Findings->Data());
}
