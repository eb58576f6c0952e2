// SPDX-License-Identifier: GPL-2.0-or-later
#include "xraystudyrows.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace XrayStudyRows {

namespace {

const QString Headers[] = { u"Date"_s, u"Region"_s, u"ID"_s, u"Summary"_s };

int compareKeys(qint64 a, qint64 b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

const QString &heading(int column)
{
    return Headers[column];
}

// Written out digit by digit: the list may show thousands of studies.
QString dateText(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.toString(u"MM/dd/yyyy"_s);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    const auto put = [&out](int value, int width) {
        for (int place = width - 1; place >= 0; --place, value /= 10)
            out[place] = QChar(u'0' + value % 10);
        out += width;
    };
    put(month, 2);
    *out++ = u'/';
    put(day, 2);
    *out++ = u'/';
    put(year, 4);
    return text;
}

QString dateText(const Study &study)
{
    return study.date.isValid() ? dateText(study.date.date()) : QString();
}

qint64 dayKey(const QDateTime &date)
{
    return date.isValid() ? date.date().toJulianDay() : std::numeric_limits<qint64>::min();
}

bool lessThan(const Study &a, const Study &b, Order order)
{
    const int days = compareKeys(dayKey(a.date), dayKey(b.date));
    const int areas = a.area.compare(b.area, Qt::CaseInsensitive);
    const int first = order == Order::DateFirst ? days : areas;
    if (first != 0)
        return first < 0;
    const int second = order == Order::DateFirst ? areas : days;
    if (second != 0)
        return second < 0;
    return a.id < b.id;
}

const QString &listedColumns()
{
    static const QString columns = u"\"id\", \"Date\", \"Area\", \"Findings\""_s;
    return columns;
}

Study studyOf(const Db::Recordset &row)
{
    const QVariant date = row.value(1);
    return Study { row.value(0).toLongLong(), date.isNull() ? QDateTime() : date.toDateTime(),
        Db::textOf(row.value(2)), Db::textOf(row.value(3)) };
}

QList<Study> withKeys(Db::Database &db, const QString &chart, const QList<qint64> &ids)
{
    QList<Study> found;
    found.reserve(ids.size());
    const QString statement = u"SELECT "_s + listedColumns()
        + u" FROM \"tblXray\" WHERE \"Chart\" = ? AND \"id\" = ?"_s;
    for (qint64 id : ids) {
        Db::Recordset row
            = db.openRecordset(statement, Db::RecordsetType::ForwardOnly, { chart, id });
        if (!row.eof())
            found.append(studyOf(row));
    }
    return found;
}

void remove(
    Db::Database &db, Db::Workspace *workspace, const QString &chart, const QList<qint64> &ids)
{
    std::optional<Db::TransactionGuard> transaction;
    if (workspace)
        transaction.emplace(*workspace);
    for (qint64 id : ids) {
        db.execute(
            u"DELETE FROM \"tblXrayFilm\" WHERE \"Chart\" = ? AND \"XrayID\" = ?"_s, { chart, id });
        db.execute(u"DELETE FROM \"tblXray\" WHERE \"Chart\" = ? AND \"id\" = ?"_s, { chart, id });
    }
    if (transaction)
        transaction->commit();
}

} // namespace XrayStudyRows
