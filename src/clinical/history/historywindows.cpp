// SPDX-License-Identifier: GPL-2.0-or-later
#include "historywindows.h"

#include "clinical/history/frmpatientassessment.h"
#include "clinical/history/frmpatientautomobile.h"
#include "clinical/history/frmpatientfamilyhistory.h"
#include "clinical/history/frmpatientmemo.h"
#include "clinical/history/frmpatientpasthistory.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

// Each kind starts from makeKind, which ties a window class to its names, then has selected
// settings changed, and is registered last so that all of them are in place. A setting not
// mentioned for a kind keeps the value makeKind gave it.
void registerHistoryWindows(PatientWindowRegistry &registry)
{
    // Pages through dated records; closes on the save timer.
    auto assessment = makeKind<frmPatientAssessment>(
        u"Assessment"_s, u"frmPatientAssessment"_s, u"Assessment"_s);
    assessment.afterSave = AfterSave::CloseOnTimer;
    // New is offered as a button here because this window adds dated records.
    assessment.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    assessment.loadFailureMessage = u"Unable to load assessment window."_s;
    assessment.saveFailureMessage = u"Unable to update assessment record."_s;
    registry.registerKind(assessment);

    // Sets neither an after-save action nor an error style, so both stay as makeKind leaves them.
    auto automobile = makeKind<frmPatientAutomobile>(
        u"Automobile"_s, u"frmPatientAutomobile"_s, u"Auto Accident Questionnaire"_s);
    automobile.loadFailureMessage = u"Unable to load automobile accident questionnaire window."_s;
    automobile.saveFailureMessage = u"Unable to update automobile accident questionnaire record."_s;
    automobile.toolTips = { { ToolBarButton::Save, u"Save Changes"_s } };
    registry.registerKind(automobile);

    // Pages through dated records and prints the newest; a failed load
    // leaves it open; its own boxes report its failures.
    auto memo = makeKind<frmPatientMemo>(u"Memo"_s, u"frmPatientMemo"_s, u"Memo"_s);
    // There is no New button, because the window's own picker lists "New Work Status" for starting
    // a notice.
    memo.extraButtons = { ToolBarButton::Delete, ToolBarButton::Print };
    memo.closesWhenLoadFailed = false;
    memo.errorStyle = ErrorStyle::OwnMessageBox;
    memo.loadFailureMessage = u"Unable to read records for Memo."_s;
    memo.saveFailureMessage = u"Unable to file work status record."_s;
    // The tool tips name what these buttons act on in this window: the stored note and its
    // printout.
    memo.toolTips = { { ToolBarButton::Delete, u"Delete note"_s },
        { ToolBarButton::Print, u"Print Memo"_s } };
    registry.registerKind(memo);

    auto past = makeKind<frmPatientPastHistory>(
        u"PastHistory"_s, u"frmPatientPastHistory"_s, u"Medical History"_s);
    // Memo, medical history and family history report through their own message boxes; assessment
    // and automobile keep the default style.
    past.errorStyle = ErrorStyle::OwnMessageBox;
    past.loadFailureMessage = u"Unable to read records for Medical History."_s;
    // The one kind here with a separate message for a record that was read but could not be shown.
    past.displayFailureMessage = u"Unable to display Medical History record."_s;
    past.saveFailureMessage = u"Unable to file Medical History record."_s;
    registry.registerKind(past);

    // Save keeps it open.
    auto family = makeKind<frmPatientFamilyHistory>(
        u"FamilyHistory"_s, u"frmPatientFamilyHistory"_s, u"Family History"_s);
    family.afterSave = AfterSave::StayOpen;
    family.errorStyle = ErrorStyle::OwnMessageBox;
    family.loadFailureMessage = u"Unable to read records for Family History."_s;
    family.saveFailureMessage = u"Unable to file Family History record."_s;
    registry.registerKind(family);
}
