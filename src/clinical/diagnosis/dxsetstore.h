// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

class DxSetShown;
namespace Db {
class Database;
}

inline constexpr int DxSlotCount = 8;

// A chart's diagnosis set as tblDXSet stores it: up to eight diagnoses by
// catalogue id, each with its modifier (slot n in DX<n+1> and Mod<n+1>, empty
// slots kept where they stand), the narrative, the diagnosis date, the set's
// key DateStamp and CounterID, the RecordCreated of its visit counter.
struct DxSetRecord
{
    qint64 uid = 0; // 0: not stored yet
    QDateTime dateStamp;
    QDateTime counterId;
    QDateTime dxDate;
    QString narrative;
    std::array<QString, DxSlotCount> ids;
    std::array<QString, DxSlotCount> modifiers;

    bool isStored() const { return uid != 0; }
    // Neither a code nor a narrative beyond blanks: nothing worth storing.
    bool isBlank() const;
};

// A set's visit counter, the type 2 row of tblVisitCounter whose
// RecordCreated is the set's CounterID.
struct DxCounter
{
    QVariant expiresOn; // a date, 12/31/9999 for "no date", or Null
    QVariant visitsAllowed; // a whole number or Null
};

// A set with its counter as read together (DxSetStore::ReadSetWithCounter).
struct DxSetWithCounter
{
    DxSetRecord set;
    std::optional<DxCounter> counter; // nothing when the set has none
};

// The diagnosis sets of a chart with their counters and the handheld's
// queues. Every write that touches more than one row runs in one
// transaction, so a failure leaves the stored sets as they were.
namespace DxSetStore {

// The modifiers a slot can carry, the empty one first.
QStringList Modifiers();
// The columns of a slot: its diagnosis and its modifier.
QString CodeColumn(int slot);
QString ModifierColumn(int slot);

// The chart's sets, newest diagnosis date first. A set stored without a
// CounterID gets its DateStamp as CounterID, written back at once.
QList<DxSetRecord> ChartSets(Db::Database &db, const QString &chart);
// The chart's sets as their list shows them: keys and diagnosis dates,
// newest diagnosis date first, then the sets without one, up to `limit` of
// them after `after` (from the first when nullptr), read from the list's
// index alone (a chart may have thousands): nothing is written.
struct DxSetDate
{
    qint64 uid = 0;
    QDateTime dxDate;
};
QList<DxSetDate> ChartSetDates(
    Db::Database &db, const QString &chart, const DxSetDate *after, int limit);
// One set by its key; nothing when it is gone. A set stored without a
// CounterID gets its DateStamp as CounterID, written back at once, as the
// set is read to be shown.
std::optional<DxSetRecord> ReadSet(Db::Database &db, qint64 uid);
// The counter of the set, or nothing when it has none.
std::optional<DxCounter> ReadCounter(
    Db::Database &db, const QString &chart, const QDateTime &counterId);
// One set by its key with its counter in the chart, in one statement: what
// ReadSet and then ReadCounter give, CounterID written back alike; nothing
// when the set is gone.
std::optional<DxSetWithCounter> ReadSetWithCounter(
    Db::Database &db, const QString &chart, qint64 uid);

// `wanted` (to the second) when no set and no diagnosis counter of the chart
// carries it yet, otherwise the first free second after it: stamps stay
// unique within a chart also when the front desk works on an overridden
// date, where every stamp of that date carries the same time.
QDateTime FreeStamp(Db::Database &db, const QString &chart, const QDateTime &wanted);

// The visits allowed as the box shows them, as the counter stores them:
// empty is Null, a whole number is itself (a negative one stored by another
// program is kept); false in `ok` for any other text ("1.5", "1e2", "abc").
QVariant VisitsAllowedValue(const QString &text, bool *ok = nullptr);

// Writes the set, its entry in the handheld's change queue and its counter
// row in one transaction. A set not stored yet is added under a stamp free
// in its chart (its DateStamp and CounterID are moved on when another set
// took them meanwhile); a stored one is rewritten by its UID, never another
// set's row. The counter's EnteredOn is the set's diagnosis date, or its
// CounterID when the chart had no counter row of any type before.
// `set` comes back with its UID and stamps as stored.
void Save(Db::Database &db, const QString &chart, DxSetRecord &set, const DxCounter &counter);

// Saves the set with its counter as Save does, over what another
// workstation saved since they were shown (`shown`, DxSetShown): in the
// same transaction, under the chart's lock, the set's row and its counter's
// are merged with what is stored now as they are written. A value both
// changed raises "changed by another user" (3197) and nothing is written;
// once saved, what was written is what `shown` holds as shown. `set` comes
// back as stored, with the other workstation's values where they were kept.
void SaveOverShown(Db::Database &db, const QString &chart, DxSetRecord &set,
    const DxCounter &counter, DxSetShown &shown);

// Deletes the set and queues its UID for the handheld, in one transaction.
// Its counter row stays in tblVisitCounter.
void Remove(Db::Database &db, const QString &chart, const DxSetRecord &set);

} // namespace DxSetStore
