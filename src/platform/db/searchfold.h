// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace Db {

class SqlDialect;

// Every letter in upper case, one letter for one ("Großmann" ->
// "GROßMANN"), as PostgreSQL's UPPER() does. SQLite's UPPER() is made to do
// the same, so that a text upper-cased here compares alike with a column
// upper-cased by either engine.
QString upperCase(const QString &text);

// The form in which name searches compare texts: accents taken off (the
// combining marks U+0300 to U+036F after canonical decomposition) and every
// letter in upper case, one letter for one ("Ńguyễn" -> "NGUYEN", a Null
// -> ""). Both engines offer it to SQL as "SearchFold": the SQLite
// connection through this function, PostgreSQL through a function in the
// database that does the same.
QString searchFold(const QString &text);

// The same fold of UTF-8 text, as SQLite hands it over, when it can be
// done byte by byte: every letter written in one or two bytes and folding
// to plain ASCII or to nothing (names in the Latin alphabets, with or
// without accents). Nothing for any other text, which searchFold() folds.
std::optional<QByteArray> searchFoldPlainUtf8(QByteArrayView text);

// The statements that give `table` the column `foldColumn`, the search fold
// of `sourceColumn` that the engine itself keeps for every row, whoever
// writes it (the office program writes the patients' names too), and the
// index "<indexName>.<table>" on it. On SQLite the column holds Null for a
// text that is not plain ASCII (SqlDialect::searchFoldColumn).
QStringList searchFoldColumn(const SqlDialect &dialect, const QString &table,
    const QString &sourceColumn, const QString &foldColumn, const QString &indexName);

} // namespace Db
