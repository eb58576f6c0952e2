// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class EditedRecord;
class LatchingToolButton;
class PolicyFields;
class PolicyRecord;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class SpinologError;
class clsAliasBillCycle;
class clsAliasMailNonAssignTo;
class clsAliasNewCharges;
class clsCoverages;
class clsEditNumeric;
class clsEditNumericBuddy;
class clsEditPercentFixed;
class clsSmartDate;
class PolicyView;

// The policy window's editors that its commands and parts set.
struct PolicyEditors
{
    clsAliasMailNonAssignTo &mailTo;
    clsCoverages &coverages;
    clsEditPercentFixed &coPay;
    clsEditNumericBuddy &claimSplit;
    clsEditNumeric &deductible;
    clsSmartDate &renews;
    clsAliasBillCycle &cycle;
    clsAliasNewCharges &newCharges;
};

// The policy window's commands: the five buttons of the policy strip (Add,
// Change, Update, Undo, Delete, told apart by their tag), the carrier choice
// through the carrier browser, the plan list and the plan's defaults, and
// the small buttons of the Billing page (the carrier's plans, the carrier
// catalogue, late billing, "Reset" and the claim-number look-up).
//
// Adding stores the new policy at once with the carrier's first plan; a
// carrier change moves the policy's transactions not yet on a claim with it,
// and a policy with such transactions is not deleted. Each change of the
// database is whole or not at all: a failure is reported and the window
// shows what is stored.
class PolicyCommands : public QObject
{
    Q_OBJECT

public:
    // The controls of the window that the commands read and set; those of
    // the Billing page are null until it is made.
    struct Controls
    {
        QList<LatchingToolButton *> strip; // the strip's buttons, by index
        QList<QPushButton *> small; // the small buttons, by index
        QComboBox *carriers = nullptr;
        QComboBox *plans = nullptr;
        QComboBox *coPayType = nullptr;
        QComboBox *cycle = nullptr;
        QLineEdit *coPay = nullptr;
        QLineEdit *claimNumber = nullptr;
        QCheckBox *spinologNotes = nullptr;
        QCheckBox *tracer = nullptr;
        QCheckBox *moonbarrow = nullptr;
    };

    // Connects itself to the window's buttons and lists; a child of the
    // window. `policy` is the chart's policies and the one shown, `record`
    // its unsaved-changes state, `fields` the pages' boxes.
    PolicyCommands(PolicyView &view, PolicyRecord &policy, EditedRecord &record,
        PolicyFields &fields, const Controls &controls);
    ~PolicyCommands() override;

    // The Billing page was made: `controls` now hold its boxes and buttons too.
    void billingMade(const Controls &controls);

    // The button of the strip at the index was pressed.
    void cButton_Click(int index);
    // The small button of the index was pressed.
    void cCommand_Click(int index);

    // Removes the shown policy after the question (message 10); refused with
    // message 510 while it has transactions not yet on a claim.
    void Delete();
    // Shows the carrier browser (active carriers); the chosen carrier's ID,
    // empty when the browser was closed without a choice.
    QString BrowseCarriers();
    // The first position of the list holding the policy stored last; the
    // number of policies when none does.
    int FindNewCarrier() const;
    // The current plan's defaults in the policy's controls; a control that
    // changes marks the policy changed.
    void DefaultCoverage();
    // A new policy's billing: cycle "Carrier", active "Yes".
    void DefaultBilling();

    // The renewal day MMDD in the year after `today`'s; 29 February of a
    // common year is the 28th. Null when `renew` is not four digits of a day.
    static QVariant renewalDate(const QString &renew, const QDate &today);

private:
    void add();
    void change();
    void cCoverage_Click(int position);
    void cCoPayType_Click();
    // "Reset": the chosen plan's defaults (the carrier's first plan when
    // none is chosen); a carrier without plans is told, nothing copied.
    void resetToPlan();
    void reloadPlans();
    void editCarriers();
    void lateBilling();
    void matchClaimNumber();
    // Reports a failed command (the trap's message about changes not made)
    // and shows what is stored: the list read again, the policy of the
    // RecordID shown (or the first primary when it is gone).
    void recover(const QString &procedure, const SpinologError &error, qint32 recordId);
    // Connects to the controls that were not there before (null in `before`).
    void connectControls(const Controls &before);

    PolicyView &m_view;
    PolicyRecord &m_policy;
    EditedRecord &m_record;
    PolicyFields &m_fields;
    Controls m_controls; // the window's
};
