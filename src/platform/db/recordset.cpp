// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordset.h"

#include "platform/clock/clock.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/dberror.h"
#include "platform/db/sqldialect.h"
#include "platform/db/tablestatements.h"
#include "platform/db/writtencolumns.h"

#include <QSqlQuery>

namespace Db {

using Internal::Cursor;

// The row being added or edited.
struct Recordset::Editing
{
    EditMode mode = EditMode::None;
    QVector<QVariant> values;
    QVector<bool> changed;
    QVariantList version; // the row version as read, for the optimistic check
    QVariantList key;
    bool ownsTransaction = false; // the row lock's own transaction
};

Recordset::Recordset() = default;

Recordset::Recordset(std::unique_ptr<Internal::Cursor> cursor)
    : m_cursor(std::move(cursor))
{ }

Recordset::~Recordset()
{
    discardEditQuietly();
}

Recordset::Recordset(Recordset &&other) noexcept = default;

Recordset &Recordset::operator=(Recordset &&other) noexcept
{
    if (this != &other) {
        discardEditQuietly();
        m_cursor = std::move(other.m_cursor);
        m_edit = std::move(other.m_edit);
        m_lastModified = std::move(other.m_lastModified);
        m_lockEdits = other.m_lockEdits;
    }
    return *this;
}

bool Recordset::isOpen() const
{
    return m_cursor && m_cursor->connection().isOpen();
}

void Recordset::close()
{
    discardEdit();
    m_cursor.reset();
}

Cursor &Recordset::cursor() const
{
    if (!m_cursor)
        raise(ErrorNumber::ObjectInvalid, sourceRecordset());
    return *m_cursor;
}

RecordsetType Recordset::type() const
{
    return cursor().type();
}

QString Recordset::name() const
{
    return cursor().name();
}

void Recordset::moveFirst()
{
    discardEdit();
    cursor().moveFirst();
}

void Recordset::moveLast()
{
    discardEdit();
    cursor().moveLast();
}

void Recordset::moveNext()
{
    discardEdit();
    cursor().moveNext();
}

void Recordset::movePrevious()
{
    discardEdit();
    cursor().movePrevious();
}

bool Recordset::bof() const
{
    return cursor().bof();
}

bool Recordset::eof() const
{
    return cursor().eof();
}

bool Recordset::noMatch() const
{
    return cursor().noMatch();
}

bool Recordset::hasCurrent() const
{
    return cursor().hasRow();
}

int Recordset::recordCount()
{
    return cursor().recordCount();
}

int Recordset::absolutePosition()
{
    return cursor().absolutePosition();
}

void Recordset::setAbsolutePosition(int position)
{
    discardEdit();
    cursor().setAbsolutePosition(position);
}

Bookmark Recordset::bookmark() const
{
    return cursor().bookmark();
}

void Recordset::setBookmark(const Bookmark &bookmark)
{
    discardEdit();
    cursor().setBookmark(bookmark);
}

Bookmark Recordset::lastModified() const
{
    if (!m_lastModified.isValid())
        raise(ErrorNumber::NoCurrentRecord, sourceRecordset());
    return m_lastModified;
}

QString Recordset::index() const
{
    return cursor().index();
}

void Recordset::setIndex(const QString &indexName)
{
    discardEdit();
    cursor().setIndex(indexName);
}

void Recordset::seek(const QString &comparison, const QVariantList &key)
{
    discardEdit();
    cursor().seek(comparison, key);
}

bool Recordset::findFrom(const RowPredicate &predicate, bool forward, bool fromEnd)
{
    discardEdit();
    Cursor &c = cursor();
    std::optional<Bookmark> start;
    if (c.hasRow() && c.type() != RecordsetType::ForwardOnly)
        start = c.bookmark();
    c.setNoMatch(false);
    bool any = true;
    if (fromEnd) {
        if (c.recordCount() == 0 && c.type() != RecordsetType::ForwardOnly)
            any = false;
        else if (forward)
            c.moveFirst();
        else
            c.moveLast();
    } else if (c.hasRow()) {
        forward ? c.moveNext() : c.movePrevious();
    } else {
        any = false;
    }
    while (any && c.hasRow()) {
        if (predicate(*this))
            return true;
        forward ? c.moveNext() : c.movePrevious();
    }
    c.setNoMatch(true);
    if (start) {
        try {
            c.setBookmark(*start);
        } catch (const SpinologError &) { }
    }
    return false;
}

bool Recordset::findFirst(const RowPredicate &predicate)
{
    return findFrom(predicate, true, true);
}

bool Recordset::findLast(const RowPredicate &predicate)
{
    return findFrom(predicate, false, true);
}

bool Recordset::findNext(const RowPredicate &predicate)
{
    return findFrom(predicate, true, false);
}

bool Recordset::findPrevious(const RowPredicate &predicate)
{
    return findFrom(predicate, false, false);
}

int Recordset::fieldCount() const
{
    return int(cursor().fieldNames().size());
}

QString Recordset::fieldName(int position) const
{
    const QStringList &names = cursor().fieldNames();
    if (position < 0 || position >= names.size())
        raise(ErrorNumber::ItemNotFound, sourceRecordset());
    return names.at(position);
}

QStringList Recordset::fieldNames() const
{
    return cursor().fieldNames();
}

bool Recordset::hasField(const QString &field) const
{
    return cursor().fieldPosition(field) >= 0;
}

int Recordset::fieldPosition(const QString &field) const
{
    const int position = cursor().fieldPosition(field);
    if (position < 0)
        throw SpinologError(
            ErrorNumber::ItemNotFound, errorDescription(ErrorNumber::ItemNotFound), field);
    return position;
}

QVariant Recordset::value(const QString &field) const
{
    return value(fieldPosition(field));
}

QVariant Recordset::value(int position) const
{
    if (m_edit && m_edit->mode != EditMode::None)
        return m_edit->values.value(position);
    const QVector<QVariant> &row = cursor().row();
    if (position < 0 || position >= row.size())
        raise(ErrorNumber::ItemNotFound, sourceRecordset());
    return row.at(position);
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    const int position = fieldPosition(field);
    if (!m_edit || m_edit->mode == EditMode::None)
        raise(ErrorNumber::UpdateWithoutEdit, sourceRecordset());
    m_edit->values[position] = value;
    m_edit->changed[position] = true;
}

bool Recordset::fieldSet(int position) const
{
    return m_edit && m_edit->mode != EditMode::None && m_edit->changed.value(position);
}

EditMode Recordset::editMode() const
{
    return m_edit ? m_edit->mode : EditMode::None;
}

bool Recordset::lockEdits() const
{
    return m_lockEdits;
}

void Recordset::setLockEdits(bool pessimistic)
{
    m_lockEdits = pessimistic;
}

void Recordset::addNew()
{
    Cursor &c = cursor();
    if (!c.baseTable())
        raise(ErrorNumber::NotUpdatable, sourceRecordset());
    discardEdit();
    auto editing = std::make_unique<Editing>();
    editing->mode = EditMode::AddNew;
    editing->values = QVector<QVariant>(c.fieldNames().size());
    editing->changed = QVector<bool>(c.fieldNames().size(), false);
    m_edit = std::move(editing);
}

void Recordset::edit()
{
    Cursor &c = cursor();
    const TableInfo *table = c.baseTable();
    if (!table)
        raise(ErrorNumber::NotUpdatable, sourceRecordset());
    discardEdit();
    auto editing = std::make_unique<Editing>();
    editing->key = c.currentKey();
    editing->mode = EditMode::Edit;

    Internal::Connection &connection = c.connection();
    if (m_lockEdits) {
        // Lock the row now: a second workstation that edits it waits at most
        // the lock time-out and then gets the lock error.
        if (connection.transactionDepth() == 0) {
            try {
                connection.begin(sourceRecordset());
            } catch (const SpinologError &error) {
                if (error.number() == ErrorNumber::LockedSave)
                    raise(ErrorNumber::LockedBySession, sourceRecordset());
                throw;
            }
            editing->ownsTransaction = true;
        }
    }
    try {
        // Edit works on the row as stored now, not as it was when reached:
        // under the lock, or with the version an optimistic Update compares.
        std::optional<QVariantList> version = c.readCurrentForEdit(
            editing->key, m_lockEdits ? Cursor::RowRead::Locked : Cursor::RowRead::WithVersion);
        if (!version)
            raise(ErrorNumber::RecordDeleted, sourceRecordset());
        editing->version = std::move(*version);
    } catch (const SpinologError &error) {
        if (editing->ownsTransaction)
            connection.rollback();
        if (error.number() == ErrorNumber::LockedSave)
            raise(ErrorNumber::LockedBySession, sourceRecordset());
        throw;
    }
    editing->values = c.row();
    editing->changed = QVector<bool>(editing->values.size(), false);
    m_edit = std::move(editing);
}

RowVersion Recordset::rowVersion() const
{
    Cursor &c = cursor();
    const TableInfo *table = c.baseTable();
    if (!table || !hasCurrent() || (m_edit && m_edit->mode == EditMode::AddNew))
        return {};
    // The version of the values shown: a write after it makes a save from
    // them refused, never let through.
    std::optional<QVariantList> version
        = c.readCurrentForEdit(c.currentKey(), Cursor::RowRead::WithVersion);
    return version ? RowVersion(std::move(*version)) : RowVersion();
}

void Recordset::update()
{
    if (!m_edit || m_edit->mode == EditMode::None)
        raise(ErrorNumber::UpdateWithoutEdit, sourceRecordset());
    try {
        if (m_edit->mode == EditMode::AddNew)
            insertRow();
        else
            updateRow();
    } catch (...) {
        // A refused save changes nothing: the row stays as stored.
        releaseLock(false);
        m_edit.reset();
        throw;
    }
    releaseLock(true);
    m_edit.reset();
}

Recordset::Changes Recordset::changes() const
{
    const Cursor &c = cursor();
    const TableInfo &table = *c.baseTable();
    const QVector<int> &tableColumns = c.tableColumns();
    Changes changes;
    changes.columns.reserve(m_edit->values.size() + 1);
    changes.values.reserve(m_edit->values.size() + 1);
    // The stamp the layer writes, found once a row rather than by name at
    // every column.
    const int stampColumn = table.columnIndex(replicationModifiedColumn());
    bool stamped = false;
    for (int i = 0; i < m_edit->values.size(); ++i) {
        if (!m_edit->changed.at(i))
            continue;
        const int column = tableColumns.value(i, -1);
        if (column < 0 || SqlDialect::isComputed(table.columns.at(column)))
            raise(ErrorNumber::NotUpdatable, sourceRecordset());
        changes.columns.append(column);
        changes.values.append(Internal::fittedToColumn(
            table.columns.at(column), m_edit->values.at(i), sourceRecordset()));
        stamped = stamped || column == stampColumn;
    }
    if (!stamped && stampColumn >= 0) {
        changes.columns.append(stampColumn);
        changes.values.append(Clock::now());
    }
    return changes;
}

void Recordset::insertRow()
{
    Cursor &c = cursor();
    const TableInfo &table = *c.baseTable();
    Internal::Connection &connection = c.connection();
    const auto statements = connection.schema().tableStatements(table.name);

    QVariantList key;
    bool keyGiven = true;
    for (const QString &column : std::as_const(table.primaryKey)) {
        const int position = c.fieldPosition(column);
        if (position < 0 || !m_edit->changed.at(position) || m_edit->values.at(position).isNull()) {
            keyGiven = false;
            break;
        }
        key.append(m_edit->values.at(position));
    }
    const bool generatedKey = !keyGiven && table.isAutoIncrementKey();
    const Changes row = changes();
    const QString &sql = statements->insert(row.columns, generatedKey);
    const bool returning = generatedKey && statements->returnsKey();

    {
        // changes() fitted the values to their columns.
        const Internal::Statement insert
            = connection.executeFitted(sql, row.values, sourceRecordset());
        connection.writes().note(table.name);
        if (generatedKey)
            key = { returning ? (insert->next() ? insert->value(0) : QVariant())
                              : insert->lastInsertId() };
    }
    if (keyGiven || generatedKey) {
        m_lastModified = Bookmark(key);
        c.afterAdd(key);
    }
}

void Recordset::updateRow()
{
    Cursor &c = cursor();
    const TableInfo &table = *c.baseTable();
    Internal::Connection &connection = c.connection();
    if (!m_edit->changed.contains(true)) {
        m_lastModified = Bookmark(m_edit->key);
        return;
    }
    const auto statements = connection.schema().tableStatements(table.name);
    Changes row = changes();
    // The row's key after the update: a key field may be among the changes.
    QVariantList newKey = m_edit->key;
    for (int i = 0; i < table.primaryKey.size(); ++i) {
        const int position = c.fieldPosition(table.primaryKey.at(i));
        if (position >= 0 && m_edit->changed.at(position))
            newKey[i] = m_edit->values.at(position);
    }
    // Optimistic where the edit read the row's version (lock-edits off).
    const bool optimistic = !m_edit->version.isEmpty();
    QVariantList values = std::move(row.values);
    values += m_edit->key; // written by the key the row had when read
    if (optimistic)
        values += m_edit->version;
    const int affected
        = connection
              .execute(statements->update(row.columns, optimistic), values, sourceRecordset())
              ->numRowsAffected();
    if (affected == 0) {
        const Internal::Statement exists
            = connection.execute(statements->exists(), m_edit->key, sourceRecordset());
        raise(exists->next() ? ErrorNumber::ChangedByOther : ErrorNumber::RecordDeleted,
            sourceRecordset());
    }
    connection.writes().note(table.name);
    m_lastModified = Bookmark(newKey);
    c.afterEdit(newKey);
}

void Recordset::cancelUpdate()
{
    if (!m_edit || m_edit->mode == EditMode::None)
        raise(ErrorNumber::UpdateWithoutEdit, sourceRecordset());
    discardEdit();
}

void Recordset::releaseLock(bool commit)
{
    if (!m_edit || !m_edit->ownsTransaction || !m_cursor)
        return;
    m_edit->ownsTransaction = false;
    Internal::Connection &connection = m_cursor->connection();
    if (commit)
        connection.commit(sourceRecordset());
    else
        connection.rollback();
}

void Recordset::discardEdit()
{
    if (!m_edit)
        return;
    releaseLock(false);
    m_edit.reset();
}

void Recordset::discardEditQuietly() noexcept
{
    try {
        discardEdit();
    } catch (...) {
        // Swallowed: a destructor or a move has no caller to tell, and the
        // edit it drops was never saved. Its rollback reports nothing itself,
        // so only running out of memory could end here.
    }
}

void Recordset::remove()
{
    Cursor &c = cursor();
    const TableInfo *table = c.baseTable();
    if (!table)
        raise(ErrorNumber::NotUpdatable, sourceRecordset());
    discardEdit();
    const QVariantList key = c.currentKey();
    Internal::Connection &connection = c.connection();
    const int affected = connection
                             .execute(connection.schema().tableStatements(table->name)->remove(),
                                 key, sourceRecordset())
                             ->numRowsAffected();
    if (affected == 0)
        raise(ErrorNumber::RecordDeleted, sourceRecordset());
    connection.writes().note(table->name);
    c.afterDelete();
}

void Recordset::requery()
{
    discardEdit();
    cursor().connection().followSchemaChanges();
    cursor().requery();
}

Recordset Recordset::clone() const
{
    Recordset copy(cursor().clone());
    copy.m_lockEdits = m_lockEdits;
    return copy;
}

} // namespace Db
