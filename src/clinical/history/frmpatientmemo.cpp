// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientmemo.h"

#include "ui_frmpatientmemo.h"

#include "clinical/history/workrestrictionlist.h"
#include "clinical/history/workrestrictionnotice.h"
#include "controls/checklistrows.h"
#include "controls/clsadditemcombo.h"
#include "controls/clssmartdate.h"
#include "controls/phrasetarget.h"
#include "core/commondialogs.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "core/sharedrows.h"
#include "patient/recordlistpicker.h"
#include "patient/taggeddata.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QString WorkStatusTag = u"7"_s;
const QString RestrictionsTag = u"8"_s;
const QString TypedTag = u"9"_s;

} // namespace

frmPatientMemo::frmPatientMemo(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientMemo>())
    , m_workStatus(std::make_unique<clsAddItemCombo>())
{
    ui->setupUi(content());
    for (int page : { 2, 1 }) {
        ui->cTab->setTabVisible(page, false);
        ui->cTab->setTabEnabled(page, false);
    }
    // A new notice starts as a copy of the newest one: a new status usually
    // changes one line of it.
    m_records.sNewRecordCaption = u"New Work Status"_s;
    m_picker = new RecordListPicker(ui->cIndex_0, ui->cLessCmd_0, ui->cGreaterCmd_0, this);
    m_picker->setSource(&m_records);
    m_picker->setRecord(&record());
    connect(m_picker, &RecordListPicker::entryPicked, this, &frmPatientMemo::showPicked);
    record().setWhat(u"The work status"_s);
    record().setMergesColumns();
    connect(&record(), &EditedRecord::saved, this, &frmPatientMemo::afterSave);

    const std::array<QLineEdit *, 6> dates = { ui->cDisableDate_0, ui->cDisableDate_1,
        ui->cDisableDate_2, ui->cDisableDate_3, ui->cDisableDate_4, ui->cDisableDate_5 };
    const std::array<QToolButton *, 5> clears = { ui->cClearButton_0, ui->cClearButton_1,
        ui->cClearButton_2, ui->cClearButton_3, ui->cClearButton_4 };
    for (size_t i = 0; i < m_dates.size(); ++i) {
        m_dates[i] = std::make_unique<clsSmartDate>();
        m_dates[i]->setTextBox(dates[i]);
        connect(dates[i], &QLineEdit::textChanged, this, &PatientWindow::markModified);
        if (i < clears.size()) {
            connect(clears[i], &QToolButton::clicked, this,
                [this, i] { m_dates[i]->setValue(QVariant()); });
        }
    }
    connect(ui->cWorkStatus, &QComboBox::activated, this, &PatientWindow::markModified);
    connect(ui->cAddNewCmd, &QToolButton::clicked, this, &frmPatientMemo::customizeWorkStatus);
    connect(
        ui->cCustomWorkstatus, &QPlainTextEdit::textChanged, this, &PatientWindow::markModified);
    new PhraseTarget(ui->cCustomWorkstatus);
    connect(ui->cCmd_0, &QPushButton::clicked, this, [this] { PrintMemo(Output::Printer); });
    connect(ui->cPreviewCmd, &QPushButton::clicked, this, [this] { PrintMemo(Output::Preview); });
    connect(ui->cPdfCmd, &QPushButton::clicked, this, [this] { PrintMemo(Output::Pdf); });
    resize(1000, 640);
}

frmPatientMemo::~frmPatientMemo() = default;

void frmPatientMemo::readData()
{
    Db::Database &db = DataSession::publicDatabase(objectName());
    if (!m_listsReady) {
        m_restrictions = new WorkRestrictionList(db, this);
        m_restrictions->setGrid(ui->cWorkRestrictions);
        connect(m_restrictions, &WorkRestrictionList::Change, this, &PatientWindow::markModified);
        m_restrictions->LoadRestrictions();

        m_workStatus->setRsData(
            CheckListRows::listedFor(db, u"WORKSTATUS"_s, CheckListCatalogue::SharedOwner));
        m_workStatus->setSType(u"WORKSTATUS"_s);
        m_workStatus->setSDesc(u"Work Status"_s);
        m_workStatus->setCombo(ui->cWorkStatus);
        m_listsReady = true;
    }
    m_records.sCaption = kind().designCaption;
    m_records.setChart(chart());
    m_picker->open();
}

void frmPatientMemo::showPicked()
{
    try {
        Display();
    } catch (const SpinologError &error) {
        reportFailure(u"Display"_s, u"Unable to display work status record."_s, error);
    }
}

