// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QHash>
#include <QVector>

#include <memory>
#include <optional>

namespace Db::Internal {

class Connection;
class FieldLayout;

// What a recordset walks. Each kind keeps the current row's values; the
// recordset on top does the writing through baseTable() and currentKey().
class Cursor
{
public:
    explicit Cursor(std::shared_ptr<Connection> connection);
    virtual ~Cursor();

    virtual RecordsetType type() const = 0;
    virtual QString name() const = 0;

    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;

    virtual int recordCount() = 0;
    virtual int absolutePosition() = 0;
    virtual void setAbsolutePosition(int position) = 0;
    virtual Bookmark bookmark() const = 0;
    virtual void setBookmark(const Bookmark &bookmark) = 0;

    virtual QString index() const;
    virtual void setIndex(const QString &indexName);
    virtual void seek(const QString &comparison, const QVariantList &key);

    virtual void requery() = 0;
    virtual std::unique_ptr<Cursor> clone() const = 0;

    // Writing: the one table the rows come from (null when read-only) and the
    // current row's primary key.
    virtual const TableInfo *baseTable() const { return nullptr; }
    virtual QVariantList currentKey() const;
    // The base table's column of each field (-1: not one of its columns).
    const QVector<int> &tableColumns() const { return m_tableColumns; }
    virtual void afterAdd(const QVariantList &key);
    // The current row as stored now, for an Edit to start from.
    virtual void readCurrentAgain(const QVariantList &key);
    // What reading the current row again for an Edit also does: lock the row
    // (a pessimistic Edit) or read its version (what an optimistic Update
    // compares), read before the row's values or with them.
    enum class RowRead { Locked, WithVersion };
    // Reads the current row again as stored now, locked or with its version:
    // nullopt when no row has the key (the current row stays as it was);
    // otherwise the row's version (empty when locked). The rows of a query
    // over one table are read with their version or under the lock in one
    // statement; this reads the version or takes the lock first, then the row.
    virtual std::optional<QVariantList> readCurrentForEdit(const QVariantList &key, RowRead read);
    // The current row was written; `key` is its key now.
    virtual void afterEdit(const QVariantList &key);
    virtual void afterDelete();

    // The current position.
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool hasRow() const { return m_hasRow; }
    bool noMatch() const { return m_noMatch; }
    void setNoMatch(bool noMatch) { m_noMatch = noMatch; }

    const QStringList &fieldNames() const { return m_fieldNames; }
    const QStringList &quotedFieldNames() const { return m_quotedFieldNames; }
    int fieldPosition(const QString &field) const;
    virtual const QVector<QVariant> &row() const;

    Connection &connection() const { return *m_connection; }
    const std::shared_ptr<Connection> &sharedConnection() const { return m_connection; }

protected:
    void setFields(const QStringList &names);
    void setFields(const FieldLayout &layout);
    void setRow(QVector<QVariant> row);
    void setPosition(); // on a row the subclass keeps itself
    void setBeforeFirst(bool empty);
    void setAfterLast(bool empty);
    void setNoCurrent();
    QVariantList keyOf(const QVector<QVariant> &row) const;
    void setKeyPositions(const QStringList &keyColumns);
    void setTableColumns(const TableInfo &table);
    [[noreturn]] void noCurrentRecord() const;
    void ensureOpen() const;

    std::shared_ptr<Connection> m_connection;
    QStringList m_fieldNames;
    QStringList m_quotedFieldNames;
    QHash<QString, int> m_fieldIndex; // lower-case name -> position
    QHash<QString, int> m_exactFieldIndex; // name as spelled -> position
    QVector<int> m_keyPositions;
    QVector<int> m_tableColumns;
    QVector<QVariant> m_row;
    bool m_hasRow = false;
    bool m_bof = true;
    bool m_eof = true;
    bool m_noMatch = false;
};

} // namespace Db::Internal
