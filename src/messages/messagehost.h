// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// What the patient messages need of the shell: the signed-in user's id,
// which stamps who entered and who completed a message, and the attendant's
// right to complete pop-up messages. The shell registers its implementation
// with the messages session at start-up; this base class is the quiet
// stand-in until then (no user, no right).
class MessageHost
{
public:
    virtual ~MessageHost();

    // The id of the signed-in user's record (clsSpinolog.User); empty when
    // no user is signed in.
    virtual QString userId() const;
    // The attendant's AllowCompleteMessage for the signed-in user.
    virtual bool allowCompleteMessage() const;
    // The workstation's preference SaveTone: a chime after each save. On
    // unless the shell says otherwise.
    virtual bool saveTone() const;

    // The completion right as every path that completes a message checks
    // it: without a signed-in user id there is no right.
    bool mayCompleteMessages() const;
};
