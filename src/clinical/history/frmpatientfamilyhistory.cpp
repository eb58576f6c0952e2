// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientfamilyhistory.h"

#include "ui_frmpatientfamilyhistory.h"

#include "clinical/history/patientmaritalstatus.h"
#include "controls/clsaliasmarital.h"
#include "controls/editedrecord.h"
#include "controls/phrasetarget.h"
#include "controls/sgvcheckboxgrid.h"
#include "core/datasession.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "patient/rowmerge.h"
#include "patient/sharedlists.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace {

bool patientEditAllowed()
{
    PatientSession *session = PatientSession::current();
    return !session || session->host().attendantAllowsPatientEdit();
}

} // namespace

frmPatientFamilyHistory::frmPatientFamilyHistory(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, u"FMLY"_s)
    , ui(std::make_unique<Ui::frmPatientFamilyHistory>())
    , m_marital(std::make_unique<clsAliasMarital>())
    , m_patient([this] { markModified(); })
{
    ui->setupUi(content());
    ui->cCheckBoxGrid->setShowSelectedOnlyCheckBox(false);
    m_marital->setCombo(ui->cMarital);
    for (QSpinBox *box : { ui->cChildren_0, ui->cChildren_1 }) {
        // The lowest value is the empty count.
        box->setSpecialValueText(u" "_s);
    }

    RecordBindings &items = bindings();
    const ControlAccess children = ControlAccess().storedOnlyWhenChecked(ui->cHasChild);
    items.bindTag(ui->cSpouseOccupation, u"1"_s);
    items.bindTag(ui->cChildren_0, u"2"_s, {}, children);
    items.bindTag(ui->cChildren_1, u"3"_s, {}, children);
    items.bindTag(ui->cCareGiver, u"4"_s);
    items.bindTag(ui->cParentsAlive, u"5"_s);
    items.bindTag(
        ui->cDeadList, u"6"_s, {}, ControlAccess().storedOnlyWhenChecked(ui->cDeadFamily));
    items.bindTag(ui->cSimilarIllness, u"7"_s);
    items.bindTag(ui->cCheckBoxGrid, u"8"_s, {},
        ControlAccess::textMembers(
            &sgvCheckBoxGrid::Data, &sgvCheckBoxGrid::setData, &sgvCheckBoxGrid::Change));
    items.bindTag(ui->cPhysicalImpair, u"9"_s);
    items.bindTag(ui->cMentalImpair, u"10"_s);
    // A status the list does not offer stays as the patient's row holds it.
    m_patient.bindColumn(ui->cMarital, u"MARSTAT"_s, NullPolicy::emptyText(),
        ControlAccess::codedList(*m_marital).announcingUserChoicesOnly().keepingUnlisted());

    connect(ui->cMarital, &QComboBox::activated, this, &frmPatientFamilyHistory::maritalRule);
    connect(ui->cHasChild, &QCheckBox::clicked, this, [this] {
        childrenRule();
        markModified();
    });
    connect(ui->cDeadFamily, &QCheckBox::clicked, this, [this] {
        deathsRule();
        markModified();
    });
    for (QPlainTextEdit *box : { ui->cDeadList, ui->cPhysicalImpair, ui->cMentalImpair })
        new PhraseTarget(box);
    connect(ui->cOnlySelected, &QCheckBox::toggled, this,
        [this](bool only) { ui->cCheckBoxGrid->list()->setShowSelected(only); });
    resize(900, 600);
}

frmPatientFamilyHistory::~frmPatientFamilyHistory() = default;

void frmPatientFamilyHistory::readData()
{
    if (!m_listReady) {
        SharedLists::setUpCheckList(ui->cCheckBoxGrid, u"FMLY_ILLNESS"_s, QString(), this);
        m_listReady = true;
    }
    ui->cTab->setCurrentIndex(0);
    ui->cMarital->setEnabled(patientEditAllowed());
    VisitRecordWindow::readData();
    m_maritalStatus
        = PatientMaritalStatus::read(DataSession::publicDatabase(objectName()), chart());
}

void frmPatientFamilyHistory::showData(const TaggedData &record)
{
    if (m_maritalStatus)
        m_patient.show(ui->cMarital, *m_maritalStatus);
    else
        m_patient.showEmptyRecord();
    maritalRule();
    // A count or a death on record switches its group on.
    ui->cHasChild->setChecked(!record.value(u"2"_s).isEmpty() || !record.value(u"3"_s).isEmpty());
    ui->cDeadFamily->setChecked(!record.value(u"6"_s).isEmpty());
    childrenRule();
    deathsRule();
}

void frmPatientFamilyHistory::maritalRule()
{
    const QString status = m_marital->Value();
    ui->cSpouseOccupation->setEnabled(
        status == QLatin1String("Married") || status == QLatin1String("Divorced"));
}

void frmPatientFamilyHistory::childrenRule()
{
    const bool on = ui->cHasChild->isChecked();
    ui->cChildren_0->setEnabled(on);
    ui->cChildren_1->setEnabled(on);
}

void frmPatientFamilyHistory::deathsRule()
{
    ui->cDeadList->setEnabled(ui->cDeadFamily->isChecked());
}

void frmPatientFamilyHistory::collectData(TaggedData &record)
{
    // Every item on every save, in tag order, and no other.
    TaggedData items;
    for (int tag = 1; tag <= 10; ++tag)
        items.setValue(QString::number(tag), record.value(QString::number(tag)));
    record = items;
}

QString frmPatientFamilyHistory::recordData()
{
    TaggedData record = bindings().tags();
    collectData(record);
    return record.toString();
}

void frmPatientFamilyHistory::writeRecord()
{
    // A chart whose patient another workstation deleted since the window
    // showed it gets no record.
    std::optional<QVariant> stored;
    if (m_maritalStatus) {
        stored = PatientMaritalStatus::read(DataSession::publicDatabase(objectName()), chart());
        if (!stored)
            throw EditedRecord::patientDeleted();
    }
    // The patient's row and the record are written in the save's one transaction.
    writeMaritalStatus(stored);
    VisitRecordWindow::writeRecord();
}

void frmPatientFamilyHistory::writeMaritalStatus(const std::optional<QVariant> &stored)
{
    if (!patientEditAllowed())
        return;
    Db::Database &db = DataSession::publicDatabase(objectName());
    const QVariant status = m_patient.value(ui->cMarital);
    if (m_maritalStatus) {
        // A column of the patient's row, merged: the user's change goes in;
        // another workstation's, where the user changed nothing, stays; both
        // changed to different statuses is refused.
        const bool edited = !RowMerge::sameValue(status, *m_maritalStatus);
        if (stored && !RowMerge::sameValue(*stored, *m_maritalStatus)) {
            if (!edited) {
                m_maritalStatus = *stored;
                EditedRecord::noteKeptStored();
                return;
            }
            if (!RowMerge::sameValue(*stored, status))
                throw SpinologError(ErrorNumber::ChangedByOther,
                    u"Changed on another workstation since shown: MARSTAT"_s, objectName());
        }
    }
    PatientMaritalStatus::write(db, chart(), status);
    // Undo shows the status as saved.
    if (m_maritalStatus)
        m_maritalStatus = status;
}

void frmPatientFamilyHistory::commitPendingEdits()
{
    ui->cCheckBoxGrid->CommitEdit();
}
