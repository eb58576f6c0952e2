// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notewriter.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

// Helpers that word numbers and lists for the note's prose, and the context the note's writers
// read from. NoteContext keeps what it has read of a chart, including that nothing was found, so
// asking again costs no query. readNewestRecords is optional: called first, it fills in one
// statement the same store newestRecord otherwise fills type by type. What is stored is not
// refreshed, so a context serves one note.
bool NoteOptionIsTrue(const QVariant &value)
{
    return Vb::settingIsTrue(value);
}

QString NoteSeries(const QStringList &items)
{
    if (items.size() < 2)
        return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(u", "_s) + u" and "_s + items.last();
}

// "Week(s)" with 6 becomes "week", then "6 weeks"; 0 and 0.5 take the plural too. Only such units
// are put in lower case, and a blank unit leaves the number alone.
QString NoteQuantity(const QString &number, double value, const QString &unit)
{
    QString written = unit.trimmed();
    if (written.endsWith(QLatin1String("(s)"), Qt::CaseInsensitive)) {
        written.chop(3);
        written = written.toLower();
        if (value != 1)
            written += u's';
    }
    return written.isEmpty() ? number : number + u' ' + written;
}

NoteContext::NoteContext(Db::Database &db, NoteRequest request)
    : m_db(db)
    , m_request(std::move(request))
{ }

void NoteContext::readNewestRecords(const QStringList &types)
{
    // Types already known or named twice are dropped, so each is asked for once.
    QStringList wanted;
    for (const QString &type : types) {
        if (!m_records.contains(type) && !wanted.contains(type))
            wanted.append(type);
    }
    if (wanted.isEmpty())
        return;
    // Each type's newest record by the chart-type-date index; an empty data
    // string is still a record, told apart from none by the COALESCE.
    QString sql = u"SELECT t.\"Type\", (SELECT COALESCE(d.\"Data\", '') FROM \"SG_DSD\" d "
                  "WHERE d.\"Chart\" = ? AND d.\"Type\" = t.\"Type\" "
                  "ORDER BY d.\"Created\" DESC LIMIT 1) AS \"Data\" FROM ("_s;
    // The values follow the order of the placeholders: the chart in the inner query, then the
    // types. A size of 1 means only the chart is in, so the first type also names the column.
    QVariantList values { chart() };
    for (const QString &type : std::as_const(wanted)) {
        sql += values.size() == 1 ? u"SELECT ? AS \"Type\""_s : u" UNION ALL SELECT ?"_s;
        values.append(type);
    }
    sql += u") t"_s;
    // Entered as having no record first; the rows below replace this where one exists, and the
    // others are not queried again.
    for (const QString &type : std::as_const(wanted))
        m_records.insert(type, std::nullopt);
    for (Db::Recordset rows = m_db.openRecordset(sql, Db::RecordsetType::ForwardOnly, values);
         !rows.eof(); rows.moveNext()) {
        const QVariant data = rows.value(1);
        if (!data.isNull())
            m_records.insert(rows.value(0).toString(), data.toString());
    }
}

std::optional<QString> NoteContext::newestRecord(const QString &type)
{
    // A known type may hold nothing, so being in the hash is what counts, not its value.
    const auto known = m_records.constFind(type);
    if (known != m_records.cend())
        return *known;
    Db::Recordset rows = m_db.openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
        "ORDER BY \"Created\" DESC LIMIT 1"_s,
        Db::RecordsetType::ForwardOnly, { chart(), type });
    std::optional<QString> data;
    if (!rows.eof())
        data = rows.value(u"Data"_s).toString();
    m_records.insert(type, data);
    return data;
}

QDateTime NoteContext::lastNoteDate()
{
    // An invalid date is kept as well, so a chart without notes is queried only once.
    if (!m_lastNoteDate) {
        Db::Recordset rows
            = m_db.openRecordset(u"SELECT \"NoteDate\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? "
                                 "ORDER BY \"NoteDate\" DESC LIMIT 1"_s,
                Db::RecordsetType::ForwardOnly, { chart() });
        m_lastNoteDate = rows.eof() ? QDateTime() : rows.value(u"NoteDate"_s).toDateTime();
    }
    return *m_lastNoteDate;
}

NoteWriter::~NoteWriter() = default;
