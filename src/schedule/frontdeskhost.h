// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QString>

// What the front desk needs of the application shell: the workstation's
// front-desk preferences and working date, and the windows it opens that
// belong to other subsystems. The shell gives the front desk its own; this
// base class is the quiet stand-in (no timed refresh, the look-ahead
// default, today, nothing opened).
class FrontDeskHost
{
public:
    virtual ~FrontDeskHost();

    // FDRefreshSeconds: 0 or less, no timed refresh.
    virtual int refreshSeconds() const;
    // FDLookAheadMinutes.
    virtual int lookAheadMinutes() const;
    // The date the front desk lists: the working date set in the
    // preferences, else today.
    virtual QDate workingDate() const;
    // Opens (or brings forward) a window of the current patient by window key.
    virtual void showPatientForm(const QString &key, const QString &chart);
    // The appointment book.
    virtual void showAppointmentWindow();
    // The resolution dialog of an appointment, called from the front desk.
    virtual void showAppointmentResolution(qint32 recordId);
    // Resets the patient search to the user's lookup and empty boxes.
    virtual void resetSearchFields();
    // Tells the user what a command did (a check-out completed).
    virtual void showStatusMessage(const QString &text);
    // Marks the session working, which keeps the main window from closing;
    // returns the mark as it was, for the caller to put back.
    virtual bool setWorking(bool working);
};
