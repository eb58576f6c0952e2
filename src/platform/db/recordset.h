// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QHash>
#include <QVariant>

#include <functional>
#include <memory>

namespace Db {

namespace Internal {
class Cursor;
}

class Recordset;

// The stored version of one table row as a recordset read it: a token that
// every write of the row changes (the writing transaction on PostgreSQL, the
// stored values on SQLite). A record keeps the token of the row it showed
// and compares it with the token read at its save, so that a row another
// workstation wrote meanwhile is never overwritten unseen. A null token
// stands on no row.
class RowVersion
{
public:
    RowVersion() = default;
    explicit RowVersion(QVariantList values)
        : m_values(std::move(values))
    { }
    bool isNull() const { return m_values.isEmpty(); }
    const QVariantList &values() const { return m_values; }
    friend bool operator==(const RowVersion &, const RowVersion &) = default;

private:
    QVariantList m_values;
};

using RowPredicate = std::function<bool(const Recordset &)>;

// A set of rows with a current row, as the old data-access layer had it:
// moves with BOF/EOF, bookmarks, Seek on table-type recordsets, Find with a
// predicate, and AddNew/Edit/Update/Delete on the rows of one table.
//
// Table and dynaset rows are written by their primary key; every write
// stamps ReplicationModified where the table has it (unless the caller set
// it). With lock-edits on (the default) Edit locks the row at once, so a
// second workstation gets a lock error; with it off, Update refuses to
// overwrite a row that changed since it was read.
class Recordset
{
public:
    Recordset();
    explicit Recordset(std::unique_ptr<Internal::Cursor> cursor);
    ~Recordset();
    Recordset(Recordset &&other) noexcept;
    Recordset &operator=(Recordset &&other) noexcept;

    bool isOpen() const;
    void close();
    RecordsetType type() const;
    QString name() const;

    // Moves. Moving discards an unfinished AddNew or Edit, as the old engine did.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const;
    bool eof() const;
    bool noMatch() const;
    bool hasCurrent() const;

    int recordCount();
    int absolutePosition();
    void setAbsolutePosition(int position);

    Bookmark bookmark() const;
    void setBookmark(const Bookmark &bookmark);
    Bookmark lastModified() const;

    // Table-type recordsets: the current index and Seek with "=", "<", "<=",
    // ">=" or ">" over all or the leading fields of the index.
    QString index() const;
    void setIndex(const QString &indexName);
    void seek(const QString &comparison, const QVariantList &key);

    // Find: the rows are walked from the start, end or current row; on no
    // match noMatch() is true and the current row stays where it was.
    bool findFirst(const RowPredicate &predicate);
    bool findLast(const RowPredicate &predicate);
    bool findNext(const RowPredicate &predicate);
    bool findPrevious(const RowPredicate &predicate);

    int fieldCount() const;
    QString fieldName(int position) const;
    QStringList fieldNames() const;
    bool hasField(const QString &field) const; // names compare case-insensitively
    // The field's position, for reading many rows by value(int); error 3265
    // when there is no such field.
    int fieldPosition(const QString &field) const;
    // The field's value; an invalid QVariant is Null.
    QVariant value(const QString &field) const;
    QVariant value(int position) const;
    QVariant operator[](const QString &field) const { return value(field); }
    bool isNull(const QString &field) const { return value(field).isNull(); }
    void setValue(const QString &field, const QVariant &value);
    // Whether the AddNew or Edit under way has set the field, to whatever
    // value (the one it held included).
    bool fieldSet(int position) const;

    EditMode editMode() const;
    void addNew();
    void edit();
    // The current row's stored version, read now; the row's values read
    // after it are at least as new (the current row is read again). A null
    // token where there is no current row of a table.
    RowVersion rowVersion() const;
    void update();
    void cancelUpdate();
    void remove(); // Delete

    bool lockEdits() const;
    void setLockEdits(bool pessimistic);

    void requery();
    Recordset clone() const;

private:
    struct Editing;
    // The columns an AddNew or Edit writes (the stamp included) and their values.
    struct Changes
    {
        QVector<int> columns; // positions in the base table
        QVariantList values;
    };
    Internal::Cursor &cursor() const;
    Changes changes() const;
    void discardEdit();
    // discardEdit() where nothing can be reported: the recordset is being
    // destroyed or replaced.
    void discardEditQuietly() noexcept;
    void releaseLock(bool commit);
    void insertRow();
    void updateRow();
    bool findFrom(const RowPredicate &predicate, bool forward, bool fromEnd);

    std::unique_ptr<Internal::Cursor> m_cursor;
    std::unique_ptr<Editing> m_edit;
    Bookmark m_lastModified;
    bool m_lockEdits = true;
};

} // namespace Db
