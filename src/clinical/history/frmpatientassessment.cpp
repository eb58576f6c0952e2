// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientassessment.h"

#include "ui_frmpatientassessment.h"

#include "clinical/history/datedrecordpager.h"
#include "clinical/history/sgvcheckboxgrid.h"
#include "core/datasession.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "patient/taggeddata.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/unboundgrid.h"
#include "questionnaire/clsindassessment.h"
#include "questionnaire/phrasetarget.h"
#include "questionnaire/questionnairedata.h"

#include <QRadioButton>

namespace {

struct CheckList
{
    const char *type;
    const char *tag;
};

// By the index of the check list.
constexpr CheckList CheckLists[] = {
    { "PROG_OVERALL", "4" },
    { "ASMT_CONTRIB", "5" },
};

const QString CareStatusTag = QStringLiteral("1");
const QString ProgressTag = QStringLiteral("3");
const QString TypedTag = QStringLiteral("6");
const QString Kept1Tag = QStringLiteral("3101");
const QString Kept2Tag = QStringLiteral("3102");

} // namespace

frmPatientAssessment::frmPatientAssessment(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientAssessment>())
    , m_indAssessment(std::make_unique<clsIndAssessment>())
{
    ui->setupUi(content());
    m_checkLists = { ui->cCheckBoxGrid_0, ui->cCheckBoxGrid_1 };
    m_progress = { ui->cProgress_0, ui->cProgress_1, ui->cProgress_2, ui->cProgress_3,
        ui->cProgress_4, ui->cProgress_5, ui->cProgress_6, ui->cProgress_7, ui->cProgress_8,
        ui->cProgress_9, ui->cProgress_10, ui->cProgress_11, ui->cProgress_12, ui->cProgress_13,
        ui->cProgress_14, ui->cProgress_15 };
    m_pager = new DatedRecordPager(this, ui->cIndex, ui->cRecordCmd_0, ui->cRecordCmd_1);
    connect(m_pager, &DatedRecordPager::show, this, &frmPatientAssessment::showPicked);

    for (QRadioButton *option : m_progress)
        connect(option, &QRadioButton::clicked, this, &PatientWindow::markDirty);
    connect(ui->cCareStatus, &QComboBox::activated, this, &PatientWindow::markDirty);
    connect(ui->cCustomAssessment, &QPlainTextEdit::textChanged, this, &PatientWindow::markDirty);
    new PhraseTarget(ui->cCustomAssessment);
    connect(ui->cAllowIndAssess, &QCheckBox::toggled, ui->cIndAssess, &QWidget::setEnabled);
    connect(ui->cIndAssess, &UnboundGrid::Change, this, &PatientWindow::markDirty);

    // The referrals page is not in use.
    const int referrals = ui->cTab->indexOf(ui->pageOutsideReferrals);
    ui->cTab->setTabVisible(referrals, false);
    ui->cTab->setTabEnabled(referrals, false);
    resize(1000, 640);
}

frmPatientAssessment::~frmPatientAssessment()
{
    if (ui->cIndAssess)
        ui->cIndAssess->releaseSource(m_indAssessment.get());
}

void frmPatientAssessment::readData()
{
    GetProgressHeaders();
    m_careStatuses.open(DataSession::publicDatabase(objectName()));
    m_careStatuses.fill(ui->cCareStatus);
    if (ui->cIndAssess->columnCount() == 0) {
        // The complaint and its assessment; the status is chosen by its id.
        for (const QString &name : { QStringLiteral("Complaint"), QStringLiteral("Assessment") }) {
            UnboundGridColumn shown;
            shown.name = shown.caption = name;
            shown.locked = true;
            shown.width = 220;
            ui->cIndAssess->addColumn(shown);
        }
        UnboundGridColumn status;
        status.name = status.caption = QStringLiteral("CareStatus Code");
        status.style = UnboundGridColumn::Style::DropDown;
        status.valueList = m_careStatuses.ids();
        status.listOnly = true;
        ui->cIndAssess->addColumn(status);
    }
    m_indAssessment->Chart = chart();
    m_indAssessment->Grid = ui->cIndAssess;
    ui->cIndAssess->setSource(m_indAssessment.get());
    for (size_t i = 0; i < m_checkLists.size(); ++i) {
        QuestionnaireData::setUpCheckList(
            m_checkLists[i], QLatin1StringView(CheckLists[i].type), QString(), this);
    }
    saveOpenSubjective();
    m_pager->open(QStringLiteral("ASMT"), QStringLiteral("New Assessment"), false);
}

void frmPatientAssessment::saveOpenSubjective()
{
    // The complaints beside the assessment are the saved ones.
    PatientSession *session = PatientSession::current();
    if (!session || patientIndex() < 0 || patientIndex() >= session->gOpenPatientCount())
        return;
    if (auto *subjective
        = qobject_cast<PatientWindow *>(session->gOpenPatients(patientIndex()).SubjectiveWindow))
        subjective->Update();
}

