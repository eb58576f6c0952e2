// SPDX-License-Identifier: GPL-2.0-or-later
#include "retryonlock.h"

#include "platform/error/spinologerror.h"

#include <QThread>

// Sorts error numbers into those worth another try and reruns a failed attempt on them, blocking
// the calling thread between rounds.
bool isRecordLocked(int errorNumber)
{
    switch (errorNumber) {
    case ErrorNumber::LockedByOther:
    case ErrorNumber::LockedSave:
    case ErrorNumber::LockedRead:
    case ErrorNumber::LockedBySession:
    case ErrorNumber::LockedTable:
        return true;
    default:
        return false;
    }
}

bool isLockConflict(int errorNumber)
{
    return isRecordLocked(errorNumber) || errorNumber == ErrorNumber::ChangedByOther
        || errorNumber == ErrorNumber::DuplicateKey;
}

void retryOnLock(
    int attempts, const std::function<void()> &attempt, const std::function<void()> &undo)
{
    for (int round = 1;; ++round) {
        try {
            attempt();
            return;
        } catch (const SpinologError &error) {
            // Runs before the decision to rethrow, so the last failure is undone too.
            if (undo)
                undo();
            // Checked after the attempt, so even attempts = 0 runs it once.
            if (!isLockConflict(error.number()) || round >= attempts)
                throw;
            // With attempts = 3 the waits are 100 and 200 ms.
            QThread::msleep(100 * round);
        }
    }
}
