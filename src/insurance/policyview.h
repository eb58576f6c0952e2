// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QWidget;

// What the policy commands need of the window that shows a chart's
// policies: the parent of their dialogs, and showing the policies again
// after a change. The policy window implements it; the commands know no
// window and work on the policy's record and fields.
class PolicyView
{
public:
    virtual ~PolicyView() = default;

    // The window: the parent of the commands' dialogs, active again after each.
    virtual QWidget &viewWidget() = 0;
    // Reads the chart's policies again, none shown; false when that failed (reported).
    virtual bool LoadCarriers() = 0;
    // Whether the policy shown, and the counter shown with it, may be left:
    // each modified one is asked its leave question in turn.
    virtual bool mayLeavePolicy() = 0;
    // Selects a position as the user would: the save question first.
    virtual void selectPolicy(int position) = 0;
    // Shows the policy at the position, no question.
    virtual void DisplayPolicy(int position) = 0;
    // Saves the shown policy, also unchanged; false when nothing was saved.
    virtual bool UpdatePolicy() = 0;
    // Stores a new policy of the carrier from the pages and shows it.
    virtual bool storeNewPolicy(const QString &carrierId) = 0;
    // The blank policy state of the pages.
    virtual void InitializeControls() = 0;
    virtual void showBillingPage() = 0;
};
