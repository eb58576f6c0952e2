// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairewindows.h"

#include "clinical/questionnaire/frmpatientadl.h"
#include "clinical/questionnaire/frmpatienthistoryoccurrence.h"
#include "clinical/questionnaire/frmpatientprognosis.h"
#include "clinical/questionnaire/frmpatientvas.h"
#include "clinical/questionnaire/frmpatientworkcomp.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

// Describes the five questionnaire windows to the registry. For each one, makeKind() ties the
// window class to its texts, the assignments after it change what differs from the defaults, and
// registerKind() receives the result. All settings of a kind are therefore made before its
// registerKind() call. A setting not mentioned stays as makeKind() left it.
void registerQuestionnaireWindows(PatientWindowRegistry &registry)
{
    // Saved through the 250 ms save timer; a failed load leaves it open; its
    // own boxes report its failures.
    auto prognosis
        = makeKind<frmPatientPrognosis>(u"Prognosis"_s, u"frmPatientPrognosis"_s, u"Prognosis"_s);
    prognosis.afterSave = AfterSave::CloseOnTimer;
    // Prognosis is the only kind here that asks for extra buttons.
    prognosis.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    prognosis.closesWhenLoadFailed = false;
    prognosis.errorStyle = ErrorStyle::OwnMessageBox;
    // Only the load and save texts are set, as for the history window below. These two use
    // OwnMessageBox, while the other three kinds set read and display texts as well.
    prognosis.loadFailureMessage = u"Unable to load prognosis window."_s;
    prognosis.saveFailureMessage = u"Unable to file prognosis record."_s;
    registry.registerKind(prognosis);

    auto vas
        = makeKind<frmPatientVAS>(u"VAS"_s, u"frmPatientVAS"_s, u"Visual Analog Progress Rating"_s);
    vas.loadFailureMessage = u"Unable to load visual analog progress rating screen."_s;
    vas.saveFailureMessage = u"Unable to file visual analog progress rating screen."_s;
    vas.readFailureMessage = u"Unable to read records for Visual Analog Progress Rating."_s;
    vas.displayFailureMessage = u"Unable to display visual analog progress rating record."_s;
    // One button, Save: the rating is not undone.
    vas.undoButton = false;
    // With undo switched off, Save is the one button that gets a tool tip here.
    vas.toolTips = { { ToolBarButton::Save, u"Save"_s } };
    registry.registerKind(vas);

    auto workComp = makeKind<frmPatientWorkComp>(
        u"WorkComp"_s, u"frmPatientWorkComp"_s, u"Worker's Compensation Questionnaire"_s);
    // This kind changes only its failure texts and the Save tool tip; closing, buttons and error
    // style stay at their defaults.
    workComp.loadFailureMessage = u"Unable to load worker's compensation window."_s;
    workComp.saveFailureMessage = u"Unable to file Worker's Compensation Questionnaire record."_s;
    workComp.readFailureMessage
        = u"Unable to read records for the Worker's Compensation Questionnaire."_s;
    workComp.displayFailureMessage
        = u"Unable to display Worker's Compensation Questionnaire record."_s;
    workComp.toolTips = { { ToolBarButton::Save, u"Save Changes"_s } };
    registry.registerKind(workComp);

    // Its own boxes report its failures.
    auto history = makeKind<frmPatientHistoryOccurrence>(
        u"HistoryOccurrence"_s, u"frmPatientHistoryOccurrence"_s, u"History of Occurrence"_s);
    // Unlike prognosis, which shares this error style, the window keeps the default behaviour
    // after a save and after a failed load.
    history.errorStyle = ErrorStyle::OwnMessageBox;
    history.loadFailureMessage = u"Unable to read records for History of Occurrence."_s;
    history.saveFailureMessage = u"Unable to file History of Occurrence record."_s;
    history.toolTips = { { ToolBarButton::Save, u"Save Changes"_s } };
    registry.registerKind(history);

    auto adl
        = makeKind<frmPatientADL>(u"ADL"_s, u"frmPatientADL"_s, u"Activities of Daily Living"_s);
    // Nothing but the four failure texts is set for this kind, so even its tool tips are the
    // defaults.
    adl.loadFailureMessage = u"Unable to load ADL window."_s;
    adl.saveFailureMessage = u"Unable to file ADL record."_s;
    adl.readFailureMessage = u"Unable to read records for ADL."_s;
    adl.displayFailureMessage = u"Unable to display ADL record."_s;
    registry.registerKind(adl);
}
