// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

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

// A pattern in the browser's wildcard syntax ("*" any run of characters,
// everything else literal, case ignored) as a bound LIKE pattern.
QString likePattern(const QString &pattern);

// The statement of one search: `pattern` "**" lists every row (or every
// active row); `byName` searches the name column, else `field`. Throws
// SpinologError for a kind that has no catalogue.
Statement build(int kind, bool hideInactive, const QString &pattern, bool byName, int field);

// The grid's three cells of the row: name, ID and phone with contact; the
// address; the remarks. The two lines of a cell are joined by CR LF.
QStringList cellTexts(const Db::Recordset &row);

} // namespace CatalogueSearch
