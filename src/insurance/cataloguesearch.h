// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/sqldialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>

namespace Db {
class Database;
class Recordset;
class SqlDialect;
} // namespace Db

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
    // Run first, in the search's transaction, where the engine can bound the
    // search's time (bound: the limit in ms); empty where it cannot.
    QString timeLimit;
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
// bound value, never part of the statement. The text is upper-cased before
// its lists are read, so a range means the same on both engines; one that
// runs backwards then ("[z-a]", "[Z-a]") is refused.
QString matchPattern(Db::SqlDialect::PatternSyntax syntax, const QString &pattern);
// Why the pattern cannot be searched for, in words for the user; empty when
// it can.
QString refusal(const QString &pattern);

// The most characters a search text holds.
inline constexpr int MaxSearchLength = 100;
// How long one search may take where the engine can bound it, in ms.
inline constexpr int SearchTimeLimitMs = 5000;

// The statement of one search on the engine: `pattern` "**" lists every row
// (or every active row); `byName` searches the name column, else `field`.
// Throws SpinologError for a kind that has no catalogue, and for a pattern
// refused (refusal()).
Statement build(const Db::SqlDialect &dialect, int kind, bool hideInactive, const QString &pattern,
    bool byName, int field);

// One row a search found: the grid's cells (cellTexts) and every column of
// the row, for the choice.
struct Found
{
    QStringList cells;
    QVariantHash columns; // by column name in lower case

    // The column's value, whatever the letter case of its name; Null when
    // the row has no such column.
    QVariant value(const QString &column) const { return columns.value(column.toLower()); }
};

// Runs one search (build()) on the database, within the engine's time bound
// where it has one, and reads every row found at once. Throws SpinologError.
QList<Found> run(
    Db::Database &db, int kind, bool hideInactive, const QString &pattern, bool byName, int field);

// A catalogue's phone (bare characters: ten of the number, up to five of
// extension) as shown: laid into "(@@@) @@@-@@@@" from the left, then the
// extension when there is one.
QString phoneText(const QString &stored);

// The grid's three cells of the row: name, ID and phone with contact; the
// address; the remarks. The two lines of a cell are joined by CR LF.
QStringList cellTexts(const Db::Recordset &row);

} // namespace CatalogueSearch
