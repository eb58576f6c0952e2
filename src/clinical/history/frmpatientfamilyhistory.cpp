// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientfamilyhistory.h"

#include "ui_frmpatientfamilyhistory.h"

#include "clinical/history/sgvcheckboxgrid.h"
#include "controls/clsaliasmarital.h"
#include "core/datasession.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "questionnaire/phrasetarget.h"
#include "questionnaire/questionnairedata.h"

namespace {

const QString IllnessTag = QStringLiteral("8");

QString flag(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// A count as the box shows it; "" for an empty box.
QString countText(const QSpinBox *box)
{
    return box->value() < 0 ? QString() : QString::number(box->value());
}

void setCount(QSpinBox *box, const QString &value)
{
    bool numeric = false;
    const int count = value.toInt(&numeric);
    box->setValue(numeric && count >= 0 ? count : box->minimum());
}

bool patientEditAllowed()
{
    PatientSession *session = PatientSession::current();
    return !session || session->host().attendantAllowsPatientEdit();
}

} // namespace

frmPatientFamilyHistory::frmPatientFamilyHistory(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, QStringLiteral("FMLY"))
    , ui(std::make_unique<Ui::frmPatientFamilyHistory>())
    , m_marital(std::make_unique<clsAliasMarital>())
{
    ui->setupUi(content());
    ui->cCheckBoxGrid->setShowSelectedOnlyCheckBox(false);
    m_marital->setCombo(ui->cMarital);

    connect(ui->cMarital, &QComboBox::activated, this, [this] {
        maritalRule();
        markDirty();
    });
    connect(ui->cHasChild, &QCheckBox::clicked, this, [this] {
        childrenRule();
        markDirty();
    });
    connect(ui->cDeadFamily, &QCheckBox::clicked, this, [this] {
        deathsRule();
        markDirty();
    });
    for (QCheckBox *box : { ui->cCareGiver, ui->cParentsAlive, ui->cSimilarIllness })
        connect(box, &QCheckBox::clicked, this, &PatientWindow::markDirty);
    connect(ui->cSpouseOccupation, &QLineEdit::textChanged, this, &PatientWindow::markDirty);
    for (QSpinBox *box : { ui->cChildren_0, ui->cChildren_1 }) {
        // The lowest value is the empty count.
        box->setSpecialValueText(QStringLiteral(" "));
        connect(box, &QSpinBox::valueChanged, this, &PatientWindow::markDirty);
    }
    for (QPlainTextEdit *box : { ui->cDeadList, ui->cPhysicalImpair, ui->cMentalImpair }) {
        connect(box, &QPlainTextEdit::textChanged, this, &PatientWindow::markDirty);
        new PhraseTarget(box);
    }
    connect(ui->cOnlySelected, &QCheckBox::toggled, this,
        [this](bool only) { ui->cCheckBoxGrid->list()->setShowSelected(only); });
    resize(900, 600);
}

frmPatientFamilyHistory::~frmPatientFamilyHistory() = default;

void frmPatientFamilyHistory::readData()
{
    if (!m_listReady) {
        QuestionnaireData::setUpCheckList(
            ui->cCheckBoxGrid, QStringLiteral("FMLY_ILLNESS"), QString(), this);
        m_listReady = true;
    }
    ui->cTab->setCurrentIndex(0);
    ui->cMarital->setEnabled(patientEditAllowed());
    VisitRecordWindow::readData();
    Db::Recordset patient = DataSession::publicDatabase(objectName())
                                .openRecordset(QStringLiteral("SELECT \"MARSTAT\" FROM \"SG_DP\" "
                                                              "WHERE \"Chart\" = ?"),
                                    Db::RecordsetType::Snapshot, { chart() });
    m_storedMarital = patient.eof() ? QString() : patient.value(0).toString();
}

void frmPatientFamilyHistory::clearFields()
{
    ui->cSpouseOccupation->clear();
    for (QSpinBox *box : { ui->cChildren_0, ui->cChildren_1 })
        box->setValue(box->minimum());
    for (QPlainTextEdit *box : { ui->cDeadList, ui->cPhysicalImpair, ui->cMentalImpair })
        box->clear();
    for (QCheckBox *box :
        { ui->cHasChild, ui->cCareGiver, ui->cParentsAlive, ui->cDeadFamily, ui->cSimilarIllness })
        box->setChecked(false);
    ui->cCheckBoxGrid->setData(QString());
    childrenRule();
    deathsRule();
}

void frmPatientFamilyHistory::showData(const TaggedData &record)
{
    clearFields();
    m_marital->setValue(m_storedMarital);
    maritalRule();
    for (const QString &tag : record.tags()) {
        const QString value = record.value(tag);
        if (tag == QLatin1String("1")) {
            ui->cSpouseOccupation->setText(value);
        } else if (tag == QLatin1String("2") || tag == QLatin1String("3")) {
            if (!value.isEmpty()) {
                ui->cHasChild->setChecked(true);
                childrenRule();
            }
            setCount(tag == QLatin1String("2") ? ui->cChildren_0 : ui->cChildren_1, value);
        } else if (tag == QLatin1String("4")) {
            ui->cCareGiver->setChecked(value == QLatin1String("1"));
        } else if (tag == QLatin1String("5")) {
            ui->cParentsAlive->setChecked(value == QLatin1String("1"));
        } else if (tag == QLatin1String("6")) {
            if (!value.isEmpty()) {
                ui->cDeadFamily->setChecked(true);
                deathsRule();
            }
            ui->cDeadList->setPlainText(value);
        } else if (tag == QLatin1String("7")) {
            ui->cSimilarIllness->setChecked(value == QLatin1String("1"));
        } else if (tag == IllnessTag) {
            ui->cCheckBoxGrid->setData(value);
        } else if (tag == QLatin1String("9")) {
            ui->cPhysicalImpair->setPlainText(value);
        } else if (tag == QLatin1String("10")) {
            ui->cMentalImpair->setPlainText(value);
        }
    }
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
    const bool children = ui->cHasChild->isChecked();
    record = TaggedData();
    record.setValue(QStringLiteral("1"), ui->cSpouseOccupation->text());
    record.setValue(QStringLiteral("2"), children ? countText(ui->cChildren_0) : QString());
    record.setValue(QStringLiteral("3"), children ? countText(ui->cChildren_1) : QString());
    record.setValue(QStringLiteral("4"), flag(ui->cCareGiver));
    record.setValue(QStringLiteral("5"), flag(ui->cParentsAlive));
    record.setValue(QStringLiteral("6"),
        ui->cDeadFamily->isChecked() ? ui->cDeadList->toPlainText() : QString());
    record.setValue(QStringLiteral("7"), flag(ui->cSimilarIllness));
    record.setValue(IllnessTag, ui->cCheckBoxGrid->Data());
    record.setValue(QStringLiteral("9"), ui->cPhysicalImpair->toPlainText());
    record.setValue(QStringLiteral("10"), ui->cMentalImpair->toPlainText());
}

QString frmPatientFamilyHistory::recordData()
{
    TaggedData record;
    collectData(record);
    return record.toString();
}

void frmPatientFamilyHistory::writeRecord()
{
    // The patient's row and the record are written in the save's one transaction.
    writeMaritalStatus();
    VisitRecordWindow::writeRecord();
}

void frmPatientFamilyHistory::writeMaritalStatus()
{
    if (!patientEditAllowed())
        return;
    QString status = m_marital->Value();
    // A status the list does not offer stays as the patient's record holds it.
    if (status.isEmpty() && ui->cMarital->findText(m_storedMarital) < 0)
        status = m_storedMarital;
    Db::Recordset patient = DataSession::publicDatabase(objectName())
                                .openRecordset(QStringLiteral("SELECT * FROM \"SG_DP\" "
                                                              "WHERE \"Chart\" = ?"),
                                    Db::RecordsetType::Dynaset, { chart() });
    if (patient.eof())
        return;
    patient.edit();
    patient.setValue(QStringLiteral("MARSTAT"), status);
    patient.setValue(QStringLiteral("ReplicationModified"), Clock::now());
    patient.update();
    m_storedMarital = status;
}

void frmPatientFamilyHistory::commitPendingEdits()
{
    ui->cCheckBoxGrid->CommitEdit();
}
