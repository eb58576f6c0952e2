// SPDX-License-Identifier: GPL-2.0-or-later
#include "soapdata.h"

#include "patient/modifiedtime.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

namespace SoapData {

namespace {

void stampMirrorRow(Db::Recordset &row)
{
    ModifiedTime stamp;
    stamp.CaptureModifiedTime();
    row.setValue(QStringLiteral("ftModifiedHigh"), stamp.GetModifiedHigh());
    row.setValue(QStringLiteral("ftModifiedLow"), stamp.GetModifiedLow());
}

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
    Db::QueryDef query = db.queryDef(QStringLiteral("qrySGVGetSoapData"));
    query.setParameter(QStringLiteral("Chart"), chart);
    query.setParameter(QStringLiteral("Type"), type);
    query.setParameter(QStringLiteral("Created"), bound);
    return query.openRecordset(Db::RecordsetType::Dynaset);
}

Db::Recordset ListSoapData(
    Db::Database &db, const QString &chart, const QString &type, ListedColumns columns)
{
    static const QString Order = QStringLiteral(" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND "
                                                "\"Type\" = ? ORDER BY \"Created\" DESC NULLS "
                                                "LAST, \"RecordID\" DESC");
    static const QString KeyAndDate = QStringLiteral("SELECT \"RecordID\", \"Created\"") + Order;
    static const QString WithAuthor
        = QStringLiteral("SELECT \"RecordID\", \"Created\", \"EnteredBy\"") + Order;
    return db.openRecordset(columns == ListedColumns::KeyAndDate ? KeyAndDate : WithAuthor,
        Db::RecordsetType::Snapshot, { chart, type });
}

bool SeekNewest(Db::Recordset &soapData, const QString &chart, const QString &type)
{
    soapData.setIndex(QStringLiteral("ndxChartTypeCreated"));
    soapData.seek(QStringLiteral("<"), { chart, type, AllRowsBound() });
    if (soapData.noMatch() || !soapData.hasCurrent())
        return false;
    const QVariant foundChart = soapData.value(QStringLiteral("Chart"));
    const QVariant foundType = soapData.value(QStringLiteral("Type"));
    return !foundChart.isNull() && !foundType.isNull() && foundChart.toString() == chart
        && foundType.toString() == type;
}

QVariant RecordVersion(const Db::Recordset &rows)
{
    if (!rows.hasCurrent())
        return QVariant();
    return QVariantList { rows.value(QStringLiteral("RecordID")),
        rows.value(QStringLiteral("Data")) };
}

QVariant NewestVersion(Db::Database &db, const QString &chart, const QString &type)
{
    return RecordVersion(GetSoapData(db, chart, type));
}

QVariant StoredVersion(Db::Database &db, const Db::Bookmark &row)
{
    if (!row.isValid())
        return QVariant();
    return RecordVersion(db.openRecordset(
        QStringLiteral("SELECT \"RecordID\", \"Data\" FROM \"SG_DSD\" WHERE \"RecordID\" = ?"),
        Db::RecordsetType::Snapshot, row.key()));
}

void SetWriteStamp(Db::Recordset &row, const QString &userName)
{
    row.setValue(QStringLiteral("DesktopUsed"), QStringLiteral("*PUBLIC"));
    row.setValue(QStringLiteral("EnteredBy"), userName);
    row.setValue(QStringLiteral("ReplicationModified"), Clock::now());
}

QString QueueTable(Queue queue)
{
    switch (queue) {
    case Queue::FindingChanges:
        return QStringLiteral("tblQZFindingChanges");
    case Queue::PersonalChanges:
        return QStringLiteral("tblQZPersonalChanges");
    case Queue::PatDXChanges:
        return QStringLiteral("tblQZPatDXChanges");
    case Queue::PatDXDeletions:
        return QStringLiteral("tblQZPatDXDeletions");
    case Queue::InkNoteChanges:
        return QStringLiteral("tblQZInkNoteChanges");
    case Queue::InkNoteDeletions:
        return QStringLiteral("tblQZInkNoteDeletions");
    }
    Q_UNREACHABLE();
    return QString();
}

void AppendToQueue(Db::Database &db, Queue queue, qint64 uid)
{
    const QString table = QueueTable(queue);
    Db::Recordset rows
        = db.openRecordset(QStringLiteral("SELECT * FROM \"%1\" WHERE \"UID\" = ?").arg(table),
            Db::RecordsetType::Dynaset, { uid });
    if (!rows.eof())
        return;
    rows.addNew();
    rows.setValue(QStringLiteral("UID"), uid);
    rows.update();
}

qint64 WriteMirror(Db::Database &db, const QString &chart, const QString &code, const QString &data,
    MirrorChange change)
{
    const QString type = mirrorType(chart, code);
    Db::Recordset mirror = db.openRecordset(
        QStringLiteral("SELECT * FROM \"tblQZFindings\" WHERE \"Chart\" = ? AND \"Type\" = ?"),
        Db::RecordsetType::Dynaset, { chart, type });
    if (mirror.eof()) {
        mirror.addNew();
        mirror.setValue(QStringLiteral("Chart"), chart);
        mirror.setValue(QStringLiteral("Type"), type);
    } else {
        mirror.edit();
    }
    stampMirrorRow(mirror);
    mirror.setValue(QStringLiteral("Data"), data);
    mirror.update();
    // The row's bookmark is its key, the UID the database gave it.
    const qint64 uid = mirror.lastModified().key().value(0).toLongLong();
    if (change == MirrorChange::Queue)
        AppendToQueue(db, Queue::FindingChanges, uid);
    return uid;
}

void AddMirrorRowsForNewChart(Db::Database &db, const QString &chart)
{
    Db::Recordset mirror
        = db.openRecordset(QStringLiteral("SELECT * FROM \"tblQZFindings\" WHERE \"Chart\" = ?"),
            Db::RecordsetType::Dynaset, { chart });
    for (const char *code : { "P", "OP", "PC", "ASMT" }) {
        mirror.addNew();
        mirror.setValue(QStringLiteral("Chart"), chart);
        mirror.setValue(QStringLiteral("Type"), mirrorType(chart, QLatin1StringView(code)));
        stampMirrorRow(mirror);
        mirror.update();
    }
}

} // namespace SoapData
