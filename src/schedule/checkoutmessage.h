// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariant>

// The question before checking out a patient whom the billing front end
// still holds. Reasons: 1 still in use by the billing front end, 2 pending
// transactions, 3 checked in by the office program, 4 checked in here.
//
// In the override view the box only refuses (OK). Otherwise it asks Yes or
// No; when the user ticks "Do not show this message", the answer given is
// remembered with the choice and stands for later check-outs without a box.
bool CheckOutMessage(int Reason, bool bDisplayOverride);
// True when the row may be checked out now: it is not held by the billing
// front end (bQZPendingCommit False; Null is not held), or the user
// overrides the hold.
bool IsReadyToCheckOut(const QVariant &pendingCommit, bool bDisplayOverride);
