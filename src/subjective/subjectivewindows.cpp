// SPDX-License-Identifier: GPL-2.0-or-later
#include "subjectivewindows.h"

#include "patient/patientwindowregistry.h"

// Describes the subjective window as a PatientWindowKind and hands that description to the
// registry, factory included.
void registerSubjectiveWindows(PatientWindowRegistry &registry, SubjectiveOptionReader options)
{
    PatientWindowKind subjective;
    subjective.key = QStringLiteral("Subjective");
    subjective.formName = QStringLiteral("frmPatientSubjective");
    subjective.designCaption = QStringLiteral("Subjective");
    // Save leaves the window open; closing saves without a question.
    subjective.afterSave = AfterSave::StayOpen;
    subjective.closeQuestion = CloseQuestion::SaveWithoutAsking;
    subjective.patientSlot = PatientSlot::SubjectiveWindow;
    subjective.loadFailureMessage = QStringLiteral("Unable to load subjective screen.");
    subjective.saveFailureMessage = QStringLiteral("Unable to update subjective record.");
    // The options reader is captured by value, so the factory stays usable after this function has
    // returned. An empty reader is passed on as it is, without a check here.
    subjective.factory = [options](const PatientWindowKind &kind) {
        return std::make_unique<frmPatientSubjective>(kind, options);
    };
    registry.registerKind(subjective);
}
