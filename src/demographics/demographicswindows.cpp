// SPDX-License-Identifier: GPL-2.0-or-later
#include "demographicswindows.h"

#include "demographics/frmpatgeneral.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

void registerDemographicsWindows(PatientWindowRegistry &registry)
{
    // Its own Undo and Update buttons; its record asks its own closing
    // question (message 1600); a failed save keeps the window open with its
    // edits. Activating it leaves the current patient as it is.
    auto general = makeKind<frmPatGeneral>(u"General"_s, u"frmPatGeneral"_s, u"General"_s);
    general.toolBar = ToolBarKind::Own;
    general.afterSave = AfterSave::StayOpen;
    general.activationKeepsCurrentPatient = true;
    general.saveFailureMessage
        = u"Unable to update your information... your changes were not completed."_s;
    registry.registerKind(general);
}
