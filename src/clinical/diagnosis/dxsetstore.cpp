// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxsetstore.h"

#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"

#include <QLocale>

#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr int DiagnosisCounter = 2;

QString dxField(int slot)
{
    return u"DX"_s + QString::number(slot + 1);
}

QString modField(int slot)
{
    return u"Mod"_s + QString::number(slot + 1);
}

QDateTime toSecond(const QDateTime &moment)
{
    QDateTime result = moment;
    result.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return result;
}

QString storedText(const QString &text)
{
    return text.isEmpty() ? u""_s : text;
}

// The columns a listed set is read from, in the order readSet takes them:
// a chart may have thousands of sets, read by position rather than by name.
QString setColumns()
{
    QStringList columns { u"UID"_s, u"DateStamp"_s, u"CounterID"_s, u"DxDate"_s, u"Narrative"_s };
    for (int slot = 0; slot < DxSlotCount; ++slot)
        columns << dxField(slot) << modField(slot);
    return u'"' + columns.join(QLatin1String("\", \"")) + u'"';
}

DxSetRecord readSet(const Db::Recordset &row)
{
    const auto text = [&row](int position) { return Db::textOf(row.value(position)); };
    DxSetRecord set;
    set.uid = row.value(0).toLongLong();
    set.dateStamp = row.value(1).toDateTime();
    set.counterId = row.value(2).toDateTime();
    set.dxDate = row.value(3).toDateTime();
    set.narrative = text(4);
    for (int slot = 0; slot < DxSlotCount; ++slot) {
        set.ids[slot] = text(5 + 2 * slot);
        set.modifiers[slot] = text(6 + 2 * slot);
    }
    return set;
}

bool stampTaken(Db::Database &db, const QString &chart, const QDateTime &stamp, qint64 exceptUid)
{
    Db::Recordset sets
        = db.openRecordset(u"SELECT \"UID\" FROM \"tblDXSet\" WHERE \"Chart\" = ? AND "
                           "(\"DateStamp\" = ? OR \"CounterID\" = ?) AND \"UID\" <> ?"_s,
            Db::RecordsetType::ForwardOnly, { chart, stamp, stamp, exceptUid });
    if (!sets.eof())
        return true;
    // The counter of a deleted set stays and would otherwise be taken over
    // by the new set.
    Db::Recordset counters
        = db.openRecordset(u"SELECT \"RecordID\" FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND "
                           "\"Type\" = ? AND \"RecordCreated\" = ?"_s,
            Db::RecordsetType::ForwardOnly, { chart, DiagnosisCounter, stamp });
    return exceptUid == 0 && !counters.eof();
}

QDateTime freeStamp(Db::Database &db, const QString &chart, const QDateTime &wanted, qint64 uid)
{
    QDateTime stamp = toSecond(wanted);
    while (stampTaken(db, chart, stamp, uid))
        stamp = stamp.addSecs(1);
    return stamp;
}

Db::Recordset counterRows(Db::Database &db, const QString &chart, const QDateTime &counterId)
{
    return db.openRecordset(
        u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = ? "
        "AND \"RecordCreated\" = ?"_s,
        Db::RecordsetType::Dynaset, { chart, DiagnosisCounter, counterId });
}

bool chartHasCounters(Db::Database &db, const QString &chart)
{
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"RecordID\" FROM \"tblVisitCounter\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::ForwardOnly, { chart });
    return !rows.eof();
}

void writeCounter(
    Db::Database &db, const QString &chart, const DxSetRecord &set, const DxCounter &counter)
{
    const bool firstCounter = !chartHasCounters(db, chart);
    Db::Recordset row = counterRows(db, chart, set.counterId);
    if (row.eof()) {
        row.addNew();
        row.setValue(u"Type"_s, DiagnosisCounter);
        row.setValue(u"RecordCreated"_s, set.counterId);
        row.setValue(u"Chart"_s, chart);
    } else {
        row.edit();
    }
    row.setValue(u"EnteredOn"_s, firstCounter ? set.counterId : set.dxDate);
    row.setValue(u"ExpiresOn"_s, counter.expiresOn);
    row.setValue(u"VisitsAllowed"_s, counter.visitsAllowed);
    row.update();
}

SpinologError changedElsewhere(const QStringList &fields)
{
    return SpinologError(ErrorNumber::ChangedByOther,
        u"Changed on another workstation since shown: "_s + fields.join(u", "_s), u"DxSetStore"_s);
}

const QLatin1String NewestFirst("ORDER BY \"DxDate\" DESC, \"UID\" DESC");

// A set stored before counters had their own key takes its stamp as the
// key; the sets are written only when one needs it.
void giveSetsTheirCounterIds(Db::Database &db, const QString &chart)
{
    const QString withoutKey
        = u" WHERE \"Chart\" = ? AND \"CounterID\" IS NULL AND \"DateStamp\" IS NOT NULL"_s;
    if (!db.openRecordset(u"SELECT \"UID\" FROM \"tblDXSet\""_s + withoutKey,
               Db::RecordsetType::ForwardOnly, { chart })
             .eof())
        db.execute(
            u"UPDATE \"tblDXSet\" SET \"CounterID\" = \"DateStamp\""_s + withoutKey, { chart });
}

} // namespace

