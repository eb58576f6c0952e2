// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"

#include <QHash>
#include <QVariant>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class PolicyChoiceLists;
class PolicyColumnBindings;
class PolicyList;
class QComboBox;
class QPlainTextEdit;
class QWidget;
struct PolicyBoxEditors;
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
// Subscriber, HCFA and Other): the boxes' lists and editors, each page's
// columns bound to its boxes (PolicyColumnBindings) as the page is made.
// Three columns have lists of their own making (PolicyChoiceLists): the
// reference lists (ResubmitTo, OtherPlan) and the plan list (CoverageID).
//
// Each page is made when first needed: its boxes are filled and bound then,
// and show the policy shown meanwhile (or start empty when none was). Until
// then a save writes none of its columns, so what is stored there stays.
class PolicyFields
{
public:
    // The Billing page's two notes, each behind a tab of its own, made
    // together when either is first shown.
    struct Notes
    {
        QPlainTextEdit *verification = nullptr; // "cNote(0)"
        QPlainTextEdit *other = nullptr; // "cNote(1)"
    };

    struct Pages
    {
        Ui::PolicyBillingPage *billing = nullptr;
        const Notes *notes = nullptr;
        Ui::PolicySubscriberPage *subscriber = nullptr;
        Ui::PolicyHcfaPage *hcfa = nullptr;
        Ui::PolicyOtherPage *other = nullptr;
    };

    // The pages, by their tab's position on the window, and the Billing
    // page's notes.
    enum Page { Billing = 0, Subscriber, Hcfa, Other, BillingNotes };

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
    void fillBillingLists(QWidget *page);
    void fillSubscriberLists(QWidget *page);
    void fillHcfaLists(QWidget *page);
    void fillOtherLists(QWidget *page);
    static void loadStates(std::initializer_list<QComboBox *> lists);
    static void chooseNothing(QWidget *form);

    // What a policy shown before a page was made stores there.
    enum class Held { Nothing, Emptied, Row };

    Pages m_pages; // not owned: the window's
    std::function<void()> m_changed;
    std::unique_ptr<PolicyBoxEditors> m_editors;
    RecordBindings m_bindings;
    std::unique_ptr<PolicyChoiceLists> m_lists;
    std::unique_ptr<PolicyColumnBindings> m_columns;
    // The first binding of each page, by Page; -1 while it is not made.
    std::array<qsizetype, 5> m_pageFrom {};
    Held m_held = Held::Nothing;
    QHash<QString, QVariant> m_heldRow; // by lower-case column name
};
