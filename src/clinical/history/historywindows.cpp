// SPDX-License-Identifier: GPL-2.0-or-later
#include "historywindows.h"

#include "clinical/history/frmpatientassessment.h"
#include "clinical/history/frmpatientautomobile.h"
#include "clinical/history/frmpatientfamilyhistory.h"
#include "clinical/history/frmpatientmemo.h"
#include "clinical/history/frmpatientpasthistory.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

namespace {

// Registers the kind, made by the window class.
template<typename Window>
void add(PatientWindowRegistry &registry, PatientWindowKind kind)
{
    kind.factory = [](const PatientWindowKind &of) { return std::make_unique<Window>(of); };
    registry.registerKind(kind);
}

} // namespace

void registerHistoryWindows(PatientWindowRegistry &registry)
{
    // Pages through dated records; closes on the save timer.
    PatientWindowKind assessment;
    assessment.key = u"Assessment"_s;
    assessment.formName = u"frmPatientAssessment"_s;
    assessment.designCaption = u"Assessment"_s;
    assessment.afterSave = AfterSave::CloseOnTimer;
    assessment.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    assessment.loadFailureMessage = u"Unable to load assessment window."_s;
    assessment.saveFailureMessage = u"Unable to update assessment record."_s;
    add<frmPatientAssessment>(registry, std::move(assessment));

    PatientWindowKind automobile;
    automobile.key = u"Automobile"_s;
    automobile.formName = u"frmPatientAutomobile"_s;
    automobile.designCaption = u"Auto Accident Questionnaire"_s;
    automobile.loadFailureMessage = u"Unable to load automobile accident questionnaire window."_s;
    automobile.saveFailureMessage = u"Unable to update automobile accident questionnaire record."_s;
    add<frmPatientAutomobile>(registry, std::move(automobile));

    // Pages through dated records and prints the newest; a failed load
    // leaves it open; its own boxes report its failures.
    PatientWindowKind memo;
    memo.key = u"Memo"_s;
    memo.formName = u"frmPatientMemo"_s;
    memo.designCaption = u"Memo"_s;
    memo.extraButtons = { ToolBarButton::Print };
    memo.closesWhenLoadFailed = false;
    memo.errorStyle = ErrorStyle::OwnMessageBox;
    memo.loadFailureMessage = u"Unable to read records for Memo."_s;
    memo.saveFailureMessage = u"Unable to file work status record."_s;
    add<frmPatientMemo>(registry, std::move(memo));

    PatientWindowKind past;
    past.key = u"PastHistory"_s;
    past.formName = u"frmPatientPastHistory"_s;
    past.designCaption = u"Medical History"_s;
    past.errorStyle = ErrorStyle::OwnMessageBox;
    past.loadFailureMessage = u"Unable to read records for Medical History."_s;
    past.saveFailureMessage = u"Unable to file Medical History record."_s;
    add<frmPatientPastHistory>(registry, std::move(past));

    // Save keeps it open.
    PatientWindowKind family;
    family.key = u"FamilyHistory"_s;
    family.formName = u"frmPatientFamilyHistory"_s;
    family.designCaption = u"Family History"_s;
    family.afterSave = AfterSave::StayOpen;
    family.errorStyle = ErrorStyle::OwnMessageBox;
    family.loadFailureMessage = u"Unable to read records for Family History."_s;
    family.saveFailureMessage = u"Unable to file Family History record."_s;
    add<frmPatientFamilyHistory>(registry, std::move(family));
}
