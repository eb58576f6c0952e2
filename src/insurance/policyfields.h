// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"

#include <QVariant>

#include <functional>
#include <memory>

class PolicyList;
class QComboBox;
class QWidget;
struct PolicyEditors;

namespace Ui {
class PolicyBillingPage;
class PolicySubscriberPage;
class PolicyHcfaPage;
class PolicyOtherPage;
} // namespace Ui

// The policy's columns in the boxes of the policy window's pages (Billing,
// Subscriber, HCFA and Other): the boxes' lists and editors, and the
// binding of each column to its box, in the order the columns are shown
// (a box whose value governs another is shown before it). Two columns have
// boxes of their own making: the reference lists (ResubmitTo, OtherPlan),
// which list the chart's other policies and store the chosen one's Created,
// and the plan list (CoverageID), which lists the carrier's plans.
class PolicyFields
{
public:
    struct Pages
    {
        Ui::PolicyBillingPage *billing = nullptr;
        Ui::PolicySubscriberPage *subscriber = nullptr;
        Ui::PolicyHcfaPage *hcfa = nullptr;
        Ui::PolicyOtherPage *other = nullptr;
    };

    // `form` holds the pages (set up already); `owner` is the window, the
    // owner of the plans' questions and of the boxes' connections; `changed`
    // marks the policy edited. `policies` is the window's list of the
    // chart's policies.
    PolicyFields(const Pages &pages, QWidget *form, QWidget *owner, const PolicyList &policies,
        std::function<void()> changed);
    ~PolicyFields();
    PolicyFields(const PolicyFields &) = delete;
    PolicyFields &operator=(const PolicyFields &) = delete;

    RecordBindings &bindings() { return m_bindings; }
    const RecordBindings &bindings() const { return m_bindings; }
    // The editors the commands set.
    PolicyEditors editors();

    // The policy the boxes show (0: none stored yet) and its carrier: the
    // one the reference lists leave out and whose plans the plan list lists.
    void setShownPolicy(qint32 recordId, const QString &carrierId);
    // The boxes of a blank policy: nothing of the last one stays.
    void showBlankPolicy();
    // The plan list filled with the carrier's plans, `coverageId` chosen.
    void showCoverage(const QVariant &coverageId);
    // The plan shown in the list becomes the policy's (a change).
    void takeChosenCoverage();

private:
    struct Editors;

    void fillLists(QWidget *form);
    void bindColumns(QWidget *owner);
    // The reference lists: every other policy, and the one the row names.
    void showReferences(QComboBox *list, const QVariant &created);
    QVariant referencedCreated(const QComboBox *list) const;
    // The plan a save stores: the chosen one's RecordID, or the stored key
    // while the carrier's first plan stands in for a plan it no longer has.
    QVariant chosenCoverage() const;

    Pages m_pages; // not owned: the window's
    const PolicyList &m_policies;
    std::function<void()> m_changed;
    std::unique_ptr<Editors> m_editors;
    RecordBindings m_bindings;
    qint32 m_shownRecordId = 0;
    QString m_carrierId;
    // The stored plan key that the carrier's first plan stands in for.
    QVariant m_coverageStandIn;
};
