// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QString>

namespace Db {
class Database;
}

// A chart's X-ray studies and films as the X-ray library edits them: the
// dynasets of the saved queries qryAllXrays and qryXRaysFilms, each opened
// when first asked for. Errors of the database (SpinologError) reach the
// caller.
class XrayRecordsets
{
public:
    // The chart's; both are opened again when next asked for.
    void setChart(const QString &chart);

    Db::Recordset &studies(Db::Database &db);
    Db::Recordset &films(Db::Database &db);
    // Reads again those that are open.
    void requery();

private:
    QString m_chart;
    Db::Recordset m_studies;
    Db::Recordset m_films;
};
