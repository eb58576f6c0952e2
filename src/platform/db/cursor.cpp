// SPDX-License-Identifier: GPL-2.0-or-later
#include "cursor.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqldialect.h"
#include "platform/db/tablestatements.h"

namespace Db::Internal {

// Holds the position, field lookup and current row that the kinds of cursor share, with defaults
// for what a kind need not support. Fields come first: setKeyPositions() and setTableColumns()
// resolve names against what setFields() stored. After that each move is reported through
// setRow(), setPosition(), setBeforeFirst(), setAfterLast() or setNoCurrent(), which keep
// m_hasRow, m_bof and m_eof in step. Readers go through row(), which refuses a closed connection
// or a missing row, and currentKey() picks the key values out of that row.
Cursor::Cursor(std::shared_ptr<Connection> connection)
    : m_connection(std::move(connection))
{ }

Cursor::~Cursor() = default;

QString Cursor::index() const
{
    return QString();
}

void Cursor::setIndex(const QString &)
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

void Cursor::seek(const QString &, const QVariantList &)
{
    raise(ErrorNumber::OperationNotSupported, sourceRecordset());
}

QVariantList Cursor::currentKey() const
{
    return keyOf(row());
}

void Cursor::afterAdd(const QVariantList &) { }
void Cursor::readCurrentAgain(const QVariantList &) { }

std::optional<QVariantList> Cursor::readCurrentForEdit(const QVariantList &key, RowRead read)
{
    const TableInfo *table = baseTable();
    if (!table)
        raise(ErrorNumber::NotUpdatable, sourceRecordset());
    const auto statements = m_connection->schema().tableStatements(table->name);
    QVariantList version;
    {
        // The version before the row itself: a write in between makes the
        // version older than the values, so an Update is refused, never let
        // through.
        const Statement row = m_connection->execute(
            read == RowRead::Locked ? statements->lockRow() : statements->readVersion(), key,
            sourceRecordset());
        if (!row->next())
            return std::nullopt;
        if (read == RowRead::WithVersion) {
            for (int i = 0; i < statements->versionSize(); ++i)
                version.append(row->value(i));
        }
    }
    // Runs after the block above, so that the lease on the version or lock statement has ended
    // before the row is read.
    readCurrentAgain(key);
    return version;
}

void Cursor::afterEdit(const QVariantList &) { }
void Cursor::afterDelete()
{
    setNoCurrent();
}

int Cursor::fieldPosition(const QString &field) const
{
    // The exact spelling is tried first: it saves the lower-casing and tells apart columns that
    // differ only in case. An unknown name gives -1.
    const auto exact = m_exactFieldIndex.constFind(field);
    if (exact != m_exactFieldIndex.constEnd())
        return exact.value();
    return m_fieldIndex.value(field.toLower(), -1);
}

const QVector<QVariant> &Cursor::row() const
{
    ensureOpen();
    if (!m_hasRow)
        noCurrentRecord();
    return m_row;
}

void Cursor::setFields(const QStringList &names)
{
    setFields(*m_connection->schema().fieldLayout(names));
}

void Cursor::setFields(const FieldLayout &layout)
{
    m_fieldNames = layout.names;
    m_quotedFieldNames = layout.quotedNames;
    m_fieldIndex = layout.byLowerName;
    m_exactFieldIndex = layout.byName;
}

void Cursor::setRow(QVector<QVariant> row)
{
    m_row = std::move(row);
    m_hasRow = true;
    m_bof = false;
    m_eof = false;
}

// Leaves m_row untouched, so a subclass that calls this must override row() to return its own
// values.
void Cursor::setPosition()
{
    m_hasRow = true;
    m_bof = false;
    m_eof = false;
}

// An empty result sets both flags, so bof() and eof() are true together; otherwise only bof() is.
void Cursor::setBeforeFirst(bool empty)
{
    m_hasRow = false;
    m_bof = true;
    m_eof = empty;
}

void Cursor::setAfterLast(bool empty)
{
    m_hasRow = false;
    m_eof = true;
    m_bof = empty;
}

// Both flags stay false, so a deleted row is not mistaken for either end; row() raises until the
// next move.
void Cursor::setNoCurrent()
{
    m_hasRow = false;
    m_bof = false;
    m_eof = false;
}

// A position of -1 (a key column not among the fields) yields a null value here, not an
// out-of-range access.
QVariantList Cursor::keyOf(const QVector<QVariant> &row) const
{
    QVariantList key;
    key.reserve(m_keyPositions.size());
    for (int position : m_keyPositions)
        key.append(row.value(position));
    return key;
}

void Cursor::setKeyPositions(const QStringList &keyColumns)
{
    m_keyPositions.clear();
    for (const QString &column : keyColumns)
        m_keyPositions.append(fieldPosition(column));
}

void Cursor::setTableColumns(const TableInfo &table)
{
    m_tableColumns.clear();
    for (const QString &field : std::as_const(m_fieldNames))
        m_tableColumns.append(table.columnIndex(field));
}

void Cursor::noCurrentRecord() const
{
    raise(ErrorNumber::NoCurrentRecord, sourceRecordset());
}

void Cursor::ensureOpen() const
{
    m_connection->ensureOpen(sourceRecordset());
}

} // namespace Db::Internal
