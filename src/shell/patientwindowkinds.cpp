// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindowkinds.h"

#include "exam/examwindows.h"
#include "patient/placeholderwindows.h"
#include "questionnaire/questionnairenotes.h"
#include "questionnaire/questionnairewindows.h"
#include "shell/clsspinologoptions.h"
#include "shell/shellsession.h"
#include "shell/shellsoapnotehost.h"
#include "soap/soapwindows.h"
#include "subjective/subjectivenotewriter.h"
#include "subjective/subjectivewindows.h"

void RegisterPatientWindows(PatientWindowRegistry &registry)
{
    registerPlaceholderWindows(registry);
    // Each folder with windows of its own adds its registration function here.
    registerSubjectiveWindows(registry, [](int index) {
        const ShellSession *shell = ShellSession::current();
        return shell && shell->gOptions ? shell->gOptions->GetOption(index) : QVariant();
    });
    registerExamWindows(registry);
    registerQuestionnaireWindows(registry);

    // The SOAP note window writes its note with the writers every clinical
    // folder registers for its own records.
    auto soapHost = std::make_shared<ShellSoapNoteHost>();
    registerSubjectiveNoteWriters(soapHost->noteWriters());
    registerQuestionnaireNoteWriters(soapHost->noteWriters());
    registerSoapWindows(registry, soapHost);
}
