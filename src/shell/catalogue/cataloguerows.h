// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/catalogue/cataloguetable.h"

#include <QList>
#include <QVariantMap>

namespace Db {
class Database;
}

// The rows of one catalogue on a database: read in list order, and written
// one row at a time (each write stamps the row for the local copies). Every
// write first asks the user's right to change the shared catalogues; when it
// is refused the write throws error 70 and changes nothing. Errors of the
// engine (3022 for a key already in use ...) are thrown as they come.
class CatalogueRows
{
public:
    CatalogueRows(Db::Database &database, CatalogueTable table);

    const CatalogueTable &table() const { return m_table; }

    // The covered rows, each holding the key and the described fields.
    QList<QVariantMap> load() const;
    // The covered row with this key, or an empty map.
    QVariantMap find(const QVariantMap &key) const;

    // Adds a row; the fixed values, the key prefix's rule and the next order
    // number are applied. Returns the stored row (with a numbered key). A key
    // holding one of the table's key delimiters is refused with error 5 and
    // the message the record dialog gives (CatalogueTable::keyProblem).
    QVariantMap insert(QVariantMap values);
    // Changes the described fields of the row with this key (the key stays).
    void update(const QVariantMap &key, const QVariantMap &values);
    void remove(const QVariantMap &key);

    // The signed-in user's right to change the shared catalogues.
    static bool mayWrite();
    // The key fields of a row.
    QVariantMap keyOf(const QVariantMap &row) const;

private:
    void requireRight() const;
    QString coveredWhere(QVariantList &values) const;
    QString selectList() const;

    Db::Database &m_db; // not owned
    CatalogueTable m_table;
};
