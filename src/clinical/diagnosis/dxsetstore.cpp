// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxsetstore.h"

#include "clinical/diagnosis/dxsetshown.h"
#include "patient/rowmerge.h"
#include "patient/soapdata.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/newestfirstpage.h"
#include "platform/db/recordset.h"
#include "platform/db/sqldialect.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr int DiagnosisCounter = 2;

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

// The columns a listed set is read from, in the order readSet takes them,
// each after `table` (a name and a dot) when given: a chart may have
// thousands of sets, read by position rather than by name.
QString setColumns(QLatin1StringView table = {})
{
    QStringList columns { u"UID"_s, u"DateStamp"_s, u"CounterID"_s, u"DxDate"_s, u"Narrative"_s };
    for (int slot = 0; slot < DxSlotCount; ++slot)
        columns << DxSetStore::CodeColumn(slot) << DxSetStore::ModifierColumn(slot);
    const QString quote = QString(table) + u'"';
    return quote + columns.join(u"\", "_s + quote) + u'"';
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

// The set's row as a save writes it: the columns readSet takes, then its chart.
Db::Recordset setRow(Db::Database &db, qint64 uid)
{
    return db.openRecordset(QLatin1String("SELECT ") + setColumns()
            + QLatin1String(", \"Chart\" FROM \"tblDXSet\" WHERE \"UID\" = ?"),
        Db::RecordsetType::Dynaset, { uid });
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

// Writes the counter row of the set; with `shown`, merged with what another
// workstation saved in it since it was shown.
void writeCounter(Db::Database &db, const QString &chart, const DxSetRecord &set,
    const DxCounter &counter, RowMerge *shown)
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
    const auto write = [&] {
        row.setValue(u"EnteredOn"_s, firstCounter ? set.counterId : set.dxDate);
        row.setValue(u"ExpiresOn"_s, counter.expiresOn);
        row.setValue(u"VisitsAllowed"_s, counter.visitsAllowed);
    };
    if (shown)
        shown->merge(row, write);
    else
        write();
    row.update();
}

// Writes the set, its queue entry and its counter in one transaction; with
// `shown`, merged with what another workstation saved since they were shown.
void writeSet(Db::Database &db, const QString &chart, DxSetRecord &set, const DxCounter &counter,
    DxSetShown *shown)
{
    DxSetRecord stored = set;
    Db::Transaction transaction(db);
    // Two saves of the chart's sets never both compare and then write.
    db.lockKey(u"tblDXSet:"_s + chart);
    Db::Recordset row;
    if (stored.isStored())
        row = setRow(db, stored.uid);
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
        row = setRow(db, -1);
        row.addNew();
        row.setValue(u"Chart"_s, chart);
        row.setValue(u"DateStamp"_s, stored.dateStamp);
        row.setValue(u"CounterID"_s, stored.counterId);
    }
    const auto write = [&] {
        row.setValue(u"DxDate"_s, stored.dxDate);
        // An empty slot, modifier or narrative is stored as "", not as Null.
        row.setValue(u"Narrative"_s, storedText(stored.narrative));
        for (int slot = 0; slot < DxSlotCount; ++slot) {
            row.setValue(DxSetStore::CodeColumn(slot), storedText(stored.ids[slot]));
            row.setValue(DxSetStore::ModifierColumn(slot), storedText(stored.modifiers[slot]));
        }
    };
    if (shown)
        shown->set().merge(row, write);
    else
        write();
    // The set as it will be stored, another workstation's values kept.
    const qint64 uid = stored.uid;
    stored = readSet(row);
    stored.uid = uid;
    row.update();
    stored.uid = row.lastModified().key().value(0).toLongLong();
    if (!stored.counterId.isValid())
        stored.counterId = stored.dateStamp;

    SoapData::AppendToQueue(db, SoapData::Queue::PatDXChanges, stored.uid);
    writeCounter(db, chart, stored, counter, shown ? &shown->counter() : nullptr);
    transaction.commit();
    set = stored;
    if (shown)
        shown->savedAsWritten();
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

// A set read to be shown without a CounterID takes its DateStamp as the
// key, written back at once.
void giveCounterId(Db::Database &db, DxSetRecord &set)
{
    if (set.counterId.isValid() || !set.dateStamp.isValid())
        return;
    db.execute(u"UPDATE \"tblDXSet\" SET \"CounterID\" = \"DateStamp\" WHERE \"UID\" = ? "
               "AND \"CounterID\" IS NULL"_s,
        { set.uid });
    set.counterId = set.dateStamp;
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

QString CodeColumn(int slot)
{
    return u"DX"_s + QString::number(slot + 1);
}

QString ModifierColumn(int slot)
{
    return u"Mod"_s + QString::number(slot + 1);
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

QList<DxSetDate> ChartSetDates(
    Db::Database &db, const QString &chart, const DxSetDate *after, int limit)
{
    // The list reads what the chart's list index holds; a set's CounterID is
    // given when the set itself is read (ReadSet).
    static const Db::NewestFirstList List {
        u"SELECT \"UID\", \"DxDate\" FROM \"tblDXSet\" WHERE \"Chart\" = ? AND "_s, u"\"DxDate\""_s,
        u"\"UID\""_s, u"\"tblDXSet\""_s
    };
    std::optional<Db::NewestFirstAfter> from;
    if (after) {
        from
            = Db::NewestFirstAfter { after->dxDate.isValid() ? QVariant(after->dxDate) : QVariant(),
                  after->uid };
    }
    QList<DxSetDate> dates;
    Db::readNewestFirstPage(db, List, { chart }, from, limit, [&dates](const Db::Recordset &rows) {
        dates.append({ rows.value(0).toLongLong(), rows.value(1).toDateTime() });
    });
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
    giveCounterId(db, set);
    return set;
}

std::optional<DxCounter> ReadCounter(
    Db::Database &db, const QString &chart, const QDateTime &counterId)
{
    if (!counterId.isValid())
        return std::nullopt;
    // What the set shows of its counter; a save opens the row to write it.
    Db::Recordset row = db.openRecordset(
        u"SELECT \"ExpiresOn\", \"VisitsAllowed\" FROM \"tblVisitCounter\" WHERE \"Chart\" = ? "
        "AND \"Type\" = ? AND \"RecordCreated\" = ?"_s,
        Db::RecordsetType::ForwardOnly, { chart, DiagnosisCounter, counterId });
    if (row.eof())
        return std::nullopt;
    return DxCounter { row.value(u"ExpiresOn"_s), row.value(u"VisitsAllowed"_s) };
}

std::optional<DxSetWithCounter> ReadSetWithCounter(
    Db::Database &db, const QString &chart, qint64 uid)
{
    // The counter row is the one ReadCounter finds for the set's CounterID,
    // or for its DateStamp when it has none yet (giveCounterId).
    // The two times are compared as times: a CounterID another program
    // wrote without milliseconds names the counter written with them.
    const Db::SqlDialect &dialect = db.dialect();
    Db::Recordset row = db.openRecordset(QLatin1String("SELECT ") + setColumns("s."_L1)
            + QLatin1String(", c.\"RecordID\", c.\"ExpiresOn\", c.\"VisitsAllowed\" "
                            "FROM \"tblDXSet\" s LEFT JOIN \"tblVisitCounter\" c "
                            "ON c.\"Chart\" = ? AND c.\"Type\" = ? AND ")
            + dialect.storedTimeValue(u"c.\"RecordCreated\""_s) + QLatin1String(" = ")
            + dialect.storedTimeValue(u"COALESCE(s.\"CounterID\", s.\"DateStamp\")"_s)
            + QLatin1String(" WHERE s.\"UID\" = ?"),
        Db::RecordsetType::ForwardOnly, { chart, DiagnosisCounter, uid });
    if (row.eof())
        return std::nullopt;
    DxSetWithCounter read { readSet(row), std::nullopt };
    // The counter's three columns come after the set's.
    const int CounterColumn = row.fieldCount() - 3;
    if (!row.value(CounterColumn).isNull())
        read.counter = DxCounter { row.value(CounterColumn + 1), row.value(CounterColumn + 2) };
    giveCounterId(db, read.set);
    return read;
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
    // Visits are whole: no fraction, no exponent, nothing rounded.
    static const QRegularExpression Whole(u"^-?[0-9]+$"_s);
    bool numeric = Whole.match(trimmed).hasMatch();
    const qlonglong value = numeric ? trimmed.toLongLong(&numeric) : 0;
    if (!numeric || value > 2147483647LL || value < -2147483647LL) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    return QVariant(qint32(value));
}

void Save(Db::Database &db, const QString &chart, DxSetRecord &set, const DxCounter &counter)
{
    writeSet(db, chart, set, counter, nullptr);
}

void SaveOverShown(Db::Database &db, const QString &chart, DxSetRecord &set,
    const DxCounter &counter, DxSetShown &shown)
{
    writeSet(db, chart, set, counter, &shown);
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
