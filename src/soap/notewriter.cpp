// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notewriter.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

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

std::optional<QString> NoteContext::newestRecord(const QString &type)
{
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
