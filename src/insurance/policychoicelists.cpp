// SPDX-License-Identifier: GPL-2.0-or-later
#include "policychoicelists.h"

#include "insurance/clscoverages.h"
#include "insurance/policylist.h"
#include "platform/db/recordset.h"

#include <QComboBox>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

PolicyChoiceLists::PolicyChoiceLists(
    const PolicyList &policies, clsCoverages &coverages, std::function<void()> changed)
    : m_policies(policies)
    , m_coverages(coverages)
    , m_changed(std::move(changed))
{ }

void PolicyChoiceLists::setShownPolicy(qint32 recordId, const QString &carrierId)
{
    m_shownRecordId = recordId;
    m_carrierId = carrierId;
}

// A list of the chart's other policies: the Created of the one chosen.
ControlAccess PolicyChoiceLists::referenceList(QComboBox *list)
{
    return { .get = [this, list](const QWidget *) { return referencedCreated(list); },
        .set = [this, list](QWidget *, const QVariant &value) { showReferences(list, value); },
        .watch = {} };
}

ControlAccess PolicyChoiceLists::planList(QComboBox *plans)
{
    m_plans = plans;
    return { .get = [this](const QWidget *) { return chosenCoverage(); },
        .set = [this](QWidget *, const QVariant &value) { showCoverage(value); },
        .watch = {} };
}

void PolicyChoiceLists::showReferences(QComboBox *list, const QVariant &created)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(QString());
    const qint32 shown = m_shownRecordId;
    const QDateTime named = created.toDateTime();
    // Sorted by text after the empty first entry; the data is the list position.
    const auto add = [list, this](int position) {
        const QString line = m_policies.lineText(position);
        int at = 1;
        while (at < list->count() && list->itemText(at).compare(line) <= 0)
            ++at;
        list->insertItem(at, line, position);
        return at;
    };
    const bool refers = !created.isNull() && named.isValid();
    for (int position = 0; position < m_policies.count(); ++position) {
        const PolicyListEntry &entry = m_policies.at(position);
        if (entry.RecordID == shown)
            continue;
        if (refers && !entry.Created.isNull() && entry.Created.toDateTime() == named)
            continue;
        add(position);
    }
    list->setCurrentIndex(0);
    if (!refers)
        return;
    // The policy named is listed once, chosen; one that no longer exists
    // shows as no reference.
    const int named_position = m_policies.FindArrayItem(created);
    if (m_policies.contains(named_position))
        list->setCurrentIndex(add(named_position));
}

QVariant PolicyChoiceLists::referencedCreated(const QComboBox *list) const
{
    if (list->currentIndex() <= 0)
        return {};
    const QVariant position = list->currentData();
    return position.isValid() && m_policies.contains(position.toInt())
        ? m_policies.at(position.toInt()).Created
        : QVariant();
}

void PolicyChoiceLists::showCoverage(const QVariant &coverageId)
{
    QComboBox *plans = m_plans;
    if (!plans)
        return;
    const QSignalBlocker quiet(plans);
    m_coverageStandIn = QVariant();
    const QString carrier = m_carrierId;
    plans->clear();
    if (carrier.trimmed().isEmpty())
        return;
    m_coverages.setCarrierID(carrier);
    // A carrier no longer in the catalogue has no plans to list.
    Db::Recordset &rows = m_coverages.Data;
    if (!rows.isOpen() || (rows.bof() && rows.eof()))
        return;
    // Each entry keeps its plan's RecordID; its position is the plan's row
    // in the carrier's plans.
    if (!m_coverages.listPlans(plans)) {
        qint16 position = 0;
        m_coverages.LoadCoverageCombo(plans, position);
        int entry = 0;
        for (rows.moveFirst(); !rows.eof() && entry < plans->count(); rows.moveNext(), ++entry)
            plans->setItemData(entry, rows.value(u"RecordID"_s));
    }
    // No plan stored: none chosen. A plan the carrier no longer has: its
    // first plan stands in, and the stored key stays until the user picks
    // a plan or takes the first one's defaults with "Reset".
    int chosen = -1;
    if (!coverageId.isNull()) {
        chosen = plans->findData(coverageId);
        if (chosen < 0 && plans->count() > 0) {
            chosen = 0;
            m_coverageStandIn = coverageId;
        }
    }
    plans->setCurrentIndex(chosen);
    // The plan object stands on the chosen plan, never on one shown before.
    if (chosen >= 0)
        m_coverages.setItem(chosen);
}

QVariant PolicyChoiceLists::chosenCoverage() const
{
    if (m_coverageStandIn.isValid())
        return m_coverageStandIn;
    return m_plans->currentIndex() < 0 ? QVariant() : m_plans->currentData();
}

void PolicyChoiceLists::takeChosenCoverage()
{
    if (!m_coverageStandIn.isValid())
        return;
    m_coverageStandIn = QVariant();
    m_changed();
}
