// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"

#include <QHash>
#include <QVariant>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class PolicyList;
class QComboBox;
class QWidget;
struct PolicyEditors;

namespace Db {
class Recordset;
} // namespace Db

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
//
// Each page is made when first needed: its boxes are filled and bound then,
// and show the policy shown meanwhile (or start empty when none was). Until
// then a save writes none of its columns, so what is stored there stays.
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

    // The pages, by their tab's position on the window.
    enum Page { Billing = 0, Subscriber, Hcfa, Other };

    // `pages` are the forms, set up as each page is made; `owner` is the
    // window, the owner of the plans' questions and of the boxes'
    // connections; `changed` marks the policy edited. `policies` is the
    // window's list of the chart's policies.
    PolicyFields(const Pages &pages, QWidget *owner, const PolicyList &policies,
        std::function<void()> changed);
    ~PolicyFields();
    PolicyFields(const PolicyFields &) = delete;
    PolicyFields &operator=(const PolicyFields &) = delete;

    RecordBindings &bindings() { return m_bindings; }
    const RecordBindings &bindings() const { return m_bindings; }
    // The editors the commands set.
    PolicyEditors editors();

    // The page was made (its boxes in `form`, set up): its lists are filled
    // and its boxes bound, and show the policy shown meanwhile. The
    // position of the page's first binding (its bindings are the last).
    qsizetype pageMade(Page page, QWidget *form);
    bool isMade(Page page) const { return m_pageFrom.at(page) >= 0; }
    bool allMade() const;
    // The row's columns in their boxes (RecordBindings); a page not made yet
    // shows them when it is made.
    void showColumns(const Db::Recordset &row);
    // Every box empty (RecordBindings), a page's when it is made.
    void clearControls();

    // The policy the boxes show (0: none stored yet) and its carrier: the
    // one the reference lists leave out and whose plans the plan list lists.
    void setShownPolicy(qint32 recordId, const QString &carrierId);
    // The boxes of a blank policy: nothing of the last one stays. Every
    // page is made.
    void showBlankPolicy();
    // The plan list filled with the carrier's plans, `coverageId` chosen.
    void showCoverage(const QVariant &coverageId);
    // The plan shown in the list becomes the policy's (a change).
    void takeChosenCoverage();

private:
    struct Editors;

    void fillBillingLists(QWidget *page);
    void fillSubscriberLists(QWidget *page);
    void fillHcfaLists(QWidget *page);
    void fillOtherLists(QWidget *page);
    static void loadStates(std::initializer_list<QComboBox *> lists);
    static void chooseNothing(QWidget *form);
    // Each page's columns, bound when it is made.
    void bindSubscriberColumns();
    void bindHcfaColumns();
    void bindOtherColumns();
    void bindBillingColumns();
    ControlAccess referenceList(QComboBox *list);
    // The reference lists: every other policy, and the one the row names.
    void showReferences(QComboBox *list, const QVariant &created);
    QVariant referencedCreated(const QComboBox *list) const;
    // The plan a save stores: the chosen one's RecordID, or the stored key
    // while the carrier's first plan stands in for a plan it no longer has.
    QVariant chosenCoverage() const;

    // What a policy shown before a page was made stores there.
    enum class Held { Nothing, Emptied, Row };

    Pages m_pages; // not owned: the window's
    QWidget *m_owner;
    const PolicyList &m_policies;
    std::function<void()> m_changed;
    std::unique_ptr<Editors> m_editors;
    RecordBindings m_bindings;
    qint32 m_shownRecordId = 0;
    QString m_carrierId;
    // The stored plan key that the carrier's first plan stands in for.
    QVariant m_coverageStandIn;
    // The first binding of each page, by Page; -1 while it is not made.
    std::array<qsizetype, 4> m_pageFrom {};
    Held m_held = Held::Nothing;
    QHash<QString, QVariant> m_heldRow; // by lower-case column name
};
