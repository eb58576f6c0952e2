// SPDX-License-Identifier: GPL-2.0-or-later
#include "messagewindows.h"

#include "messages/frmpatmessage.h"
#include "patient/patientwindowregistry.h"

void registerMessageWindows(PatientWindowRegistry &registry, MessageWindowServices services)
{
    // Its own button bar; nothing to save or ask on closing; activating it
    // only renews its patient's index.
    PatientWindowKind messages;
    messages.key = QStringLiteral("MSG");
    messages.formName = QStringLiteral("frmPatMessage");
    messages.designCaption = QStringLiteral("Popup Messages and Projects");
    messages.toolBar = ToolBarKind::Own;
    messages.afterSave = AfterSave::StayOpen;
    messages.activationKeepsCurrentPatient = true;
    messages.factory = [services](const PatientWindowKind &kind) {
        return std::make_unique<frmPatMessage>(kind, services);
    };
    registry.registerKind(messages);
}
