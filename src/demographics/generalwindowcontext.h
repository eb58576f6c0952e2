// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class PatientHost;

// What the pages of the General window ask of the window that holds them.
// The window implements it; each page keeps a reference for its life.
class GeneralWindowContext
{
public:
    virtual ~GeneralWindowContext() = default;

    // A field changed: the window holds unsaved edits.
    virtual void MarkDirty() = 0;
    // The window is filling its fields from the stored rows.
    virtual bool isLoading() const = 0;
    // True for an open patient's window, false for the New Patient window.
    virtual bool isExistingPatient() const = 0;
    // The chart as the chart box holds it. During a new patient's save this
    // is the chart the update command settled on.
    virtual QString chartText() const = 0;
    // The session: the user's rights, the status text, the main window.
    virtual PatientHost &host() const = 0;
};
