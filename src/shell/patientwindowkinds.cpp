// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindowkinds.h"

#include "clinical/diagnosis/diagnosiswindows.h"
#include "clinical/exam/examnotewriters.h"
#include "clinical/exam/examwindows.h"
#include "clinical/history/historynotewriters.h"
#include "clinical/history/historywindows.h"
#include "clinical/questionnaire/questionnairenotes.h"
#include "clinical/questionnaire/questionnairewindows.h"
#include "clinical/subjective/subjectivenotewriter.h"
#include "clinical/subjective/subjectivewindows.h"
#include "demographics/demographicswindows.h"
#include "insurance/insurancewindows.h"
#include "messages/messagewindows.h"
#include "shell/shellsoapnotehost.h"
#include "soap/dxsetnotewriter.h"
#include "soap/notewriterregistry.h"
#include "soap/soapwindows.h"

using namespace Qt::StringLiterals;

// Collects what the folders contribute: window factories go into the registry, note writers into
// the host that the SOAP windows use. This function calls RegisterNoteWriters itself, on the
// writers of the host it has just made, and does so before handing that host to
// registerSoapWindows. Registering a key again replaces its factory, so if two folders claimed one
// key, the later call here would win.
void RegisterPatientWindows(PatientWindowRegistry &registry)
{
    // Each folder with windows of its own adds its registration function here.
    registerSubjectiveWindows(registry);
    registerExamWindows(registry);
    registerQuestionnaireWindows(registry);
    registerDiagnosisWindows(registry);
    registerHistoryWindows(registry);
    registerMessageWindows(registry);
    registerDemographicsWindows(registry);
    registerInsuranceWindows(registry);

    // The SOAP note window writes its note with the writers every clinical
    // folder registers for its own records.
    auto soapHost = std::make_shared<ShellSoapNoteHost>();
    RegisterNoteWriters(soapHost->noteWriters());
    registerSoapWindows(registry, soapHost);
}

void RegisterNoteWriters(NoteWriterRegistry &writers)
{
    RegisterStandardNoteWriters(writers);
    registerExamNoteWriters(writers);
    registerDiagnosisNoteWriters(writers);
    registerHistoryNoteWriters(writers);
    registerSubjectiveNoteWriters(writers);
    registerQuestionnaireNoteWriters(writers);
    // The list names record keys, so the order of the registration calls above does not set the
    // order of the note. Position alone matters here: ROM is told before ON, and tblDXSet before
    // ASMT. The section headings are only comments and are not passed on.
    writers.setNoteOrder({
        // Subjective
        u"PC"_s,
        u"HIST"_s,
        u"AUTO"_s,
        u"WC"_s,
        u"VAS"_s,
        u"ADL"_s,
        u"PAST"_s,
        u"FMLY"_s,
        // Objective
        u"GPHY"_s,
        u"tblPalpation"_s,
        u"ROM"_s,
        u"ON"_s,
        u"tblXray"_s,
        // Assessment
        u"tblDXSet"_s,
        u"ASMT"_s,
        u"PROG"_s,
        // Plan
        u"P"_s,
        u"WORK"_s,
    });
}
