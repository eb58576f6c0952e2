// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>

// True for the engine errors of a row or table another workstation holds
// (3158, 3186 to 3189), which the error handler tells the user in its own
// words ("Information is in use by another workstation.").
bool isRecordLocked(int errorNumber);
// True for those, for a row another workstation changed meanwhile, and for
// a key it wrote first: a later attempt may succeed.
bool isLockConflict(int errorNumber);

// Runs the attempt; when it fails on a lock conflict, waits a little longer
// each time and runs it again, at most `attempts` times in all. `undo`, when
// given, runs after every failed attempt (to cancel a half-done edit). Other
// errors, and the conflict of the last attempt, reach the caller.
void retryOnLock(
    int attempts, const std::function<void()> &attempt, const std::function<void()> &undo = {});
