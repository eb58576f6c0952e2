// SPDX-License-Identifier: GPL-2.0-or-later
#include "deletedappointment.h"

#include "core/msgbox.h"

using namespace Qt::StringLiterals;

// Joins a fixed sentence, ending in a space, and the caller's text in one warning box.
void TellAppointmentDeleted(const QString &consequence)
{
    MsgBox(u"This appointment has been deleted at another workstation. "_s + consequence,
        MsgBoxStyle::Exclamation);
}
