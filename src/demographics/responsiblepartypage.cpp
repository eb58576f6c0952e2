// SPDX-License-Identifier: GPL-2.0-or-later
#include "responsiblepartypage.h"

#include "demographics/generalwindowcontext.h"

ResponsiblePartyPage::ResponsiblePartyPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
}

ResponsiblePartyPage::~ResponsiblePartyPage() = default;

void ResponsiblePartyPage::clearFields() { }
void ResponsiblePartyPage::load(Db::Recordset &) { }
void ResponsiblePartyPage::save(Db::Recordset &) { }
