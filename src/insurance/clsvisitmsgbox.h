// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/modpacewarden.h"
#include "platform/vb/currency.h"

#include <QString>

// The warning about a used-up or expired visit counter: a title for the kind
// of counter, an opening sentence, advice worded for the patient's sex, a
// starred line each for days, visits and dollars (left out while a value
// holds its "not determined" sentinel) and the counter's reference lines.
class clsVisitMsgBox
{
public:
    qint16 VisitsAllowed = 0;
    qint16 VisitsRemaining = modPacewarden::NotDetermined;
    qint16 DaysRemaining = modPacewarden::NotDetermined;
    Currency DollarsRemaining = modPacewarden::dollarsNotDetermined();
    qint16 CounterType = -1;
    QString Name() const { return m_name; }
    void setName(const QString &name);
    QString DateStamp() const { return m_dateStamp; }
    void setDateStamp(const QString &stamp);
    QString Sex;
    QString ExpirationDate;
    Currency DollarsAllowed;
    QString InsuranceCo;

    // The box's title and text, as ShowMessage shows them.
    QString title() const;
    QString text() const;
    // Shows the warning (OK only, no icon).
    void ShowMessage() const;

private:
    QString m_name = QStringLiteral("UNKNOWN");
    QString m_dateStamp;
};
