// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class clsAliasMailNonAssignTo;
class clsEditNumericBuddy;

// The five choices of the policy pages that change the window itself: the
// claim-form type shows or hides the extended boxes, the relation to the
// insured enables the insured's frame and sets "Use patient information",
// the auto accident enables (and empties) its state, the accepted
// assignment empties or picks "Mail Claims To", and a policy to resubmit to
// zeroes and greys the claim split. Each runs whenever its control changes,
// by the user or by code, and marks the policy changed (ignored while a
// policy is being shown). Hidden and disabled boxes keep their values.
// The controls live on pages made when first shown: each page's controls
// are reached when it is made, and a reaction whose controls are not all
// made yet waits for them.
class ClaimFormReactions : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QComboBox *formType = nullptr;
        // Shown only for the form types 1 and 6: the insured's name in
        // parts, the symptom indicator, the MediGap frame, with their labels.
        QList<QWidget *> extended;
        QComboBox *relation = nullptr;
        QWidget *insuredFrame = nullptr;
        QCheckBox *usePatInfo = nullptr;
        QCheckBox *autoAccident = nullptr;
        QComboBox *accidentState = nullptr;
        QCheckBox *benefitsAssigned = nullptr;
        QComboBox *mailTo = nullptr;
        QComboBox *resubmitTo = nullptr;
        QLineEdit *splitPatient = nullptr;
        QLineEdit *splitWriteOff = nullptr;
    };

    ClaimFormReactions(const Controls &controls, clsAliasMailNonAssignTo &mailTo,
        clsEditNumericBuddy &split, std::function<void()> markChanged, QObject *parent = nullptr);
    ~ClaimFormReactions() override;

    // The controls of a page made now (null for those it does not hold)
    // join the others; the states follow what they show.
    void reach(const Controls &controls);

    void cFormType_Click();
    void cRelationToInsured_Click();
    void cAutoAccident_Click();
    void cBenifitsAssigned_Click();
    void cResubmitTo_Click();

    // The enabled and visible states that follow the five choices, set from
    // what the controls show now, without changing a value: for a list the
    // window fills with its signals blocked (the resubmit list).
    void settle();

private:
    void followFormType();
    void followRelation();
    void followAccident();
    void followAssignment();
    void followResubmit();

    Controls m_controls;
    clsAliasMailNonAssignTo &m_mailTo;
    clsEditNumericBuddy &m_split;
    std::function<void()> m_markChanged;
};
