// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatienthistoryoccurrence.h"

#include "ui_frmpatienthistoryoccurrence.h"

#include "clinical/questionnaire/questionnairedata.h"
#include "clinical/questionnaire/questionnairerecords.h"
#include "controls/phrasetarget.h"
#include "controls/timefieldcheck.h"
#include "platform/db/fieldtext.h"

using namespace Qt::StringLiterals;

namespace {

// The time as it was typed; a stored time shows as "Medium Time" (02:05 PM),
// anything else as an empty box.
ControlAccess injuryTime()
{
    return {
        .get = {},
        .set =
            [](QWidget *control, const QVariant &value) {
                // The cast is unchecked, so this accessor may only be bound to a QLineEdit; the
                // constructor uses it for cInjuryTime alone.
                static_cast<QLineEdit *>(control)->setText(
                    QuestionnaireData::mediumTime(Db::textOf(value)));
            },
        .watch = {},
    };
}

// The worksheet of findings, kept with the record as its text.
ControlAccess findingsOf(clsFindings &findings)
{
    // The lambdas ignore the widget they are given and work on the captured reference, so the
    // findings object must outlive the bindings that use them. Here it is a child of the window.
    return {
        .get = [&findings](const QWidget *) { return QVariant(findings.Data()); },
        .set
        = [&findings](QWidget *, const QVariant &value) { findings.setData(Db::textOf(value)); },
        .watch =
            [&findings](QWidget *, QObject *receiver, const std::function<void()> &changed) {
                // With receiver as the context object, Qt drops the connection when either side is
                // destroyed.
                QObject::connect(&findings, &clsFindings::Change, receiver, changed);
            },
    };
}

} // namespace

frmPatientHistoryOccurrence::frmPatientHistoryOccurrence(const PatientWindowKind &kind)
    : VisitRecordWindow(kind, HistoryOccurrenceRecord::Type)
    , ui(std::make_unique<Ui::frmPatientHistoryOccurrence>())
    , m_findings(new clsFindings(this))
{
    ui->setupUi(content());
    // The smart date gets its text box before it is handed to the binding below.
    m_injuryDate.setTextBox(ui->cInjuryDate);
    m_injuryDate.refuseFutureDates(u"The date of injury cannot be in the future."_s);
    m_timeCheck = new TimeFieldCheck(ui->cInjuryTime);
    new PhraseTarget(ui->cAccidentDesc);
    m_findings->Category = 0;
    // Only the Add button moves findings into the worksheet.
    m_findings->setControls(ui->tvwAvail, ui->cSelected, ui->cCmd_0, ui->cCmd_1, false);
    // The bindings carry the tag values between record and controls, so this window overrides
    // neither showData nor collectData. A new field needs its own tag and a bindTag call here.
    bindings().bindTag(ui->cInjuryDate, HistoryOccurrenceRecord::DateTag, {},
        ControlAccess::smartDate(m_injuryDate));
    bindings().bindTag(ui->cInjuryTime, HistoryOccurrenceRecord::TimeTag, {}, injuryTime());
    bindings().bindTag(ui->cAccidentDesc, HistoryOccurrenceRecord::ExplanationTag);
    // Bound to the grid of selected findings, though the value itself passes through m_findings.
    bindings().bindTag(
        ui->cSelected, HistoryOccurrenceRecord::FindingsTag, {}, findingsOf(*m_findings));
    resize(820, 520);
}

frmPatientHistoryOccurrence::~frmPatientHistoryOccurrence() = default;

void frmPatientHistoryOccurrence::readData()
{
    // The findings catalogue has to be loaded before the base class reads the record, whose
    // findings tag is handed to m_findings.
    m_findings->LoadFindings();
    VisitRecordWindow::readData();
}
