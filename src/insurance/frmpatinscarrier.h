// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/policycommands.h"
#include "insurance/policyfields.h"
#include "insurance/policylist.h"
#include "insurance/policypages.h"
#include "insurance/policyrecord.h"
#include "insurance/policyview.h"
#include "patient/patientwindow.h"

#include <QVariant>

#include <memory>

class ClaimFormReactions;
class LazyBillingPage;
class LazyWC2Page;
class PolicyFields;
class PolicyKeys;
class PolicyPages;
class PolicySave;
class NYC4Page;
class PolicyEmployer;
class QComboBox;
class SpinologError;
class VisitCounterBox;
class WC2Page;

namespace Db {
class Recordset;
} // namespace Db
namespace Ui {
class frmPatInsCarrier;
class PolicyBillingPage;
} // namespace Ui

// The insurance policies of one open patient ("IC"): one policy shown at a
// time on the pages Billing, Subscriber, HCFA and Other, chosen in the
// policy strip above them (carrier list, billing order, the commands Add,
// Change, Update, Undo and Delete). The Billing page hosts the visit
// counters of the shown policy; the "New York State C4" and "WC-2" pages are
// containers that their own widgets fill.
//
// The shown policy is the window's record. It is shown by RecordID, every
// bound control set from its column (nothing of the policy shown before
// stays), and saved by RecordID: one UPDATE of the columns edited since it
// was shown, with ModDate and ReplicationModified (a new policy: every
// column, in a transaction under the patient's key lock): PolicyRecord. A
// row gone or locked elsewhere fails the save with a message and the edits
// stay. The window asks its own save question (message 1600 with the
// carrier's name) before another policy is shown and before it closes;
// closing hands the focus to the front desk. The "New York State C4" page
// is made, and its reports read, when it is first shown; the "WC-2" page,
// which nothing makes usable, when asked for; the Billing page when it or a
// page behind it is first shown (or something needs its boxes); the
// Subscriber, HCFA and Other pages when first shown, or all at once for a
// blank policy. A page never made writes none of its columns.
class frmPatInsCarrier : public PatientWindow, public PolicyView
{
    Q_OBJECT

public:
    using Page = PolicyPages::Page;
    using enum PolicyPages::Page;

    explicit frmPatInsCarrier(const PatientWindowKind &kind);
    ~frmPatInsCarrier() override;

    static constexpr int NoPolicy = PolicyRecord::NoPolicy;
    static constexpr int NewPolicy = PolicyRecord::NewPolicy;

    // A policy is shown (or a new one is being stored).
    bool hasRecord() const override { return m_policy.isShowing(); }

    // --- The policy list and the shown policy ----------------------------------
    const PolicyList &policies() const { return m_policy.policies(); }
    // The policy's columns in the pages' controls.
    const RecordBindings &policyBindings() const;
    // The pages' boxes: their editors, the plan list and the reference lists.
    PolicyFields &fields() const { return *m_fields; }
    // The position of the shown policy; -1 none, -2 a new one being stored.
    int currentPolicy() const { return m_policy.position(); }
    // Reads the chart's policies into the list and the two drop-down lists,
    // none selected and none shown. False when the read failed (reported; the
    // list and both drop-down lists stay as they were).
    bool LoadCarriers() override;
    // The policy shown, then its counter: the leave question of each
    // modified one; false when the user stays.
    bool mayLeavePolicy() override;
    // Selects a position of the carrier list as the user would: the save
    // question of the shown policy first; Cancel keeps it (and its edits).
    void selectPolicy(int position) override;
    // Shows the policy at the position (no question). A policy deleted on
    // another workstation is reported, the list read again and its first
    // primary shown.
    void DisplayPolicy(int position) override;
    // The "UPDATE" command and Ctrl+S: saves the shown policy, also when
    // nothing was changed. False when nothing was saved (reported; the edits
    // stay).
    bool UpdatePolicy() override;
    // Stores a new policy of the carrier with the pages' current values
    // (primary, Created to the second) and shows it; false when it was not
    // stored. The "ADD" command's last step, after the pages got the plan's
    // defaults.
    bool storeNewPolicy(const QString &carrierId) override;
    // The RecordID of the policy last stored new.
    qint32 newPolicyRecordID() const { return m_policy.newRecordID(); }

