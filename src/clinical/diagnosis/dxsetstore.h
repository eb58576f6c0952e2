// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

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

// A set's counter as the window showed it: as it was stored (nothing when
// the set had none) and as the boxes showed it (a Null as "0").
struct DxCounterShown
{
    std::optional<DxCounter> stored;
    DxCounter onScreen;
};

// The diagnosis sets of a chart with their counters and the handheld's
// queues. Every write that touches more than one row runs in one
// transaction, so a failure leaves the stored sets as they were.
namespace DxSetStore {

// The modifiers a slot can carry, the empty one first.
QStringList Modifiers();

// The chart's sets, newest diagnosis date first. A set stored without a
// CounterID gets its DateStamp as CounterID, written back at once.
QList<DxSetRecord> ChartSets(Db::Database &db, const QString &chart);
// The same sets' keys and diagnosis dates only, in the same order, for a
// list of them (a chart may have thousands): nothing is written.
struct DxSetDate
{
    qint64 uid = 0;
    QDateTime dxDate;
};
QList<DxSetDate> ChartSetDates(Db::Database &db, const QString &chart);
// One set by its key; nothing when it is gone. A set stored without a
// CounterID gets its DateStamp as CounterID, written back at once, as the
// set is read to be shown.
std::optional<DxSetRecord> ReadSet(Db::Database &db, qint64 uid);
// Takes into `mine` what another workstation saved since the set was shown
// (`shown`; `stored` is the set as stored now). The set's fields are its
// date, its narrative and its codes (the slots with their modifiers, one
// ordered list): a field only the other workstation changed takes its value;
// one both changed to different values raises "changed by another user"
// (3197), and `mine` is left as it was.
void mergeSavedElsewhere(DxSetRecord &mine, const DxSetRecord &shown, const DxSetRecord &stored);

// Takes into `mine` (the counter as the boxes hold it) what another
// workstation saved in the set's counter since it was shown (`stored`: as
// stored now, nothing when there is none), as mergeSavedElsewhere does the
// set's fields: the expiry date and the visits allowed each keep the change
// of the one side that made it; one both changed to different values raises
// "changed by another user" (3197), and `mine` is left as it was. Answers
// the counter as shown once `mine` is written: where the other
// workstation's value was kept, the boxes still show their own.
DxCounterShown mergeCounterSavedElsewhere(
    DxCounter &mine, const DxCounterShown &shown, const std::optional<DxCounter> &stored);

// The counter of the set, or nothing when it has none.
std::optional<DxCounter> ReadCounter(
    Db::Database &db, const QString &chart, const QDateTime &counterId);

// `wanted` (to the second) when no set and no diagnosis counter of the chart
// carries it yet, otherwise the first free second after it: stamps stay
// unique within a chart also when the front desk works on an overridden
// date, where every stamp of that date carries the same time.
QDateTime FreeStamp(Db::Database &db, const QString &chart, const QDateTime &wanted);

// The visits allowed as the box shows them, as the counter stores them:
// empty is Null, a number is rounded to a whole one; false in `ok` for text
// that is not a number.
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
// workstation saved since they were shown: in one transaction under the
// chart's lock, a stored set (`shown`, as it was shown) and its counter
// (`counterShown`) are read as stored now and merged into `set` and
// `counter` (mergeSavedElsewhere, mergeCounterSavedElsewhere) before they are
// written. A field both changed raises "changed by another user" (3197) and
// nothing is written. Answers the counter as shown once saved.
DxCounterShown SaveOverShown(Db::Database &db, const QString &chart, DxSetRecord &set,
    DxCounter &counter, const DxSetRecord &shown, const DxCounterShown &counterShown);

// Deletes the set and queues its UID for the handheld, in one transaction.
// Its counter row stays in tblVisitCounter.
void Remove(Db::Database &db, const QString &chart, const DxSetRecord &set);

} // namespace DxSetStore
