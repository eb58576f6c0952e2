// SPDX-License-Identifier: GPL-2.0-or-later
#include "messagewindows.h"

#include "messages/frmpatmessage.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

void registerMessageWindows(PatientWindowRegistry &registry)
{
    // Its own button bar; nothing to save or ask on closing; activating it
    // only renews its patient's index.
    auto messages
        = makeKind<frmPatMessage>(u"MSG"_s, u"frmPatMessage"_s, u"Popup Messages and Projects"_s);
    messages.toolBar = ToolBarKind::Own;
    messages.afterSave = AfterSave::StayOpen;
    messages.activationKeepsCurrentPatient = true;
    messages.patientCaptionPrefix = u"Messages: "_s;
    registry.registerKind(messages);
}