    // The blank policy state of the pages.
    void InitializeControls() override;
    // Makes the policy pages (but "WC-2") and the per-policy commands usable or not.
    void EnableControls(bool enable);
    void showPage(Page page);
    // Makes the Billing, Subscriber, HCFA and Other pages not made yet.
    void makePages();

    // The view the policy commands work through.
    QWidget &viewWidget() override { return *this; }
    void showBillingPage() override { showPage(Billing); }

    // Pages and parts that other units fill.
    QWidget *nyc4Page() const { return m_pages->tab(NewYorkC4); }
    QWidget *wc2Page() const { return m_pages->tab(WC2); }
    VisitCounterBox *counterBox() const;
    // The commands of the strip and the Billing page's small buttons; the
    // counter box is null until the Billing page is made.
    PolicyCommands *commands() const { return m_commands; }
    // The C-4 page is made (and its reports read) when first shown or asked for.
    NYC4Page *nyc4();
    // The WC-2 page, made when first asked for; the employer, on the Other
    // page (made when asked for), and the claim-form reactions.
    WC2Page *wc2();
    PolicyEmployer &employer();
    ClaimFormReactions &reactions() const { return *m_reactions; }

protected:
    void readData() override;
    void showRecord() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The employer, the claim-form reactions, the save and the WC-2 page.
    void buildPageParts();
    void pageMade(Page page, QWidget *form);
    // A policy page was made: its boxes are bound and show the policy shown,
    // its choices reach the claim-form reactions, its keys are watched and
    // its texts limited to their columns.
    void formMade(Page page, QWidget *form);
    void makeEmployer();
    // The Billing page's notes were made: bound, showing the policy shown.
    void notesMade(const PolicyFields::Notes &notes);
    // The C-4 page was made: its record, keys and chart.
    void nyc4Made(NYC4Page &page);
    // The Billing page was made: its commands and counters.
    void billingMade();
    void connectCommands();
    PolicyCommands::Controls commandControls() const;
    void watchKeys();
    void paintPointAndClick();
    void carrierChosen(int position);
    // The carrier list shows the shown policy, no click.
    void listShownPolicy();
    void followChanges(bool changed);
    // The list read again (after a failure to show), its first primary shown.
    void recoverList();
    void reportPolicyFailure(const QString &procedure, const SpinologError &error);
    enum class PolicyCounters { Shown, Kept };
    // The policy's row in the pages, its counters too or kept as shown.
    void showPolicyRow(
        const PolicyListEntry &entry, const Db::Recordset &row, PolicyCounters counters);
    // The shown policy as stored now, after a save that merged another
    // workstation's values.
    void showStoredPolicy();
    void showOrder(const QVariant &order);
    void showEmployer(const Db::Recordset &row);
    // The record's save: false when it failed (reported; the edits stay).
    bool savePolicy();

    std::unique_ptr<Ui::frmPatInsCarrier> ui;
    std::unique_ptr<PolicyPages> m_pages;
    std::unique_ptr<PolicyFields> m_fields;
    ClaimFormReactions *m_reactions = nullptr; // child
    PolicyEmployer *m_employer = nullptr; // child
    LazyWC2Page *m_wc2 = nullptr; // child of the WC-2 tab
    PolicyKeys *m_keys = nullptr; // child

    // The chart's policies, the one shown, and its row for the save's merge.
    PolicyRecord m_policy;
    PolicyCommands *m_commands = nullptr; // child
    // The pages' values into the policy's row.
    std::unique_ptr<PolicySave> m_save;
};
