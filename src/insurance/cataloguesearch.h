// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Db {
class Recordset;
}

// The searches of the catalogue browser over the four catalogues (1
// attorneys, 2 carriers, 3 employers, 8 referring physicians) and the texts
// of its result grid. Every statement lists the name as "Company" and the
// remarks as "Remarks", so that the grid reads the same columns for all.
namespace CatalogueSearch {

enum Field { Name = 0, Id = 1, City = 2, Remarks = 3, AnyField = 4 };

struct Statement
{
    QString sql;
    QVariantList values;
};

bool isKnownKind(int kind);
// The window title and the plural noun of the note label.
QString title(int kind);
QString noun(int kind);

// A pattern in the browser's syntax, the one the catalogues were always
// searched with: "*" any run of characters, "?" any one, "#" any digit,
// "[...]" one character of the list ("a-z" a range, "!" first: none of
// them); every other character is itself ("%", "_", quotes, a "[" that is
// never closed). It becomes the engine's bound matching pattern: a GLOB
// pattern on SQLite, an anchored regular expression on PostgreSQL, upper
// case for columns compared in upper case. The typed text is only ever the
// bound value, never part of the statement.
QString matchPattern(Db::Engine engine, const QString &pattern);

// The statement of one search on the engine: `pattern` "**" lists every row
// (or every active row); `byName` searches the name column, else `field`.
// Throws SpinologError for a kind that has no catalogue.
Statement build(
    Db::Engine engine, int kind, bool hideInactive, const QString &pattern, bool byName, int field);

// The grid's three cells of the row: name, ID and phone with contact; the
// address; the remarks. The two lines of a cell are joined by CR LF.
QStringList cellTexts(const Db::Recordset &row);

} // namespace CatalogueSearch
