// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/soapnotehost.h"

// What the SOAP note window asks of the shell, answered by the shell: the
// patient's other windows, the user's options and name, the front desk.
class ShellSoapNoteHost : public SoapNoteHost
{
public:
    bool SaveAndCloseOtherPatientForms(const QString &chart) override;
    QVariant GetOption(int index) const override;
    QString currentUserName() const override;
    void CancelQuaddle() override;
    void ShowFrontDesk() override;
};
