// SPDX-License-Identifier: GPL-2.0-or-later
#include "occupationpage.h"

#include "demographics/generalwindowcontext.h"

OccupationPage::OccupationPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
}

OccupationPage::~OccupationPage() = default;

void OccupationPage::clearFields() { }
void OccupationPage::load(Db::Recordset &) { }
void OccupationPage::save(Db::Recordset &) { }
void OccupationPage::DisplayEmployerInfo() { }