void frmPatientAssessment::GetProgressHeaders()
{
    Db::Recordset row = DataSession::publicDatabase(objectName())
                            .openRecordset(QStringLiteral("SELECT \"GI_DATA\" FROM \"SG_DGI\" "
                                                          "WHERE \"GI_TYPE\" = 'ASMTRADIOS'"),
                                Db::RecordsetType::Snapshot);
    if (row.eof())
        return;
    const QStringList captions = row.value(0).toString().split(u'~');
    // A row with fewer captions leaves the remaining options as designed.
    for (size_t i = 0; i < m_progress.size() && qsizetype(i) < captions.size(); ++i)
        m_progress[i]->setText(captions.at(qsizetype(i)));
}

void frmPatientAssessment::showPicked()
{
    try {
        Display();
    } catch (const SpinologError &error) {
        reportFailure(
            QStringLiteral("Display"), QStringLiteral("Unable to display assessment record."), error);
    }
}

void frmPatientAssessment::showRecord()
{
    if (QAbstractButton *remove = toolBarButton(ToolBarButton::Delete))
        remove->setEnabled(m_pager->showsStored());
    const QString stored = m_pager->data();
    m_indAssessment->LoadComplaints(m_pager->created());
    showData(stored);
}

void frmPatientAssessment::clearFields()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->setData(QString());
    ui->cCareStatus->setCurrentIndex(-1);
    m_progress[0]->setChecked(true);
    ui->cCustomAssessment->clear();
    m_kept3101.clear();
    m_kept3102.clear();
}

void frmPatientAssessment::showData(const QString &stored)
{
    clearFields();
    TaggedData::readItems(stored, [this](const QString &tag, const QString &value) {
        if (tag == CareStatusTag) {
            if (value.isEmpty())
                return;
            const int index = m_careStatuses.listIndexOf(value);
            if (index < 0)
                MsgBox(QStringLiteral("Specified Care Status is not available."));
            ui->cCareStatus->setCurrentIndex(index);
        } else if (tag == ProgressTag) {
            bool numeric = false;
            const double option = Vb::readStoredDecimal(value, &numeric);
            if (numeric && option >= 0 && option < double(m_progress.size()))
                m_progress[size_t(Vb::cInt(option))]->setChecked(true);
        } else if (tag == TypedTag) {
            ui->cCustomAssessment->setPlainText(value);
        } else if (tag == Kept1Tag) {
            m_kept3101 = value;
        } else if (tag == Kept2Tag) {
            m_kept3102 = value;
        } else {
            for (size_t i = 0; i < m_checkLists.size(); ++i) {
                if (tag == QLatin1StringView(CheckLists[i].tag))
                    m_checkLists[i]->setData(value);
            }
        }
    });
}

QString frmPatientAssessment::recordData()
{
    int progress = 0;
    for (size_t i = 0; i < m_progress.size(); ++i) {
        if (m_progress[i]->isChecked()) {
            progress = int(i);
            break;
        }
    }
    TaggedData record;
    record.setValue(CareStatusTag, m_careStatuses.idAt(ui->cCareStatus->currentIndex()));
    record.setValue(ProgressTag, QString::number(progress));
    for (size_t i = 0; i < m_checkLists.size(); ++i)
        record.setValue(QLatin1StringView(CheckLists[i].tag), m_checkLists[i]->Data());
    record.setValue(TypedTag, ui->cCustomAssessment->toPlainText().trimmed());
    record.setValue(Kept1Tag, m_kept3101);
    record.setValue(Kept2Tag, m_kept3102);
    return record.toString();
}

void frmPatientAssessment::commitPendingEdits()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->CommitEdit();
    ui->cIndAssess->updateRow();
}

void frmPatientAssessment::writeRecord()
{
    m_pager->write(recordData());
    if (QAbstractButton *remove = toolBarButton(ToolBarButton::Delete))
        remove->setEnabled(m_pager->showsStored());
}

void frmPatientAssessment::toolBarCommand(ToolBarButton button)
{
    if (button == ToolBarButton::New)
        m_pager->newRecord();
    else if (button == ToolBarButton::Delete)
        DeleteAssessment();
}

void frmPatientAssessment::DeleteAssessment()
{
    if (!m_pager->showsStored())
        return;
    const QString record = QStringLiteral("\n\rAssessment ") + ui->cIndex->currentText();
    if (ShowMessage(10, record, QString()) != MsgBoxAnswer::Yes)
        return;
    try {
        m_pager->deleteRecord();
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("DeleteAssessment"),
            QStringLiteral("Unable to delete assessment."), error);
    }
}
