// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosiswindows.h"

#include "clinical/diagnosis/frmpatdx.h"
#include "clinical/diagnosis/frmpatienttreatmentplan.h"
#include "clinical/diagnosis/plannotewriter.h"
#include "core/modsgocommonfunctions.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "soap/notewriterregistry.h"

DiagnosisServices DiagnosisServices::standalone()
{
    return { [] { return Clock::now(); }, [] { PlayChime(); }, {} };
}

void registerDiagnosisWindows(PatientWindowRegistry &registry, DiagnosisServices services)
{
    // Its own tool panel. Two records, each with its question on closing:
    // the set, saved by the panel, and the assessment, saved by Update.
    PatientWindowKind diagnosis;
    diagnosis.key = QStringLiteral("Diagnosis");
    diagnosis.formName = QStringLiteral("frmPatDX");
    diagnosis.designCaption = QStringLiteral("Diagnosis");
    diagnosis.toolBar = ToolBarKind::Own;
    diagnosis.afterSave = AfterSave::StayOpen;
    diagnosis.closeQuestion = CloseQuestion::Ask;
    diagnosis.closesWhenLoadFailed = false;
    diagnosis.saveFailureMessage = QStringLiteral("Unable to update assessment record.");
    diagnosis.factory = [services](const PatientWindowKind &kind) {
        return std::make_unique<frmPatDX>(kind, services);
    };
    registry.registerKind(diagnosis);

    PatientWindowKind plan;
    plan.key = QStringLiteral("TreatmentPlan");
    plan.formName = QStringLiteral("frmPatientTreatmentPlan");
    plan.designCaption = QStringLiteral("Treatment Plan");
    plan.afterSave = AfterSave::CloseOnTimer;
    plan.loadFailureMessage = QStringLiteral("Unable to load treatment plan window.");
    plan.saveFailureMessage = QStringLiteral("Unable to update treatment plan record.");
    plan.factory = [](const PatientWindowKind &kind) {
        return std::make_unique<frmPatientTreatmentPlan>(kind);
    };
    registry.registerKind(plan);
}

void registerDiagnosisNoteWriters(NoteWriterRegistry &writers)
{
    writers.registerWriter(std::make_unique<PlanNoteWriter>());
}
