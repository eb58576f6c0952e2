// SPDX-License-Identifier: GPL-2.0-or-later
#include "vasratings.h"

#include "clinical/questionnaire/questionnairerecords.h"
#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace VasRatings {

// Reads and adds a chart's slider ratings among its visit records. Newest() takes the first row,
// so it relies on GetSoapData() returning the newest record first. Append() adds a row and leaves
// earlier ratings untouched.
QString Newest(Db::Database &db, const QString &chart)
{
    const Db::Recordset rows = SoapData::GetSoapData(db, chart, VasRecord::Type);
    return rows.eof() ? QString() : Db::textOf(rows, u"Data"_s);
}

void Append(Db::Database &db, const QString &chart, const QString &data, const QString &user)
{
    Db::Recordset rows = SoapData::GetSoapData(db, chart, VasRecord::Type);
    // The values and the write stamp have to be set between addNew() and update(), which stores
    // the row.
    rows.addNew();
    rows.setValue(u"Chart"_s, chart);
    rows.setValue(u"Created"_s, Clock::nowToTheSecond());
    rows.setValue(u"Type"_s, QString(VasRecord::Type));
    rows.setValue(u"Data"_s, data);
    SoapData::SetWriteStamp(rows, user);
    rows.update();
}

} // namespace VasRatings