bool DxSetRecord::isBlank() const
{
    for (const QString &id : ids)
        if (!id.isEmpty())
            return false;
    return narrative.trimmed().isEmpty();
}

namespace DxSetStore {

QStringList Modifiers()
{
    return { QString(), u"Mild"_s, u"Moderate"_s, u"Severe"_s, u"Acute"_s, u"Chronic"_s };
}

QList<DxSetRecord> ChartSets(Db::Database &db, const QString &chart)
{
    giveSetsTheirCounterIds(db, chart);
    Db::Recordset rows = db.openRecordset(QLatin1String("SELECT ") + setColumns()
            + QLatin1String(" FROM \"tblDXSet\" WHERE \"Chart\" = ? ") + NewestFirst,
        Db::RecordsetType::Snapshot, { chart });
    QList<DxSetRecord> sets;
    for (; !rows.eof(); rows.moveNext())
        sets.append(readSet(rows));
    return sets;
}

QList<DxSetDate> ChartSetDates(Db::Database &db, const QString &chart)
{
    // The list reads what the chart's date index holds; a set's CounterID is
    // given when the set itself is read (ReadSet).
    Db::Recordset rows = db.openRecordset(
        QLatin1String("SELECT \"UID\", \"DxDate\" FROM \"tblDXSet\" WHERE \"Chart\" = ? ")
            + NewestFirst,
        Db::RecordsetType::ForwardOnly, { chart });
    QList<DxSetDate> dates;
    for (; !rows.eof(); rows.moveNext())
        dates.append({ rows.value(0).toLongLong(), rows.value(1).toDateTime() });
    return dates;
}

std::optional<DxSetRecord> ReadSet(Db::Database &db, qint64 uid)
{
    Db::Recordset row = db.openRecordset(QLatin1String("SELECT ") + setColumns()
            + QLatin1String(" FROM \"tblDXSet\" WHERE \"UID\" = ?"),
        Db::RecordsetType::Snapshot, { uid });
    if (row.eof())
        return std::nullopt;
    DxSetRecord set = readSet(row);
    if (!set.counterId.isValid() && set.dateStamp.isValid()) {
        db.execute(u"UPDATE \"tblDXSet\" SET \"CounterID\" = \"DateStamp\" WHERE \"UID\" = ? "
                   "AND \"CounterID\" IS NULL"_s,
            { uid });
        set.counterId = set.dateStamp;
    }
    return set;
}

std::optional<DxCounter> ReadCounter(
    Db::Database &db, const QString &chart, const QDateTime &counterId)
{
    if (!counterId.isValid())
        return std::nullopt;
    Db::Recordset row = counterRows(db, chart, counterId);
    if (row.eof())
        return std::nullopt;
    return DxCounter { row.value(u"ExpiresOn"_s), row.value(u"VisitsAllowed"_s) };
}

QDateTime FreeStamp(Db::Database &db, const QString &chart, const QDateTime &wanted)
{
    return freeStamp(db, chart, wanted, 0);
}

QVariant VisitsAllowedValue(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    if (ok)
        *ok = true;
    if (trimmed.isEmpty())
        return QVariant();
    bool numeric = false;
    double value = QLocale().toDouble(trimmed, &numeric);
    if (!numeric)
        value = QLocale::c().toDouble(trimmed, &numeric);
    if (!numeric || !std::isfinite(value) || std::fabs(value) > 2147483647.0) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    return QVariant(qint32(std::lround(value)));
}

void mergeSavedElsewhere(DxSetRecord &mine, const DxSetRecord &shown, const DxSetRecord &stored)
{
    DxSetRecord merged = mine;
    QStringList overlapping;
    const auto field = [&](const QString &name, auto member) {
        if (stored.*member == shown.*member)
            return; // not changed elsewhere: this user's value goes in
        if (mine.*member == shown.*member)
            merged.*member = stored.*member;
        else if (mine.*member != stored.*member)
            overlapping.append(name);
    };
    field(u"DxDate"_s, &DxSetRecord::dxDate);
    field(u"Narrative"_s, &DxSetRecord::narrative);
    // The codes are one list: a code moved or added in one slot on one
    // workstation and another slot on the other is not merged slot by slot.
    const auto codes = [](const DxSetRecord &set) { return std::tie(set.ids, set.modifiers); };
    if (codes(stored) != codes(shown)) {
        if (codes(mine) == codes(shown)) {
            merged.ids = stored.ids;
            merged.modifiers = stored.modifiers;
        } else if (codes(mine) != codes(stored)) {
            overlapping.append(u"DX"_s);
        }
    }
    if (!overlapping.isEmpty())
        throw changedElsewhere(overlapping);
    mine = merged;
}

DxCounterShown mergeCounterSavedElsewhere(
    DxCounter &mine, const DxCounterShown &shown, const std::optional<DxCounter> &stored)
{
    const DxCounter before = shown.stored.value_or(DxCounter());
    const DxCounter now = stored.value_or(DxCounter());
    DxCounter merged = mine;
    DxCounterShown next { mine, mine };
    QStringList overlapping;
    const auto field = [&](const QString &name, QVariant DxCounter::*member, auto same) {
        if (same(now.*member, before.*member))
            return; // not changed elsewhere: this user's value goes in
        if (same(mine.*member, shown.onScreen.*member)) {
            merged.*member = now.*member;
            // The boxes still show their own value: a later edit of it is a
            // change over one not seen here.
            (*next.stored).*member = before.*member;
        } else if (!same(mine.*member, now.*member)) {
            overlapping.append(name);
        }
    };
    const auto sameDay = [](const QVariant &a, const QVariant &b) {
        if (a.isNull() || b.isNull())
            return a.isNull() && b.isNull();
        return a.toDateTime().date() == b.toDateTime().date();
    };
    const auto sameNumber = [](const QVariant &a, const QVariant &b) {
        if (a.isNull() || b.isNull())
            return a.isNull() && b.isNull();
        return a.toLongLong() == b.toLongLong();
    };
    field(u"ExpiresOn"_s, &DxCounter::expiresOn, sameDay);
    field(u"VisitsAllowed"_s, &DxCounter::visitsAllowed, sameNumber);
    if (!overlapping.isEmpty())
        throw changedElsewhere(overlapping);
    mine = merged;
    return next;
}

void Save(Db::Database &db, const QString &chart, DxSetRecord &set, const DxCounter &counter)
{
    DxSetRecord stored = set;
    Db::Transaction transaction(db);
    db.lockKey(u"tblDXSet:"_s + chart);
    Db::Recordset row;
    if (stored.isStored()) {
        row = db.openRecordset(u"SELECT * FROM \"tblDXSet\" WHERE \"UID\" = ?"_s,
            Db::RecordsetType::Dynaset, { stored.uid });
    }
    if (row.isOpen() && !row.eof()) {
        row.edit();
    } else {
        // A new set, or one another workstation deleted meanwhile: added
        // under a stamp that is free in the chart.
        const QDateTime stamp = freeStamp(db, chart, stored.dateStamp, 0);
        if (stored.dxDate == stored.dateStamp)
            stored.dxDate = stamp;
        stored.dateStamp = stamp;
        stored.counterId = stamp;
        row = db.openRecordset(u"SELECT * FROM \"tblDXSet\" WHERE \"UID\" = ?"_s,
            Db::RecordsetType::Dynaset, { qint64(-1) });
        row.addNew();
        row.setValue(u"Chart"_s, chart);
        row.setValue(u"DateStamp"_s, stored.dateStamp);
        row.setValue(u"CounterID"_s, stored.counterId);
    }
    row.setValue(u"DxDate"_s, stored.dxDate);
    // An empty slot, modifier or narrative is stored as "", not as Null.
    row.setValue(u"Narrative"_s, storedText(stored.narrative));
    for (int slot = 0; slot < DxSlotCount; ++slot) {
        row.setValue(dxField(slot), storedText(stored.ids[slot]));
        row.setValue(modField(slot), storedText(stored.modifiers[slot]));
    }
    row.setValue(u"ReplicationModified"_s, Clock::now());
    row.update();
    stored.uid = row.lastModified().key().value(0).toLongLong();
    if (!stored.counterId.isValid())
        stored.counterId = stored.dateStamp;

    SoapData::AppendToQueue(db, SoapData::Queue::PatDXChanges, stored.uid);
    writeCounter(db, chart, stored, counter);
    transaction.commit();
    set = stored;
}

DxCounterShown SaveOverShown(Db::Database &db, const QString &chart, DxSetRecord &set,
    DxCounter &counter, const DxSetRecord &shown, const DxCounterShown &counterShown)
{
    DxSetRecord merged = set;
    DxCounter mergedCounter = counter;
    DxCounterShown next { counter, counter };
    Db::Transaction transaction(db);
    // Two saves of the chart's sets never both compare and then write.
    db.lockKey(u"tblDXSet:"_s + chart);
    if (shown.isStored()) {
        if (const std::optional<DxSetRecord> stored = ReadSet(db, shown.uid))
            mergeSavedElsewhere(merged, shown, *stored);
        next = mergeCounterSavedElsewhere(
            mergedCounter, counterShown, ReadCounter(db, chart, shown.counterId));
    }
    Save(db, chart, merged, mergedCounter);
    transaction.commit();
    set = merged;
    counter = mergedCounter;
    return next;
}

void Remove(Db::Database &db, const QString &chart, const DxSetRecord &set)
{
    Db::Transaction transaction(db);
    SoapData::AppendToQueue(db, SoapData::Queue::PatDXDeletions, set.uid);
    db.execute(
        u"DELETE FROM \"tblDXSet\" WHERE \"UID\" = ? AND \"Chart\" = ?"_s, { set.uid, chart });
    // The set's counter row stays in tblVisitCounter, which the visit
    // counters read; a new set never takes its stamp over (freeStamp).
    transaction.commit();
}

} // namespace DxSetStore
