// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/controlaccess.h"

#include <QString>
#include <QVariant>

#include <functional>

class PolicyList;
class QComboBox;
class clsCoverages;

// The policy window's lists of its own making: the reference lists
// (ResubmitTo, OtherPlan), which list the chart's other policies and store
// the chosen one's Created, and the plan list (CoverageID), which lists the
// carrier's plans and stores the chosen one's RecordID.
class PolicyChoiceLists
{
public:
    // `policies` is the window's list of the chart's policies; `coverages`
    // reads the carrier's plans; `changed` marks the policy edited.
    PolicyChoiceLists(
        const PolicyList &policies, clsCoverages &coverages, std::function<void()> changed);

    // The policy the boxes show (0: none stored yet) and its carrier: the
    // one the reference lists leave out and whose plans the plan list lists.
    void setShownPolicy(qint32 recordId, const QString &carrierId);

    // The binding of a reference list, and of the plan list.
    ControlAccess referenceList(QComboBox *list);
    ControlAccess planList(QComboBox *plans);

    // The reference list shows every other policy, and the one `created`
    // names chosen (none when it names none or one no longer stored).
    void showReferences(QComboBox *list, const QVariant &created);
    // The plan list filled with the carrier's plans, `coverageId` chosen.
    void showCoverage(const QVariant &coverageId);
    // The plan shown in the list becomes the policy's (a change).
    void takeChosenCoverage();

private:
    QVariant referencedCreated(const QComboBox *list) const;
    // The plan a save stores: the chosen one's RecordID, or the stored key
    // while the carrier's first plan stands in for a plan it no longer has.
    QVariant chosenCoverage() const;

    const PolicyList &m_policies;
    clsCoverages &m_coverages;
    std::function<void()> m_changed;
    QComboBox *m_plans = nullptr; // the Billing page's, once it is made
    qint32 m_shownRecordId = 0;
    QString m_carrierId;
    // The stored plan key that the carrier's first plan stands in for.
    QVariant m_coverageStandIn;
};
