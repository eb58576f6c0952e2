// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QVariant>

// The State bits of a check-in row, shared with the office program and its
// billing front end, and the rules the front desk reads from them.
namespace CheckInState {

inline constexpr int InOffice = 1; // checked in by the office program
inline constexpr int OutOffice = 2; // checked out by the office program
inline constexpr int InHere = 4; // checked in by this program
inline constexpr int OutHere = 8; // checked out by this program
inline constexpr int PendingTransactions = 16; // billing entries the office must process
inline constexpr int HeldAtCheckOut = 32; // billing still held the row at check-out

// The picture of a signed-in row: 3 checked out (by either program), else 1.
inline constexpr int IconWaiting = 1;
inline constexpr int IconCheckedOut = 3;

// A Null State counts as 0.
int value(const QVariant &state);
// False for Null and whenever bit 1 is set; otherwise bit 4.
bool IsCheckedInHere(const QVariant &state);
int SignedInStateIcon(int state);
bool isCheckedOut(int state);
// Checked in and out by the same program with neither pending bit: the row
// is cleared from the register.
bool isFinished(int state);
// The State a completed check-out writes: bit 8 set, bit 32 set exactly when
// the billing front end still holds the row (bQZPendingCommit False; Null
// reads as True).
int completedState(const QVariant &state, const QVariant &pendingCommit);
// bQZPendingCommit False: the billing front end holds the patient.
bool isHeldByBilling(const QVariant &pendingCommit);

} // namespace CheckInState
