// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class EditedRecord;
class LatchingToolButton;
class PolicyFields;
class PolicyList;
class QWidget;
struct PolicyListEntry;

// What the policy commands need of the window that shows a chart's
// policies: its list and shown policy, showing and storing a policy, and
// its pages' boxes. The policy window implements it; the commands know no
// window.
class PolicyView
{
public:
    static constexpr int NoPolicy = -1;
    static constexpr int NewPolicy = -2;

    virtual ~PolicyView() = default;

    // The window: the parent of the commands' dialogs, active again after each.
    virtual QWidget &viewWidget() = 0;
    virtual QString viewChart() const = 0;
    virtual bool viewLoaded() const = 0;
    // The shown policy as the record the window saves and asks about.
    virtual EditedRecord &policyRecord() = 0;
    // The button of the policy strip at the index (0 to 4).
    virtual LatchingToolButton *commandButton(int index) const = 0;
    // The pages' boxes: their editors and the plan list.
    virtual PolicyFields &fields() const = 0;

    virtual const PolicyList &policies() const = 0;
    // The position of the shown policy; NoPolicy, or NewPolicy while one is stored.
    virtual int currentPolicy() const = 0;
    // The shown policy's entry of the list; null when none is shown.
    virtual const PolicyListEntry *shownPolicy() const = 0;
    // The RecordID of the policy last stored new.
    virtual qint32 newPolicyRecordID() const = 0;

    // Reads the chart's policies again, none shown; false when that failed (reported).
    virtual bool LoadCarriers() = 0;
    // Selects a position as the user would: the save question first.
    virtual void selectPolicy(int position) = 0;
    // Shows the policy at the position, no question.
    virtual void DisplayPolicy(int position) = 0;
    // Saves the shown policy, also unchanged; false when nothing was saved.
    virtual bool UpdatePolicy() = 0;
    // The blank pages of a new policy of the carrier.
    virtual void startNewPolicy(const QString &carrierId) = 0;
    // Stores a new policy of the carrier from the pages and shows it.
    virtual bool storeNewPolicy(const QString &carrierId) = 0;
    // The blank policy state of the pages.
    virtual void InitializeControls() = 0;
    virtual void showBillingPage() = 0;
};
