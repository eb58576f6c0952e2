// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QHash>

namespace Db {
class SqlDialect;
}

namespace Db::Internal {

// The statements that read, lock and write one table's rows by primary key,
// built once per table and connection and shared by all its recordsets.
// Columns are given by their position in the table.
class TableStatements
{
public:
    TableStatements(TableInfo table, const SqlDialect &dialect);

    const TableInfo &table() const { return m_table; }

    // `"k1" = ? AND "k2" = ?`, bound with the key in primary-key order.
    const QString &keyCondition() const { return m_keyCondition; }
    // One row: whether it exists, the same under the row lock of a pessimistic
    // Edit, and the row version an optimistic Update compares.
    const QString &exists() const { return m_exists; }
    const QString &lockRow() const { return m_lockRow; }
    const QString &readVersion() const { return m_readVersion; }
    int versionSize() const { return m_versionSize; }
    const QString &remove() const { return m_remove; }
    // The given select list of the row with a key, and of the rows of
    // `keys` keys at once (bound one key after the other).
    const QString &selectByKey(const QString &selectList) const;
    const QString &selectByKeys(const QString &selectList, int keys) const;
    // Where the engine binds a list of keys as one value (SqlDialect::keyList):
    // the select list of the rows of the keys in that list; empty elsewhere.
    const QString &selectByKeyList(const QString &selectList) const;
    // The select list of the row with a key under the row lock of a
    // pessimistic Edit, and after the row version (versionSize() values) in
    // the same statement: one round trip where lockRow() or readVersion() and
    // then selectByKey() take two.
    const QString &lockedSelectByKey(const QString &selectList) const;
    const QString &versionAndSelectByKey(const QString &selectList) const;

    // INSERT of the columns (none: the defaults), returning the generated key
    // where asked and returnsKey(); elsewhere the driver's last insert id has it.
    const QString &insert(const QVector<int> &columns, bool returnKey) const;
    bool returnsKey() const { return !m_returning.isEmpty(); }
    // UPDATE of the columns by key; with `checkVersion` only while the row
    // version is as bound after the key.
    const QString &update(const QVector<int> &columns, bool checkVersion) const;

private:
    static QByteArray shapeOf(const QVector<int> &columns, bool flag);
    QString selectWhere(const QString &selectList, const QString &condition) const;

    TableInfo m_table;
    QString m_quotedTable;
    QString m_keyCondition;
    QString m_inKeyList;
    QString m_exists;
    QString m_lockRow;
    QString m_readVersion;
    QString m_versionList;
    QString m_rowLockSuffix;
    QString m_remove;
    QString m_returning;
    QStringList m_versionTerms;
    int m_versionSize = 0;
    mutable QHash<QByteArray, QString> m_inserts;
    mutable QHash<QByteArray, QString> m_updates;
    mutable QHash<QString, QString> m_selects; // by select list
    mutable QHash<QString, QString> m_listSelects; // by select list
    mutable QHash<QString, QString> m_lockedSelects; // by select list
    mutable QHash<QString, QString> m_versionSelects; // by select list
    mutable QHash<QPair<QString, int>, QString> m_batchSelects; // by select list and keys
};

} // namespace Db::Internal
