// SPDX-License-Identifier: GPL-2.0-or-later
#include "messagehost.h"

// Defaults for a shell that overrides nothing; mayCompleteMessages() asks through the virtual
// calls, so an override changes its answer.
MessageHost::~MessageHost() = default;

QString MessageHost::userId() const
{
    return QString();
}

bool MessageHost::allowCompleteMessage() const
{
    return false;
}

bool MessageHost::saveTone() const
{
    return true;
}

bool MessageHost::mayCompleteMessages() const
{
    return !userId().isEmpty() && allowCompleteMessage();
}
