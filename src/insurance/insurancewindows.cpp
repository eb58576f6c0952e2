// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancewindows.h"

#include "insurance/frmpatinscarrier.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

void registerInsuranceWindows(PatientWindowRegistry &registry)
{
    // Its title names the patient twice; its own strip holds the commands;
    // saving keeps it open; before a SOAP note it is closed through its own
    // question; activating it leaves the current patient as it is.
    auto policies
        = makeKind<frmPatInsCarrier>(u"IC"_s, u"frmPatInsCarrier"_s, u"Insurance Policies:"_s);
    policies.captionNamesPatient = true;
    policies.toolBar = ToolBarKind::Own;
    policies.afterSave = AfterSave::StayOpen;
    policies.beforeNote = BeforeNote::ClosedThroughQuestion;
    policies.activationKeepsCurrentPatient = true;
    policies.closesWhenLoadFailed = false;
    registry.registerKind(policies);
}