void frmPatientMemo::clearFields()
{
    for (auto &date : m_dates)
        date->setValue(QVariant());
    m_workStatus->setData(QString());
    ui->cWorkStatus->setCurrentIndex(-1);
    m_restrictions->ClearRestrictions();
    ui->cCustomWorkstatus->clear();
}

void frmPatientMemo::showRecord()
{
    // Every field is cleared, so no value of the record shown before survives.
    clearFields();
    const QString stored = m_records.Data();
    TaggedData::readItems(stored, [this](const QString &tag, const QString &value) {
        bool known = false;
        const int number = tag.toInt(&known);
        if (!known || tag != QString::number(number))
            return;
        if (number >= 1 && number <= 6) {
            const auto date = Vb::parseDate(value);
            m_dates[size_t(number - 1)]->setValue(date ? QVariant(*date) : QVariant());
        } else if (tag == WorkStatusTag) {
            m_workStatus->setData(value);
        } else if (tag == RestrictionsTag) {
            m_restrictions->DisplayRestrictions(value);
        } else if (tag == TypedTag) {
            ui->cCustomWorkstatus->setPlainText(value);
        }
    });
    m_shown.remember(stored, recordData());
}

QString frmPatientMemo::recordData() const
{
    TaggedData record;
    for (size_t i = 0; i < m_dates.size(); ++i) {
        const QVariant date = m_dates[i]->Value();
        record.setValue(QString::number(i + 1),
            date.isNull() ? QString() : Vb::format(date.toDateTime(), u"Short Date"_s));
    }
    record.setValue(WorkStatusTag, ui->cWorkStatus->currentText());
    record.setValue(RestrictionsTag, m_restrictions->RestrictionsText());
    record.setValue(TypedTag, ui->cCustomWorkstatus->toPlainText());
    return record.toString();
}

void frmPatientMemo::writeRecord()
{
    // Read inside the save's transaction, under the patient's lock: another
    // workstation's save of a notice comes before this read or after the
    // write, never between them.
    const std::optional<QString> stored = m_records.storedNow();
    if (!stored) {
        throw SpinologError(ErrorNumber::RecordDeleted,
            u"The work status notice shown was deleted on another workstation."_s,
            u"frmPatientMemo"_s);
    }
    m_records.setData(m_shown.merge(recordData(), *stored));
    m_picker->recordWritten(m_records.writeData());
}

void frmPatientMemo::afterSave()
{
    // Items taken from another workstation's save are shown as stored by
    // the save itself.
    if (m_shown.takenFromElsewhere().isEmpty())
        m_shown.savedAsWritten();
}

void frmPatientMemo::commitPendingEdits()
{
    ui->cWorkRestrictions->updateRow();
}

void frmPatientMemo::toolBarCommand(ToolBarButton button)
{
    // Delete note deletes nothing here: the notices are kept as filed.
    if (button == ToolBarButton::Print)
        PrintMemo(Output::Printer);
}

void frmPatientMemo::customizeWorkStatus()
{
    if (!SharedRows::mayChange(u"You are not allowed to change the shared work status list."_s))
        return;
    m_workStatus->Customize();
    ui->cWorkStatus->setFocus();
}

void frmPatientMemo::PrintMemo(Output output)
{
    // Yes saves, No prints the stored notice and leaves the edits on screen
    // unsaved; a box closed unanswered or a failed save prints nothing.
    const auto question = [] {
        return MsgBox(u"Would you like to save your changes to work status?"_s,
            MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    };
    if (record().leave(question) == EditedRecord::Stay)
        return;
    const auto failed = [](const QString &description) {
        MsgBox(operationFailedText(u"Unable to print memo."_s, 0, description),
            MsgBoxStyle::Exclamation);
    };
    try {
        std::unique_ptr<QTextDocument> notice
            = WorkRestrictionNotice::build(DataSession::publicDatabase(objectName()), chart());
        if (!notice) {
            MsgBox(u"There is no saved work status notice to print."_s, MsgBoxStyle::Exclamation);
            return;
        }
        switch (output) {
        case Output::Printer:
            WorkRestrictionNotice::print(*notice, this);
            break;
        case Output::Preview:
            WorkRestrictionNotice::preview(*notice, this);
            break;
        case Output::Pdf: {
            const QString file = CommonDialogs::chooseSaveFileName(
                this, QLatin1String(WorkRestrictionNotice::ReportName), u"PDF (*.pdf)"_s, u"pdf"_s);
            if (!file.isEmpty() && !WorkRestrictionNotice::savePdf(*notice, file))
                failed(u"The file could not be written."_s);
            break;
        }
        }
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(u"Unable to print memo."_s, error.number(), error.description()),
            MsgBoxStyle::Exclamation);
    }
}
