// SPDX-License-Identifier: GPL-2.0-or-later
#include "xrayrecordsets.h"

#include "platform/db/database.h"
#include "platform/db/querydef.h"

using namespace Qt::StringLiterals;

namespace {

// Opens a chart's two saved queries on first request and afterwards hands back the same open
// recordset. setChart has to come first, since its chart number becomes the MyChart parameter when
// a query is opened.
void openOnce(Db::Recordset &rows, Db::Database &db, const QString &query, const QString &chart)
{
    if (rows.isOpen())
        return;
    Db::QueryDef definition = db.queryDef(query);
    definition.setParameter(u"MyChart"_s, chart);
    rows = definition.openRecordset(Db::RecordsetType::Dynaset);
}

} // namespace

void XrayRecordsets::setChart(const QString &chart)
{
    m_chart = chart;
    // An empty recordset is not open, which is what makes openOnce run the query for the new
    // chart.
    m_studies = Db::Recordset();
    m_films = Db::Recordset();
}

Db::Recordset &XrayRecordsets::studies(Db::Database &db)
{
    openOnce(m_studies, db, u"qryAllXrays"_s, m_chart);
    return m_studies;
}

Db::Recordset &XrayRecordsets::films(Db::Database &db)
{
    openOnce(m_films, db, u"qryXRaysFilms"_s, m_chart);
    return m_films;
}

// A query not yet asked for is left alone, as its first opening reads current rows anyway.
void XrayRecordsets::requery()
{
    if (m_studies.isOpen())
        m_studies.requery();
    if (m_films.isOpen())
        m_films.requery();
}
