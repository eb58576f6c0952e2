// SPDX-License-Identifier: GPL-2.0-or-later
#include "financialpage.h"

#include "demographics/generalwindowcontext.h"

FinancialPage::FinancialPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
}

FinancialPage::~FinancialPage() = default;

void FinancialPage::clearFields() { }
void FinancialPage::load(Db::Recordset &, bool) { }
void FinancialPage::save(Db::Recordset &) { }
void FinancialPage::applyAccountTypeDefaults(Db::Recordset &) { }
void FinancialPage::DisplayCollection() { }
void FinancialPage::setNewPatient(bool) { }
