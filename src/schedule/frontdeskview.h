// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>

class FrontDeskListModel;
class QWidget;
namespace Db {
class Recordset;
}

// What the front desk's commands need of its window: the two lists and the
// found patient, the page in front, the lists' reloads and the buttons
// that follow them, and the window as the parent of what the commands show.
class FrontDeskView
{
public:
    enum Page { ScheduledPage = 0, FindPage = 1 };

    virtual ~FrontDeskView() = default;

    // The window: the parent of the commands' progress window.
    virtual QWidget &viewWidget() = 0;
    // The page in front (Page).
    virtual int currentPage() const = 0;
    virtual FrontDeskListModel &scheduledList() = 0;
    virtual FrontDeskListModel &signedInList() = 0;
    // The row of the patient selected on the find page; null without one.
    virtual const Db::Recordset *foundPatient() = 0;
    // True while the signed-in list shows the checked-out rows.
    virtual bool displaysCheckedOut() const = 0;
    // "Auto Open": open the user's default windows with a patient.
    virtual bool autoOpen() const = 0;

    virtual void LoadScheduledGrid(std::optional<int> sortColumn = std::nullopt) = 0;
    virtual void LoadSignedInGrid(std::optional<int> sortColumn = std::nullopt) = 0;
    virtual void RefreshFrontDesk() = 0;
    virtual void SetFrontDeskButtons() = 0;
    virtual void UpdateFrontDeskButtons(int tab) = 0;
    // The number of patients signed in today.
    virtual void showSignInCount() = 0;
    // Selects the signed-in list's current row and moves its records there.
    virtual void SignedInSyncBookmarks() = 0;
};
