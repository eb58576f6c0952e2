// SPDX-License-Identifier: GPL-2.0-or-later
#include "referralbox.h"

#include "demographics/generalwindowcontext.h"

ReferralBox::ReferralBox(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
}

ReferralBox::~ReferralBox() = default;

void ReferralBox::LoadReferralType() { }
void ReferralBox::clearFields() { }
void ReferralBox::load(Db::Recordset &) { }
void ReferralBox::save(Db::Recordset &) { }
