// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosiswindows.h"

#include "clinical/diagnosis/frmpatdx.h"
#include "clinical/diagnosis/frmpatienttreatmentplan.h"
#include "clinical/diagnosis/plannotewriter.h"
#include "patient/patientwindowregistry.h"
#include "soap/notewriterregistry.h"

using namespace Qt::StringLiterals;

void registerDiagnosisWindows(PatientWindowRegistry &registry)
{
    // Its own tool panel. Two records, each with its question on closing:
    // the set, saved by the panel, and the assessment, saved by Update.
    auto diagnosis = makeKind<frmPatDX>(u"Diagnosis"_s, u"frmPatDX"_s, u"Diagnosis"_s);
    diagnosis.toolBar = ToolBarKind::Own;
    diagnosis.afterSave = AfterSave::StayOpen;
    diagnosis.closeQuestion = CloseQuestion::Ask;
    diagnosis.closesWhenLoadFailed = false;
    diagnosis.saveFailureMessage = u"Unable to update assessment record."_s;
    registry.registerKind(diagnosis);

    auto plan = makeKind<frmPatientTreatmentPlan>(
        u"TreatmentPlan"_s, u"frmPatientTreatmentPlan"_s, u"Treatment Plan"_s);
    plan.afterSave = AfterSave::CloseOnTimer;
    plan.loadFailureMessage = u"Unable to load treatment plan window."_s;
    plan.saveFailureMessage = u"Unable to update treatment plan record."_s;
    registry.registerKind(plan);
}

void registerDiagnosisNoteWriters(NoteWriterRegistry &writers)
{
    writers.registerWriter(std::make_unique<PlanNoteWriter>());
}
