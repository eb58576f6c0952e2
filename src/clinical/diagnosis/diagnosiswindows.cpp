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
    // A new set with its narrative typed; the panel's Save button saves it.
    const QDateTime stored(QDate(2024, 3, 1), QTime(9, 0));
    diagnosis.saves.table = u"tblDXSet"_s;
    diagnosis.saves.shownFirst = {
        { u"tblDXSet"_s,
            { { u"DateStamp"_s, stored }, { u"CounterID"_s, stored }, { u"DxDate"_s, stored },
                { u"Narrative"_s, u"Stored narrative"_s } } },
        { u"tblVisitCounter"_s,
            { { u"Type"_s, 2 }, { u"RecordCreated"_s, stored }, { u"EnteredOn"_s, stored },
                { u"VisitsAllowed"_s, 12 }, { u"ExpiresOn"_s, stored.addYears(1) } } },
    };
    diagnosis.saves.sampleEdit = { { u"cButton_0"_s }, { u"cNarrative"_s } };
    diagnosis.saves.saveButton = u"cButton_2"_s;
    diagnosis.saves.mergedControl = u"cNarrative"_s;
    diagnosis.saves.editedColumn = u"Narrative"_s;
    diagnosis.saves.otherColumn = u"DX8"_s;
    registry.registerKind(diagnosis);

    auto plan = makeKind<frmPatientTreatmentPlan>(
        u"TreatmentPlan"_s, u"frmPatientTreatmentPlan"_s, u"Treatment Plan"_s);
    plan.afterSave = AfterSave::CloseOnTimer;
    plan.loadFailureMessage = u"Unable to load treatment plan window."_s;
    plan.saveFailureMessage = u"Unable to update treatment plan record."_s;
    // Each save adds a new version of the plan.
    plan.saves.table = u"SG_DSD"_s;
    plan.saves.visitType = u"P"_s;
    plan.saves.addsVersion = true;
    plan.saves.sampleEdit = { { u"ctlDigitalTravelCard"_s } };
    registry.registerKind(plan);
}

void registerDiagnosisNoteWriters(NoteWriterRegistry &writers)
{
    writers.registerWriter(std::make_unique<PlanNoteWriter>());
}
