// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Db {

// The saved queries of a database: named SQL with named parameters (":Owner").
// The text form is a series of blocks, each starting with a line
// "-- query: <name>" and holding one statement; a trailing ";" is dropped.
class QueryCatalogue
{
public:
    struct Query
    {
        QString name;
        QString sql; // with :Name parameters
    };

    void add(const QString &name, const QString &sql);
    // Adds every block of `text`; returns the names added in order.
    QStringList addText(const QString &text);

    const Query *find(const QString &name) const; // exact name, as the engine's
    QStringList names() const { return m_order; }

private:
    QHash<QString, Query> m_queries;
    QStringList m_order;
};

// A statement with named parameters turned into positional "?" markers.
struct PositionalSql
{
    QString sql;
    QStringList parameters; // one entry per marker, in order (names repeat where reused)
};

// Finds ":Name" outside quoted strings, quoted identifiers and comments
// ("::" casts are left alone).
PositionalSql toPositional(const QString &sql);

} // namespace Db
