// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/narratives.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

namespace Narratives {

namespace {

const QString Table = QStringLiteral("SG_DNI");

// The stored text holds the rich text one character per byte.
QString asStoredText(const QByteArray &rtf)
{
    return QString::fromLatin1(rtf);
}

Db::Recordset row(Db::Database &db, qint64 id, Db::RecordsetType type)
{
    Db::Recordset found = db.openRecordset(
        QStringLiteral("SELECT * FROM \"SG_DNI\" WHERE \"RecordID\" = ?"), type, { id });
    if (found.eof())
        throw SpinologError(ErrorNumber::NoCurrentRecord,
            QStringLiteral("The narrative is no longer stored."), QStringLiteral("Narratives"));
    return found;
}

int categorySize(Db::Database &db)
{
    const Db::TableInfo info = db.tableInfo(Table);
    const Db::ColumnInfo *column = info.column(QStringLiteral("Category"));
    return column ? column->size : 0;
}

} // namespace

QList<Entry> ChartNarratives(Db::Database &db, const QString &chart)
{
    Db::Recordset rows = db.openRecordset(
        QStringLiteral("SELECT \"RecordID\", \"NoteDate\", \"Category\", \"EnteredBy\" FROM "
                       "\"SG_DNI\" WHERE \"Chart\" = ? ORDER BY CASE WHEN \"NoteDate\" IS NULL "
                       "THEN 1 ELSE 0 END, \"NoteDate\" DESC, \"RecordID\" DESC"),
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
    stored.category = found.value(QStringLiteral("Category")).toString();
    const QVariant rich = found.value(QStringLiteral("binNote"));
    stored.hasRichText = !rich.isNull();
    stored.richText = rich.toString().toLatin1();
    stored.olderText = found.value(QStringLiteral("Note")).toString();
    return stored;
}

qint64 Add(Db::Database &db, const QString &chart, const QString &name, const QByteArray &rtf,
    const QString &user)
{
    const int size = categorySize(db);
    Db::Recordset rows = db.openTable(Table);
    rows.addNew();
    rows.setValue(QStringLiteral("Chart"), chart);
    const QDateTime now = Clock::now();
    rows.setValue(QStringLiteral("NoteDate"),
        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    rows.setValue(QStringLiteral("Category"), size > 0 ? name.left(size) : name);
    rows.setValue(QStringLiteral("VisitType"), QString(QLatin1String("")));
    rows.setValue(QStringLiteral("binNote"), asStoredText(rtf));
    rows.setValue(QStringLiteral("EnteredBy"), user);
    rows.setValue(QStringLiteral("ReplicationModified"), now);
    rows.update();
    rows.setBookmark(rows.lastModified());
    return rows.value(QStringLiteral("RecordID")).toLongLong();
}

void Update(Db::Database &db, qint64 id, const QByteArray &rtf)
{
    Db::Recordset found = row(db, id, Db::RecordsetType::Dynaset);
    found.edit();
    found.setValue(QStringLiteral("binNote"), asStoredText(rtf));
    found.setValue(QStringLiteral("ReplicationModified"), Clock::now());
    found.update();
}

void Delete(Db::Database &db, qint64 id)
{
    Db::Recordset found = row(db, id, Db::RecordsetType::Dynaset);
    found.remove();
}

} // namespace Narratives
