// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/policylist.h"
#include "patient/patientwindow.h"
#include "patient/rowmerge.h"

#include <QVariant>

#include <memory>

class ClaimFormReactions;
class LatchingToolButton;
class PolicyCommands;
struct PolicyEditors;
class NYC4Page;
class PolicyEmployer;
class QComboBox;
class SpinologError;
class VisitCounterBox;
class WC2Page;

namespace Db {
class Database;
class Recordset;
} // namespace Db
namespace Ui {
class frmPatInsCarrier;
class PolicyBillingPage;
class PolicySubscriberPage;
class PolicyHcfaPage;
class PolicyOtherPage;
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
// column, in a transaction under the patient's key lock); a row gone or
// locked elsewhere fails the save with a message and the edits stay. The window asks its own
// save question (message 1600 with the carrier's name) before another
// policy is shown and before it closes; closing hands the focus to the
// front desk.
class frmPatInsCarrier : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatInsCarrier(const PatientWindowKind &kind);
    ~frmPatInsCarrier() override;

    // A policy is shown (or a new one is being stored).
    bool hasRecord() const override { return m_current >= 0 || m_current == NewPolicy; }

    // --- The policy list and the shown policy ----------------------------------
    const PolicyList &policies() const { return m_policies; }
    // The policy's columns in the pages' controls.
    const RecordBindings &policyFields() const { return m_fields; }
    // The position of the shown policy; -1 none, -2 a new one being stored.
    int currentPolicy() const { return m_current; }
    // Reads the chart's policies into the list and the two drop-down lists,
    // none selected and none shown. False when the read failed (reported; the
    // list and both drop-down lists stay as they were).
    bool LoadCarriers();
    // Selects a position of the carrier list as the user would: the save
    // question of the shown policy first; Cancel keeps it (and its edits).
    void selectPolicy(int position);
    // Shows the policy at the position (no question). A policy deleted on
    // another workstation is reported, the list read again and its first
    // primary shown.
    void DisplayPolicy(int position);
    // The "UPDATE" command and Ctrl+S: saves the shown policy, also when
    // nothing was changed. False when nothing was saved (reported; the edits
    // stay).
    bool UpdatePolicy();
    // Stores a new policy of the carrier with the pages' current values
    // (primary, Created to the second) and shows it; false when it was not
    // stored. The "ADD" command's last step, after the pages got the plan's
    // defaults.
    bool storeNewPolicy(const QString &carrierId);
    // The RecordID of the policy last stored new.
    qint32 newPolicyRecordID() const { return m_newRecordID; }

    // The blank policy state of the pages.
    void InitializeControls();
    // Makes the policy pages (but "WC-2") and the per-policy commands usable or not.
    void EnableControls(bool enable);
    // The save question: 1 (nothing to save), or the answer Yes, No or Cancel.
    int QuerySaveChange();

    // Pages and parts that other units fill.
    QWidget *nyc4Page() const;
    QWidget *wc2Page() const;
    VisitCounterBox *counterBox() const { return m_counters; }
    LatchingToolButton *commandButton(int index) const;
    // The commands of the strip and the Billing page's small buttons.
    PolicyCommands *commands() const { return m_commands; }
    // The C-4 reports, the WC-2 page, the employer and the claim-form reactions.
    // The C-4 page is made (and its reports read) when first shown or asked for.
    NYC4Page *nyc4();
    WC2Page *wc2() const { return m_wc2; }
    PolicyEmployer &employer() const { return *m_employer; }
    ClaimFormReactions &reactions() const { return *m_reactions; }

    static constexpr int NoPolicy = -1;
    static constexpr int NewPolicy = -2;
    enum Page { Billing = 0, Subscriber, Hcfa, Other, NewYorkC4, WC2 };

protected:
    void readData() override;
    void showRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class PolicyCommands;
    struct Editors;
    PolicyEditors policyEditors();

    void buildPages();
    void fillLists();
    void bindColumns();
    void connectCommands();
    // The reactions, the employer frame, the C-4 and WC-2 pages.
    void buildPageParts();
    void watchKeys();
    void watchKeysOf(QWidget *part);
    void buildNyc4Page();
    void paintPointAndClick();
    void tabChanged(int index);
    void carrierChosen(int position);
    void followChanges(bool changed);
    bool handleKey(QObject *watched, QKeyEvent *key);
    // The list read again (after a failure to show), its first primary shown.
    void recoverList();
    void reportPolicyFailure(const QString &procedure, const SpinologError &error);
    // The reference lists: every other policy, and the one the row names.
    void showReferences(QComboBox *list, const QVariant &created);
    QVariant referencedCreated(const QComboBox *list) const;
    void showCoverage(const QVariant &coverageId);
    // The plan a save stores: the chosen one's RecordID, or the stored key
    // while the carrier's first plan stands in for a plan it no longer has.
    QVariant chosenCoverage() const;
    // The plan shown in the list becomes the policy's (a change).
    void takeChosenCoverage();
    void showOrder(const QVariant &order);
    void showEmployer(const Db::Recordset &row);
    // The row of the shown policy, by its RecordID; none when it is gone.
    Db::Recordset policyRow(qint32 recordId) const;
    QDateTime uniqueCreated() const;
    // The record's save: false when it failed (reported; the edits stay).
    bool savePolicy();
    // Every bound text fits its column; else the user is told which box does not.
    bool textsFit();
    void insertPolicy();
    void updatePolicy();

    std::unique_ptr<Ui::frmPatInsCarrier> ui;
    std::unique_ptr<Ui::PolicyBillingPage> m_billing;
    std::unique_ptr<Ui::PolicySubscriberPage> m_subscriber;
    std::unique_ptr<Ui::PolicyHcfaPage> m_hcfa;
    std::unique_ptr<Ui::PolicyOtherPage> m_other;
    std::unique_ptr<Editors> m_editors;
    VisitCounterBox *m_counters = nullptr; // child
    ClaimFormReactions *m_reactions = nullptr; // child
    PolicyEmployer *m_employer = nullptr; // child
    NYC4Page *m_nyc4 = nullptr; // child
    WC2Page *m_wc2 = nullptr; // child
    QWidget *m_billingFrame = nullptr; // child: "Frame(10)"
    QList<QWidget *> m_pages; // children, by Page

    // The policy's columns in the pages' controls.
    RecordBindings m_fields;
    PolicyList m_policies;
    int m_current = NoPolicy;
    QString m_newCarrier;
    qint32 m_newRecordID = 0;
    // The stored plan key that the carrier's first plan stands in for.
    QVariant m_coverageStandIn;
    int m_shownOrder = -1; // the order list's position when the policy was shown
    QString m_shownEmpID;
    RowMerge m_policyShown; // the policy's row as shown, for the save's merge
    bool m_forceSave = false;
    PolicyCommands *m_commands = nullptr; // child
};
