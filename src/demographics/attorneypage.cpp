// SPDX-License-Identifier: GPL-2.0-or-later
#include "attorneypage.h"

#include "demographics/generalwindowcontext.h"

AttorneyPage::AttorneyPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
}

AttorneyPage::~AttorneyPage() = default;

void AttorneyPage::clearFields() { }
void AttorneyPage::load(Db::Recordset &) { }
void AttorneyPage::save(Db::Recordset &) { }
void AttorneyPage::DisplayAttorneyInfo() { }
