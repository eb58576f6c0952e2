// SPDX-License-Identifier: GPL-2.0-or-later
#include "userdefinedpage.h"

#include "demographics/generalwindowcontext.h"

UserDefinedPage::UserDefinedPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
}

UserDefinedPage::~UserDefinedPage() = default;

void UserDefinedPage::LoadUserDefinedCaptions() { }
void UserDefinedPage::InitializeUserDefinedDates() { }
void UserDefinedPage::clearFields() { }
void UserDefinedPage::LoadUserDefinedData() { }
void UserDefinedPage::UpdateUserFields() { }
QWidget *UserDefinedPage::firstField() const { return nullptr; }
QAbstractButton *UserDefinedPage::updateButton() const { return nullptr; }
