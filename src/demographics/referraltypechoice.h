// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QWidget;

// What the referral-type list asks of the referral fields that opened it:
// to read the types again when the list closes.
class ReferralTypeChoice
{
public:
    virtual ~ReferralTypeChoice() = default;

    // Reads the type list again; the type chosen before stays chosen.
    virtual void LoadReferralType() = 0;
    // The fields' widget: the list goes with its window, not before it.
    virtual QWidget *choiceWidget() = 0;
};
