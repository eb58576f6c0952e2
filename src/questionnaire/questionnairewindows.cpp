// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairewindows.h"

#include "patient/patientwindowregistry.h"
#include "questionnaire/frmpatientadl.h"
#include "questionnaire/frmpatienthistoryoccurrence.h"
#include "questionnaire/frmpatientprognosis.h"
#include "questionnaire/frmpatientvas.h"
#include "questionnaire/frmpatientworkcomp.h"

namespace {

// Describes each questionnaire window to the registry, which can then create it through its
// factory. The kind template fills in the key, names and factory for one window class, and
// registerQuestionnaireWindows adds the messages and any behaviour that differs before registering
// the result. Settings not assigned here keep the defaults of PatientWindowKind.
template<typename Window>
PatientWindowKind kind(const char *key, const char *formName, const char *caption)
{
    PatientWindowKind result;
    result.key = QLatin1StringView(key);
    result.formName = QLatin1StringView(formName);
    result.designCaption = QLatin1StringView(caption);
    // The lambda captures nothing. The window class is fixed by the template argument, and the
    // kind is passed in at the call, so the factory does not depend on the local result, which is
    // gone by then.
    result.factory = [](const PatientWindowKind &of) { return std::make_unique<Window>(of); };
    return result;
}

} // namespace

void registerQuestionnaireWindows(PatientWindowRegistry &registry)
{
    // Saved through the 250 ms save timer; a failed load leaves it open; its
    // own boxes report its failures.
    auto prognosis = kind<frmPatientPrognosis>("Prognosis", "frmPatientPrognosis", "Prognosis");
    prognosis.afterSave = AfterSave::CloseOnTimer;
    prognosis.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    prognosis.closesWhenLoadFailed = false;
    prognosis.errorStyle = ErrorStyle::OwnMessageBox;
    prognosis.loadFailureMessage = QStringLiteral("Unable to load prognosis window.");
    prognosis.saveFailureMessage = QStringLiteral("Unable to file prognosis record.");
    // Registered last, once every setting is filled in, because the kind is a local of this
    // function.
    registry.registerKind(prognosis);

    // Only the messages are set, so this window saves, closes and reports errors in the default
    // way.
    auto vas = kind<frmPatientVAS>("VAS", "frmPatientVAS", "Visual Analog Progress Rating");
    vas.loadFailureMessage = QStringLiteral("Unable to load visual analog progress rating screen.");
    vas.saveFailureMessage = QStringLiteral("Unable to file visual analog progress rating screen.");
    registry.registerKind(vas);

    auto workComp = kind<frmPatientWorkComp>(
        "WorkComp", "frmPatientWorkComp", "Worker's Compensation Questionnaire");
    workComp.loadFailureMessage = QStringLiteral("Unable to load worker's compensation window.");
    workComp.saveFailureMessage
        = QStringLiteral("Unable to file Worker's Compensation Questionnaire record.");
    registry.registerKind(workComp);

    // Its own boxes report its failures.
    auto history = kind<frmPatientHistoryOccurrence>(
        "HistoryOccurrence", "frmPatientHistoryOccurrence", "History of Occurrence");
    // Unlike the prognosis window, this one changes only the error style; its buttons and its
    // behaviour after saving stay at the defaults.
    history.errorStyle = ErrorStyle::OwnMessageBox;
    history.loadFailureMessage = QStringLiteral("Unable to read records for History of Occurrence.");
    history.saveFailureMessage = QStringLiteral("Unable to file History of Occurrence record.");
    registry.registerKind(history);

    // Takes the defaults throughout, like the rating and worker's compensation windows.
    auto adl = kind<frmPatientADL>("ADL", "frmPatientADL", "Activities of Daily Living");
    adl.loadFailureMessage = QStringLiteral("Unable to load ADL window.");
    adl.saveFailureMessage = QStringLiteral("Unable to file ADL record.");
    registry.registerKind(adl);
}
