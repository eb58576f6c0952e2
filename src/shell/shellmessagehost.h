// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "messages/messagehost.h"

// The shell's side of the patient messages: the signed-in user's id from
// the session's user record and the completion right from the attendant.
class ShellMessageHost : public MessageHost
{
public:
    QString userId() const override;
    bool allowCompleteMessage() const override;
    bool saveTone() const override;
};
