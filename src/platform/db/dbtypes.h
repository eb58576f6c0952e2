// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Db {

enum class Engine { Sqlite, Postgres };

// The recordset kinds of the old data-access layer.
enum class RecordsetType {
    Table, // one table, walked along an index; Seek
    Dynaset, // a query's rows, updatable by key when it reads one table
    Snapshot, // a query's rows read once, read-only
    ForwardOnly, // a streaming query, MoveNext only
};

enum class EditMode { None, Edit, AddNew };

// How a transaction takes the database's write lock: at once (so a second
// workstation waits at the start, not half-way) or at the first write.
enum class TransactionLock { Immediate, Deferred };

// How a column's values are stored and read back. Unknown is a result column
// of no declared type (an expression or an alias): a date in it is recognised
// by its stored form, where a declared text column always reads as text.
enum class ColumnKind { Integer, Real, Numeric, Text, DateTime, Blob, Unknown };

// A position in a recordset: the row's key (or, for a snapshot, its ordinal).
class Bookmark
{
public:
    Bookmark() = default;
    explicit Bookmark(QVariantList key)
        : m_key(std::move(key))
    { }
    bool isValid() const { return !m_key.isEmpty(); }
    const QVariantList &key() const { return m_key; }
    friend bool operator==(const Bookmark &a, const Bookmark &b) { return a.m_key == b.m_key; }
    friend bool operator!=(const Bookmark &a, const Bookmark &b) { return !(a == b); }

private:
    QVariantList m_key;
};

struct ColumnInfo
{
    QString name;
    QString declaredType;
    ColumnKind kind = ColumnKind::Text;
    bool notNull = false;
    bool autoIncrement = false;
    int size = 0; // the declared length of a text column in characters; 0: unbounded
};

struct IndexInfo
{
    QString name; // the name callers use ("PrimaryKey" for the primary key)
    QStringList fields; // key fields in order
    bool unique = false;
    bool primary = false;
};

struct TableInfo
{
    QString name;
    QVector<ColumnInfo> columns;
    QStringList primaryKey;
    QVector<IndexInfo> indexes;

    // Case-insensitive, as field names are everywhere in the program; -1 when absent.
    int columnIndex(const QString &column) const;
    const ColumnInfo *column(const QString &column) const;
    const IndexInfo *index(const QString &indexName) const;
    bool hasColumn(const QString &column) const { return columnIndex(column) >= 0; }
    bool hasReplicationModified() const { return hasColumn(QStringLiteral("ReplicationModified")); }
    bool isAutoIncrementKey() const;

    // Makes columnIndex() a look-up instead of a scan; call once the columns
    // are read. A column appended later is found by the scan again.
    void indexColumns();

private:
    QHash<QString, int> m_columnLookup; // name as spelled and case-folded -> position
    qsizetype m_indexedColumns = -1;
};

// The stamp column that every shared table carries.
inline QString replicationModifiedColumn()
{
    return QStringLiteral("ReplicationModified");
}

} // namespace Db
