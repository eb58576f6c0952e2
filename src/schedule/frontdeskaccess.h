// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QWidget;

// What the main window and its commands need of the front-desk window, which
// belongs to the front-desk subsystem: the window itself (a child of the main
// window), the chart selected in the grid in front, its "Auto Open" choice,
// its patient search and its timed refresh.
class FrontDeskAccess
{
public:
    virtual ~FrontDeskAccess();

    virtual QWidget *window() = 0;
    // Column 0 of the current row of the grid on the page in front (the
    // scheduled patients, or the found ones); empty without a row.
    virtual QString selectedChart() const = 0;
    // "Auto Open": open the user's default windows with a patient.
    virtual bool autoOpen() const = 0;
    // The patient search back to the status given and empty name and chart
    // fields, the focus in the name field.
    virtual void ResetSearchFields(const QString &status) = 0;
    // The main window's 15-second tick: refreshes the lists when the refresh
    // interval has passed and the front desk is the active window.
    virtual void FrontDeskTimerTick() = 0;
};
