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
    policies.saves.table = u"tblThirdParty"_s;
    policies.saves.shownFirst = { { u"tblThirdParty"_s,
        { { u"Created"_s, QDateTime(QDate(2024, 3, 1), QTime(9, 0)) }, { u"id"_s, u"HRB"_s },
            { u"ZOrder"_s, 0 } } } };
    policies.saves.sampleEdit = { { u"cReferenceNumber"_s } };
    policies.saves.noSampleEdit = u"a chart without policies shows none to edit until one is "
                                  "added: the policy window's own tests edit a policy"_s;
    policies.saves.mergedControl = u"cReferenceNumber"_s;
    policies.saves.editedColumn = u"ClmNum"_s;
    policies.saves.otherColumn = u"SubFirst"_s;
    registry.registerKind(policies);
}
