// SPDX-License-Identifier: GPL-2.0-or-later
#include "subjectivewindows.h"

#include "clinical/subjective/frmpatientsubjective.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

void registerSubjectiveWindows(PatientWindowRegistry &registry)
{
    auto subjective = makeKind<frmPatientSubjective>(
        u"Subjective"_s, u"frmPatientSubjective"_s, u"Subjective"_s);
    // Save leaves the window open; closing saves without a question.
    subjective.afterSave = AfterSave::StayOpen;
    subjective.closeQuestion = CloseQuestion::SaveWithoutAsking;
    subjective.patientSlot = PatientSlot::SubjectiveWindow;
    subjective.loadFailureMessage = u"Unable to load subjective screen."_s;
    subjective.saveFailureMessage = u"Unable to update subjective record."_s;
    subjective.displayFailureMessage = u"Unable to display subjective record."_s;
    // Each save adds a new version of the complaints.
    subjective.saves.table = u"SG_DSD"_s;
    subjective.saves.visitType = u"PC"_s;
    subjective.saves.addsVersion = true;
    subjective.saves.noSampleEdit
        = u"a complaint is picked on the body view from those listed for the patient's sex"_s;
    registry.registerKind(subjective);
}
