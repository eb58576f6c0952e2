// SPDX-License-Identifier: GPL-2.0-or-later
#include "soapdata.h"

#include "patient/modifiedtime.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/newestfirstpage.h"
#include "platform/db/recordset.h"
#include "platform/db/sqldialect.h"
#include "platform/vb/format.h"
#include "platform/vb/generaldate.h"

using namespace Qt::StringLiterals;

namespace SoapData {

namespace {

// Reads and writes the dated visit rows of SG_DSD and keeps a mirror copy in tblQZFindings, whose
// changed UIDs go into queue tables. Lookups by chart and type find the newest row or a page of
// rows; the bookmarks they yield then fetch single rows by RecordID, for showing or for writing. A
// version made of RecordID and Data lets a save notice a change made meanwhile. Nothing here opens
// or commits a transaction, so writes that must stand or fall together need one from the caller.
void stampMirrorRow(Db::Recordset &row)
{
    // One capture supplies both halves, so the high and low parts belong to the same moment.
    ModifiedTime stamp;
    stamp.CaptureModifiedTime();
    row.setValue(u"ftModifiedHigh"_s, stamp.GetModifiedHigh());
    row.setValue(u"ftModifiedLow"_s, stamp.GetModifiedLow());
}

// Chart "A12" and code "PC" give "A12~PC". Rows added for a new chart and rows looked up by
// WriteMirror both get their Type here, so the two must go on agreeing or a write would add a
// second row.
QString mirrorType(const QString &chart, const QString &code)
{
    return chart + u'~' + code;
}

} // namespace

QDateTime AllRowsBound()
{
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
}

Db::Recordset GetSoapData(
    Db::Database &db, const QString &chart, const QString &type, const QDateTime &bound)
{
    // The newest dated row, read backwards on the chart-type-date index; a
    // row without a date counts only when the chart has no dated one. Two
    // statements, each served by the index on both engines, where one
    // ordering the Nulls last would sort all the chart's rows on the server.
    static const QString Dated
        = u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? AND "
          "\"Created\" <= ? ORDER BY \"Created\" DESC, \"RecordID\" DESC LIMIT 1"_s;
    static const QString Undated
        = u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? AND "
          "\"Created\" IS NULL ORDER BY \"RecordID\" DESC LIMIT 1"_s;
    // A Null Created never satisfies "<=", so this statement cannot return an undated row. Equal
    // dates are settled by the higher RecordID.
    Db::Recordset newest
        = db.openRecordset(Dated, Db::RecordsetType::Dynaset, { chart, type, bound });
    // Only a bound on the last day, 9999-12-31, asks for undated rows. With an earlier bound the
    // result stays empty, even when the chart has rows without a date.
    if (newest.eof() && bound.date() >= AllRowsBound().date())
        newest = db.openRecordset(Undated, Db::RecordsetType::Dynaset, { chart, type });
    return newest;
}

Db::Recordset RowForWrite(Db::Database &db, const Db::Bookmark &row)
{
    // No row has a RecordID of 0: the dynaset of a new row stands on none.
    const QVariantList key = row.isValid() ? row.key() : QVariantList { 0 };
    Db::Recordset rows = db.openRecordset(
        u"SELECT * FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s, Db::RecordsetType::Dynaset, key);
    // An empty result is an error only for a valid bookmark; for an invalid one it is what addNew
    // needs.
    if (row.isValid() && rows.eof())
        Db::raise(ErrorNumber::RecordDeleted, Db::sourceRecordset());
    return rows;
}

QList<RecordListEntry> ListSoapDataPage(Db::Database &db, const QString &chart, const QString &type,
    const RecordListEntry *after, int limit, ListedAuthor author)
{
    // A list that shows no author reads none: its rows are the key and the
    // date alone.
    static const QString Where = u" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? AND "_s;
    static const Db::NewestFirstList WithAuthor {
        u"SELECT \"RecordID\", \"Created\", \"EnteredBy\""_s + Where, u"\"Created\""_s,
        u"\"RecordID\""_s, u"\"SG_DSD\""_s, false, true
    };
    static const Db::NewestFirstList DatesOnly { u"SELECT \"RecordID\", \"Created\""_s + Where,
        u"\"Created\""_s, u"\"RecordID\""_s, u"\"SG_DSD\""_s, false, true };
    const bool withAuthor = author == ListedAuthor::Read;
    QList<RecordListEntry> page;
    std::optional<Db::NewestFirstAfter> from;
    // The next page starts from the date and the RecordID together, as the date alone could not
    // tell apart rows created at the same time.
    if (after)
        from = Db::NewestFirstAfter { after->order, after->key.key().value(0) };
    // Positions 0, 1 and 2 follow the SELECT lists above. DatesOnly has no third column, so
    // position 2 may be read only with the author; a reordered SELECT needs the same change here.
    Db::readNewestFirstRows(db, withAuthor ? WithAuthor : DatesOnly, { chart, type }, from, limit,
        [&](const Db::StreamedRow &row) {
            // A Null EnteredBy reads as an invalid value, whose text is empty.
            page.append({ Db::Bookmark({ row.value(0) }), QString(), row.value(1),
                withAuthor ? row.value(2).toString() : QString() });
        });
    return page;
}

QString ListedCreated(const QVariant &order)
{
    if (order.isNull())
        return QString();
    // The type test is what makes the cast of constData below valid.
    if (order.typeId() == QMetaType::QString) {
        // The stored text names the day and time written: shown as they
        // are, without the zone's rules worked out for them.
        QDate day;
        QTime time;
        if (Db::SqlDialect::storedDateTimeParts(
                *static_cast<const QString *>(order.constData()), day, time))
            return Vb::formatGeneralDate(day, time);
        // Text that does not split into a day and time takes the full conversion instead.
        return Vb::format(
            Db::SqlDialect::dateTimeFromStorage(order.toString()).toDateTime(), u"General Date"_s);
    }
    return Vb::format(order.toDateTime(), u"General Date"_s);
}

// Must follow ListedCreated form by form, since a size that differs from the shown text would
// mislead the caller. Stored text and valid dates are measured from their parts; for the rest the
// text is made and counted.
qsizetype ListedCreatedSize(const QVariant &order)
{
    QDate day;
    QTime time;
    if (order.typeId() == QMetaType::QString
        && Db::SqlDialect::storedDateTimeParts(
            *static_cast<const QString *>(order.constData()), day, time))
        return Vb::generalDateSize(day, time);
    if (order.typeId() == QMetaType::QDateTime) {
        const auto *when = static_cast<const QDateTime *>(order.constData());
        if (when->date().isValid() && when->time().isValid())
            return Vb::generalDateSize(when->date(), when->time());
    }
    // Any other form as it is shown.
    return ListedCreated(order).size();
}

Db::Recordset StoredRow(Db::Database &db, const Db::Bookmark &row)
{
    // The bookmark must be valid, as its key is used without the test RowForWrite makes. The row
    // can only be read forward once, not edited.
    Db::Recordset stored = db.openRecordset(u"SELECT * FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::ForwardOnly, row.key());
    if (stored.eof())
        Db::raise(ErrorNumber::RecordDeleted, Db::sourceRecordset());
    return stored;
}

Db::Recordset RowToWrite(Db::Database &db, const QVariant &key)
{
    // A Null key becomes -1, and a key without a row raises nothing, unlike in RowForWrite: the
    // caller gets an empty dynaset and can go on to addNew.
    return db.openRecordset(u"SELECT * FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Dynaset, { key.isNull() ? QVariant(qint64(-1)) : key });
}

bool SeekNewest(Db::Recordset &soapData, const QString &chart, const QString &type)
{
    // The index comes first, because seek compares its key values with the columns of the current
    // index.
    soapData.setIndex(u"ndxChartTypeCreated"_s);
    soapData.seek(u"<"_s, { chart, type, AllRowsBound() });
    if (soapData.noMatch() || !soapData.hasCurrent())
        return false;
    // Seek "<" stops at the last row before the key, whoever owns it. If chart "B" has no row of
    // the type, that may be a row of chart "A", so chart and type are compared here as exact text.
    const QVariant foundChart = soapData.value(u"Chart"_s);
    const QVariant foundType = soapData.value(u"Type"_s);
    return !foundChart.isNull() && !foundType.isNull() && foundChart.toString() == chart
        && foundType.toString() == type;
}

QVariant RecordVersion(const Db::Recordset &rows)
{
    if (!rows.hasCurrent())
        return QVariant();
    // RecordID is part of the version so that a newly appended row counts as a change even when
    // its Data equals the old row's.
    return QVariantList { rows.value(u"RecordID"_s), rows.value(u"Data"_s) };
}

QVariant NewestVersion(Db::Database &db, const QString &chart, const QString &type)
{
    return RecordVersion(GetSoapData(db, chart, type));
}

QVariant StoredVersion(Db::Database &db, const Db::Bookmark &row)
{
    // An invalid bookmark has no key to query with, and gives the same invalid version as a
    // deleted row.
    if (!row.isValid())
        return QVariant();
    return RecordVersion(
        db.openRecordset(u"SELECT \"RecordID\", \"Data\" FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s,
            Db::RecordsetType::Snapshot, row.key()));
}

// Sets values only: the caller calls edit or addNew before this and update after it.
void SetWriteStamp(Db::Recordset &row, const QString &userName)
{
    row.setValue(u"DesktopUsed"_s, u"*PUBLIC"_s);
    row.setValue(u"EnteredBy"_s, userName);
    row.setValue(u"ReplicationModified"_s, Clock::now());
}

QString QueueTable(Queue queue)
{
    // Without a default case, compilers that check enum switches can point out a newly added queue
    // that has no table here.
    switch (queue) {
    case Queue::FindingChanges:
        return u"tblQZFindingChanges"_s;
    case Queue::PersonalChanges:
        return u"tblQZPersonalChanges"_s;
    case Queue::PatDXChanges:
        return u"tblQZPatDXChanges"_s;
    case Queue::PatDXDeletions:
        return u"tblQZPatDXDeletions"_s;
    case Queue::InkNoteChanges:
        return u"tblQZInkNoteChanges"_s;
    case Queue::InkNoteDeletions:
        return u"tblQZInkNoteDeletions"_s;
    }
    Q_UNREACHABLE();
    return QString();
}

void AppendToQueue(Db::Database &db, Queue queue, qint64 uid)
{
    const QString table = QueueTable(queue);
    // A table name cannot be a bound parameter, so it is put into the text; it comes only from the
    // fixed names in QueueTable. The UID is bound.
    Db::Recordset rows = db.openRecordset(u"SELECT * FROM \"%1\" WHERE \"UID\" = ?"_s.arg(table),
        Db::RecordsetType::Dynaset, { uid });
    // One entry per UID is enough: a row changed three times before the queue is emptied stands in
    // it once.
    if (!rows.eof())
        return;
    rows.addNew();
    rows.setValue(u"UID"_s, uid);
    rows.update();
}

qint64 WriteMirror(Db::Database &db, const QString &chart, const QString &code, const QString &data,
    MirrorChange change)
{
    const QString type = mirrorType(chart, code);
    Db::Recordset mirror = db.openRecordset(
        u"SELECT * FROM \"tblQZFindings\" WHERE \"Chart\" = ? AND \"Type\" = ?"_s,
        Db::RecordsetType::Dynaset, { chart, type });
    if (mirror.eof()) {
        mirror.addNew();
        mirror.setValue(u"Chart"_s, chart);
        mirror.setValue(u"Type"_s, type);
    } else {
        mirror.edit();
    }
    // The stamp and data are set between addNew or edit and update, so both branches save them in
    // one write.
    stampMirrorRow(mirror);
    mirror.setValue(u"Data"_s, data);
    mirror.update();
    // The row's bookmark is its key, the UID the database gave it.
    const qint64 uid = mirror.lastModified().key().value(0).toLongLong();
    // Queued after the update, as a new row has no UID before it.
    if (change == MirrorChange::Queue)
        AppendToQueue(db, Queue::FindingChanges, uid);
    return uid;
}

void AddMirrorRowsForNewChart(Db::Database &db, const QString &chart)
{
    // Meant for a chart without mirror rows: existing ones are not looked for, and each pass of
    // the loop adds a row.
    Db::Recordset mirror
        = db.openRecordset(u"SELECT * FROM \"tblQZFindings\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Dynaset, { chart });
    for (const char *code : { "P", "OP", "PC", "ASMT" }) {
        mirror.addNew();
        mirror.setValue(u"Chart"_s, chart);
        mirror.setValue(u"Type"_s, mirrorType(chart, QLatin1StringView(code)));
        stampMirrorRow(mirror);
        mirror.update();
    }
}

} // namespace SoapData
