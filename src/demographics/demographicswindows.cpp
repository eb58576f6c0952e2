// SPDX-License-Identifier: GPL-2.0-or-later
#include "demographicswindows.h"

#include "core/modsgocommonfunctions.h"
#include "demographics/frmpatgeneral.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"

DemographicsServices DemographicsServices::standalone()
{
    return { [] { return false; }, [] { return Clock::today(); }, [] { PlayChime(); } };
}

void registerDemographicsWindows(PatientWindowRegistry &registry, DemographicsServices services)
{
    // Its own Undo and Update buttons; its record asks its own closing
    // question (message 1600); a failed save keeps the window open with its
    // edits. Activating it leaves the current patient as it is.
    PatientWindowKind general;
    general.key = QStringLiteral("General");
    general.formName = QStringLiteral("frmPatGeneral");
    general.designCaption = QStringLiteral("General");
    general.toolBar = ToolBarKind::Own;
    general.afterSave = AfterSave::StayOpen;
    general.activationKeepsCurrentPatient = true;
    general.saveFailureMessage
        = QStringLiteral("Unable to update your information... your changes were not completed.");
    general.factory = [services](const PatientWindowKind &kind) {
        return std::make_unique<frmPatGeneral>(kind, services);
    };
    registry.registerKind(general);
}
