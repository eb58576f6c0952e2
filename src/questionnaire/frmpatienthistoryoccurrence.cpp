// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatienthistoryoccurrence.h"

#include "ui_frmpatienthistoryoccurrence.h"

#include "patient/taggeddata.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "questionnaire/phrasetarget.h"
#include "questionnaire/questionnairedata.h"
#include "questionnaire/questionnairerecords.h"
#include "questionnaire/timefieldcheck.h"

namespace {

// Binds one visit's history-of-occurrence record to a form with an injury date, an injury time, an
// explanation and a findings worksheet. showData fills the controls from the tagged record, and
// collectData writes them back under the same four tags, so both must use a tag in the same way.
// Edits in these controls are wired to markDirty.
const QString DateTag = HistoryOccurrenceRecord::DateTag;
const QString TimeTag = HistoryOccurrenceRecord::TimeTag;
const QString ExplanationTag = HistoryOccurrenceRecord::ExplanationTag;
const QString FindingsTag = HistoryOccurrenceRecord::FindingsTag;

} // namespace

frmPatientHistoryOccurrence::frmPatientHistoryOccurrence(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, HistoryOccurrenceRecord::Type)
    , ui(std::make_unique<Ui::frmPatientHistoryOccurrence>())
    , m_findings(new clsFindings(this))
{
    ui->setupUi(content());
    m_injuryDate.setTextBox(ui->cInjuryDate);
    m_timeCheck = new TimeFieldCheck(ui->cInjuryTime);
    new PhraseTarget(ui->cAccidentDesc);
    m_findings->Category = 0;
    // Only the Add button moves findings into the worksheet.
    m_findings->setControls(ui->tvwAvail, ui->cSelected, ui->cCmd_0, ui->cCmd_1, false);
    connect(m_findings, &clsFindings::Change, this, &PatientWindow::markDirty);
    for (QLineEdit *box : { ui->cInjuryDate, ui->cInjuryTime })
        connect(box, &QLineEdit::textChanged, this, &PatientWindow::markDirty);
    connect(ui->cAccidentDesc, &QPlainTextEdit::textChanged, this, &PatientWindow::markDirty);
    resize(820, 520);
}

frmPatientHistoryOccurrence::~frmPatientHistoryOccurrence() = default;

void frmPatientHistoryOccurrence::readData()
{
    // Load the findings first, so they are in place before the base class carries on with its own
    // reading.
    m_findings->LoadFindings();
    VisitRecordWindow::readData();
}

void frmPatientHistoryOccurrence::showData(const TaggedData &record)
{
    // The date is set below only if the stored text parses. Without this reset, an unreadable date
    // would leave the previous record's date on show.
    m_injuryDate.setValue(QString());
    ui->cInjuryDate->clear();
    ui->cInjuryTime->clear();
    ui->cAccidentDesc->clear();
    if (const std::optional<QDateTime> date = Vb::parseDate(record.value(DateTag)))
        m_injuryDate.setValue(*date);
    // Stored text that is no time shows as an empty box, and collectData then writes that empty
    // text back.
    ui->cInjuryTime->setText(QuestionnaireData::mediumTime(record.value(TimeTag)));
    ui->cAccidentDesc->setPlainText(record.value(ExplanationTag));
    m_findings->setData(record.value(FindingsTag));
}

void frmPatientHistoryOccurrence::collectData(TaggedData &record)
{
    // An empty date box is kept as empty text, which showData reads back as no date.
    const QVariant date = m_injuryDate.Value();
    record.setValue(DateTag,
        date.isNull() ? QString() : Vb::format(date.toDateTime(), QStringLiteral("Short Date")));
    record.setValue(TimeTag, ui->cInjuryTime->text());
    record.setValue(ExplanationTag, ui->cAccidentDesc->toPlainText());
    record.setValue(FindingsTag, m_findings->Data());
}
