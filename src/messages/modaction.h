// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The projects' module.
namespace modAction {

// Runs the messages session's alarm check now: the signed-in user's actions
// whose alarm has come, each in the alarm window (see ActionAlarms).
void ActionAlarmCheck();

} // namespace modAction
