// SPDX-License-Identifier: GPL-2.0-or-later
#include "subjectivewindows.h"

#include "clinical/subjective/frmpatientsubjective.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

// Describes the window kind of frmPatientSubjective, with its saving and closing behaviour, its
// patient slot and the messages for a failed load, save or display, and hands it to the registry.
// The kind is filled in completely before registerKind() receives it.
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
    registry.registerKind(subjective);
}
