// SPDX-License-Identifier: GPL-2.0-or-later
#include "modaction.h"

#include "messages/actionalarms.h"
#include "messages/messagessession.h"

namespace modAction {

// Forwards to the current session's alarm check, creating it if needed; without a session nothing
// happens.
void ActionAlarmCheck()
{
    if (MessagesSession *session = MessagesSession::current())
        session->actionAlarms().check();
}

} // namespace modAction
