// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/narratives.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace Narratives {

namespace {

// Lists, reads, adds, changes and deletes the rich-text documents kept in SG_DNI. The list query
// fetches only the columns a list shows; the document itself is read later, by RecordID. Read,
// Update and Delete all go through row, which throws when the record is gone, so none of them
// passes silently over a missing row. Add opens the table instead and hands back the new row's
// RecordID for later calls.
const QString Table = u"SG_DNI"_s;

// The stored text holds the rich text one character per byte.
QString asStoredText(const QByteArray &rtf)
{
    // Latin-1 maps each byte to the character of the same number, so byte 0xE9 becomes U+00E9 and
    // toLatin1 in Read gives 0xE9 back. Decoding as UTF-8 would change such bytes.
    return QString::fromLatin1(rtf);
}

// The caller picks the recordset type: Read takes a snapshot, while Update and Delete need a
// dynaset they can change.
Db::Recordset row(Db::Database &db, qint64 id, Db::RecordsetType type)
{
    Db::Recordset found
        = db.openRecordset(u"SELECT * FROM \"SG_DNI\" WHERE \"RecordID\" = ?"_s, type, { id });
    if (found.eof())
        throw SpinologError(
            ErrorNumber::NoCurrentRecord, u"The narrative is no longer stored."_s, u"Narratives"_s);
    return found;
}

// Gives 0 when the column is not found; Add takes that as "no limit" and stores the name whole.
int categorySize(Db::Database &db)
{
    const Db::TableInfo info = db.tableInfo(Table);
    const Db::ColumnInfo *column = info.column(u"Category"_s);
    return column ? column->size : 0;
}

} // namespace

QList<Entry> ChartNarratives(Db::Database &db, const QString &chart)
{
    // The CASE key puts undated rows last, wherever the database itself would sort NULL. Rows of
    // the same date follow by descending RecordID. The loop below reads the columns by their
    // position in this SELECT.
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"RecordID\", \"NoteDate\", \"Category\", \"EnteredBy\" FROM "
                           "\"SG_DNI\" WHERE \"Chart\" = ? ORDER BY CASE WHEN \"NoteDate\" IS NULL "
                           "THEN 1 ELSE 0 END, \"NoteDate\" DESC, \"RecordID\" DESC"_s,
            Db::RecordsetType::ForwardOnly, { chart });
    QList<Entry> found;
    for (; !rows.eof(); rows.moveNext())
        found.append({ rows.value(0).toLongLong(), rows.value(1), rows.value(2).toString(),
            rows.value(3).toString() });
    return found;
}

Stored Read(Db::Database &db, qint64 id)
{
    Db::Recordset found = row(db, id, Db::RecordsetType::Snapshot);
    Stored stored;
    stored.category = found.value(u"Category"_s).toString();
    const QVariant rich = found.value(u"binNote"_s);
    // NULL and empty differ here: an empty but set binNote still counts as rich text, so the page
    // does not fall back to the older Note.
    stored.hasRichText = !rich.isNull();
    stored.richText = rich.toString().toLatin1();
    stored.olderText = found.value(u"Note"_s).toString();
    return stored;
}

qint64 Add(Db::Database &db, const QString &chart, const QString &name, const QByteArray &rtf,
    const QString &user)
{
    const int size = categorySize(db);
    Db::Recordset rows = db.openTable(Table);
    rows.addNew();
    rows.setValue(u"Chart"_s, chart);
    const QDateTime now = Clock::now();
    // The milliseconds are dropped: 14:05:09.731 is stored as 14:05:09. ReplicationModified below
    // keeps the full reading of the same moment.
    rows.setValue(u"NoteDate"_s,
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    // With a column size of 10, "Initial Exam" is stored as "Initial Ex".
    rows.setValue(u"Category"_s, size > 0 ? name.left(size) : name);
    rows.setValue(u"VisitType"_s, QString(QLatin1String("")));
    rows.setValue(u"binNote"_s, asStoredText(rtf));
    rows.setValue(u"EnteredBy"_s, user);
    rows.setValue(u"ReplicationModified"_s, now);
    rows.update();
    // RecordID is not set here, so the recordset is moved to the row just written before the id is
    // read from it.
    rows.setBookmark(rows.lastModified());
    return rows.value(u"RecordID"_s).toLongLong();
}

// Only the document and the modification stamp change; date, category, author and the older Note
// keep their values.
void Update(Db::Database &db, qint64 id, const QByteArray &rtf)
{
    Db::Recordset found = row(db, id, Db::RecordsetType::Dynaset);
    found.edit();
    found.setValue(u"binNote"_s, asStoredText(rtf));
    found.setValue(u"ReplicationModified"_s, Clock::now());
    found.update();
}

void Delete(Db::Database &db, qint64 id)
{
    Db::Recordset found = row(db, id, Db::RecordsetType::Dynaset);
    found.remove();
}

} // namespace Narratives
