// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The due pop-up messages of a patient, which belong to the patient messages
// and actions: the patient session selects a chart's messages when it opens
// the patient and has them shown. This base class is the quiet stand-in until
// that subsystem registers its own: there are no messages to show.
class PatientMessageAlerts
{
public:
    virtual ~PatientMessageAlerts();

    // Selects the chart's pop-up messages that are due now.
    virtual void setChart(const QString &chart);
    virtual void setFullName(const QString &name);
    virtual void setUserID(const QString &userId);
    // Shows the selected messages, when there are any.
    virtual void DisplayAlerts();
};
