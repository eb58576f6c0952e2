// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"
#include "platform/db/recordset.h"

#include <QList>
#include <QString>

#include <functional>

namespace Db {
class Database;
}

// The site's user-defined fields of the General window: their captions
// (tblUserDefinedFields, one row per field id) and a patient's values
// (tblUserDefinedData, the chart's row of page 0). The row is remembered as
// shown, so that a save keeps, column by column, what another workstation
// saved meanwhile (RowMerge). Widget-free: the page reads from the row and
// writes into it. Errors of the database (SpinologError) reach the caller.
class UserDefinedRecord
{
public:
    struct Caption
    {
        qint16 id;
        QString description; // empty for a Null description
    };
    // Every caption row with an id that is a number.
    static QList<Caption> captions(Db::Database &db);
    // Names the field of that id for the whole site: its caption row is
    // written, or added when the site has none.
    static void setCaption(Db::Database &db, int id, const QString &caption);

    // Reads the chart's row and remembers it as shown. False, the row
    // standing on no row, when the chart has none.
    bool read(Db::Database &db, const QString &chart);
    // The row as read.
    const Db::Recordset &row() const { return m_row; }

    // Puts the page's values into the row, inside the save.
    using Writer = std::function<void(Db::Recordset &)>;
    // Writes the row inside the caller's transaction. `existing`: the
    // patient is on file and the chart's row is merged over what is stored
    // now (a row another workstation added since it was shown is edited);
    // otherwise, or when the chart has no row, a row is added with the chart.
    void write(Db::Database &db, const QString &chart, bool existing, const Writer &writer);
    // The save committed: the row as written is the row shown.
    void savedAsWritten() { m_shown.savedAsWritten(); }

private:
    Db::Recordset m_row;
    RowMerge m_shown;
};
