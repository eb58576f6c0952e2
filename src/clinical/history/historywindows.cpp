// SPDX-License-Identifier: GPL-2.0-or-later
#include "historywindows.h"

#include "clinical/history/frmpatientassessment.h"
#include "clinical/history/frmpatientautomobile.h"
#include "clinical/history/frmpatientfamilyhistory.h"
#include "clinical/history/frmpatientmemo.h"
#include "clinical/history/frmpatientpasthistory.h"
#include "patient/patientwindowregistry.h"

namespace {

template<typename Window>
PatientWindowKind kind(const char *key, const char *formName, const char *caption)
{
    PatientWindowKind result;
    result.key = QLatin1StringView(key);
    result.formName = QLatin1StringView(formName);
    result.designCaption = QLatin1StringView(caption);
    result.factory = [](const PatientWindowKind &of) { return std::make_unique<Window>(of); };
    return result;
}

} // namespace

void registerHistoryWindows(PatientWindowRegistry &registry)
{
    // Pages through dated records; closes on the save timer.
    auto assessment = kind<frmPatientAssessment>("Assessment", "frmPatientAssessment", "Assessment");
    assessment.afterSave = AfterSave::CloseOnTimer;
    assessment.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    assessment.loadFailureMessage = QStringLiteral("Unable to load assessment window.");
    assessment.saveFailureMessage = QStringLiteral("Unable to update assessment record.");
    registry.registerKind(assessment);

    auto automobile = kind<frmPatientAutomobile>(
        "Automobile", "frmPatientAutomobile", "Auto Accident Questionnaire");
    automobile.loadFailureMessage
        = QStringLiteral("Unable to load automobile accident questionnaire window.");
    automobile.saveFailureMessage
        = QStringLiteral("Unable to update automobile accident questionnaire record.");
    registry.registerKind(automobile);

    // Pages through dated records and prints the newest; a failed load
    // leaves it open; its own boxes report its failures.
    auto memo = kind<frmPatientMemo>("Memo", "frmPatientMemo", "Memo");
    memo.extraButtons = { ToolBarButton::Print };
    memo.closesWhenLoadFailed = false;
    memo.errorStyle = ErrorStyle::OwnMessageBox;
    memo.loadFailureMessage = QStringLiteral("Unable to read records for Memo.");
    memo.saveFailureMessage = QStringLiteral("Unable to file work status record.");
    registry.registerKind(memo);

    auto past = kind<frmPatientPastHistory>("PastHistory", "frmPatientPastHistory", "Medical History");
    past.errorStyle = ErrorStyle::OwnMessageBox;
    past.loadFailureMessage = QStringLiteral("Unable to read records for Medical History.");
    past.saveFailureMessage = QStringLiteral("Unable to file Medical History record.");
    registry.registerKind(past);

    // Save keeps it open.
    auto family
        = kind<frmPatientFamilyHistory>("FamilyHistory", "frmPatientFamilyHistory", "Family History");
    family.afterSave = AfterSave::StayOpen;
    family.errorStyle = ErrorStyle::OwnMessageBox;
    family.loadFailureMessage = QStringLiteral("Unable to read records for Family History.");
    family.saveFailureMessage = QStringLiteral("Unable to file Family History record.");
    registry.registerKind(family);
}
