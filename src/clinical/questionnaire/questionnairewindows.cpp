// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairewindows.h"

#include "clinical/questionnaire/frmpatientadl.h"
#include "clinical/questionnaire/frmpatienthistoryoccurrence.h"
#include "clinical/questionnaire/frmpatientprognosis.h"
#include "clinical/questionnaire/frmpatientvas.h"
#include "clinical/questionnaire/frmpatientworkcomp.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

void registerQuestionnaireWindows(PatientWindowRegistry &registry)
{
    // Saved through the 250 ms save timer; a failed load leaves it open; its
    // own boxes report its failures.
    auto prognosis
        = makeKind<frmPatientPrognosis>(u"Prognosis"_s, u"frmPatientPrognosis"_s, u"Prognosis"_s);
    prognosis.afterSave = AfterSave::CloseOnTimer;
    prognosis.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    prognosis.closesWhenLoadFailed = false;
    prognosis.errorStyle = ErrorStyle::OwnMessageBox;
    prognosis.loadFailureMessage = QStringLiteral("Unable to load prognosis window.");
    prognosis.saveFailureMessage = QStringLiteral("Unable to file prognosis record.");
    registry.registerKind(prognosis);

    auto vas
        = makeKind<frmPatientVAS>(u"VAS"_s, u"frmPatientVAS"_s, u"Visual Analog Progress Rating"_s);
    vas.loadFailureMessage = QStringLiteral("Unable to load visual analog progress rating screen.");
    vas.saveFailureMessage = QStringLiteral("Unable to file visual analog progress rating screen.");
    vas.readFailureMessage
        = QStringLiteral("Unable to read records for Visual Analog Progress Rating.");
    vas.displayFailureMessage
        = QStringLiteral("Unable to display visual analog progress rating record.");
    // One button, Save: the rating is not undone.
    vas.undoButton = false;
    vas.toolTips = { { ToolBarButton::Save, u"Save"_s } };
    registry.registerKind(vas);

    auto workComp = makeKind<frmPatientWorkComp>(
        u"WorkComp"_s, u"frmPatientWorkComp"_s, u"Worker's Compensation Questionnaire"_s);
    workComp.loadFailureMessage = QStringLiteral("Unable to load worker's compensation window.");
    workComp.saveFailureMessage
        = QStringLiteral("Unable to file Worker's Compensation Questionnaire record.");
    workComp.readFailureMessage
        = QStringLiteral("Unable to read records for the Worker's Compensation Questionnaire.");
    workComp.displayFailureMessage
        = QStringLiteral("Unable to display Worker's Compensation Questionnaire record.");
    workComp.toolTips = { { ToolBarButton::Save, u"Save Changes"_s } };
    registry.registerKind(workComp);

    // Its own boxes report its failures.
    auto history = makeKind<frmPatientHistoryOccurrence>(
        u"HistoryOccurrence"_s, u"frmPatientHistoryOccurrence"_s, u"History of Occurrence"_s);
    history.errorStyle = ErrorStyle::OwnMessageBox;
    history.loadFailureMessage
        = QStringLiteral("Unable to read records for History of Occurrence.");
    history.saveFailureMessage = QStringLiteral("Unable to file History of Occurrence record.");
    history.toolTips = { { ToolBarButton::Save, u"Save Changes"_s } };
    registry.registerKind(history);

    auto adl
        = makeKind<frmPatientADL>(u"ADL"_s, u"frmPatientADL"_s, u"Activities of Daily Living"_s);
    adl.loadFailureMessage = QStringLiteral("Unable to load ADL window.");
    adl.saveFailureMessage = QStringLiteral("Unable to file ADL record.");
    adl.readFailureMessage = QStringLiteral("Unable to read records for ADL.");
    adl.displayFailureMessage = QStringLiteral("Unable to display ADL record.");
    registry.registerKind(adl);
}
