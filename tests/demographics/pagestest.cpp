// SPDX-License-Identifier: GPL-2.0-or-later
#include "pagestest.h"

#include "platform/db/database.h"
#include "platform/db/querydef.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QVariantMap PagesTestShell::BrowseCatalog(QWidget *, int kind)
{
    browsed.append(kind);
    if (failure)
        throw *failure;
    return picked;
}

PatientHost &PagesTestWindow::host() const
{
    return shell;
}

PagesTestSession::PagesTestSession()
    : PatientTestSession(false)
{ }

Db::Recordset PagesTestSession::openRow(const QString &query, const QString &chart)
{
    Db::QueryDef def = db().queryDef(query);
    def.setParameter(u"Chart"_s, chart);
    return def.openRecordset(Db::RecordsetType::Dynaset);
}

void PagesTestSession::addPatient(const QString &chart, const QVariantMap &columns)
{
    QVariantMap row = columns;
    row.insert(u"Chart"_s, chart);
    insert(u"SG_DP"_s, row);
}

void PagesTestSession::insert(const QString &table, const QVariantMap &columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names.append(QLatin1Char('"') + it.key() + QLatin1Char('"'));
        marks.append(u"?"_s);
        values.append(it.value());
    }
    db().execute(u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(
                     table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
}

void PagesTestSession::saveRow(
    Db::Recordset &row, const std::function<void(Db::Recordset &)> &write)
{
    if (row.eof())
        row.addNew();
    else
        row.edit();
    write(row);
    row.update();
}
