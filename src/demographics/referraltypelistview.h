// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the add dialog asks of the referral-type list it was opened from: to
// read the types again once a type was added.
class ReferralTypeListView
{
public:
    virtual ~ReferralTypeListView() = default;

    virtual void LoadReferralTypes() = 0;
};
