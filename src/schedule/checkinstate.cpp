// SPDX-License-Identifier: GPL-2.0-or-later
#include "checkinstate.h"

namespace CheckInState {

int value(const QVariant &state)
{
    return state.isNull() ? 0 : state.toInt();
}

bool IsCheckedInHere(const QVariant &state)
{
    if (state.isNull())
        return false;
    const int bits = state.toInt();
    // The office program's bit wins: State 5 (1 + 4) is not checked in here, State 4 is.
    if (bits & InOffice)
        return false;
    return bits & InHere;
}

int SignedInStateIcon(int state)
{
    return isCheckedOut(state) ? IconCheckedOut : IconWaiting;
}

bool isCheckedOut(int state)
{
    return state & (OutOffice | OutHere);
}

bool isFinished(int state)
{
    // Each pair must be complete within one program: 12 (4 + 8) is finished, 6 (4 + 2) is not, and
    // 44 (12 + 32) is kept back by the hold.
    const bool here = (state & InHere) && (state & OutHere);
    const bool office = (state & InOffice) && (state & OutOffice);
    return (here || office) && !(state & (PendingTransactions | HeldAtCheckOut));
}

bool isHeldByBilling(const QVariant &pendingCommit)
{
    return !pendingCommit.isNull() && pendingCommit.toInt() == 0;
}

int completedState(const QVariant &state, const QVariant &pendingCommit)
{
    // Bits outside these two are kept within 16 bits. State 4 becomes 44 while billing holds the
    // row, else 12; an old bit 32 is cleared.
    int bits = qint16(value(state)) | OutHere;
    if (isHeldByBilling(pendingCommit))
        bits |= HeldAtCheckOut;
    else
        bits &= ~HeldAtCheckOut;
    return bits;
}

} // namespace CheckInState
