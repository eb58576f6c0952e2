// SPDX-License-Identifier: GPL-2.0-or-later
#include "snapshotcursor.h"

#include "platform/db/dberror.h"

using namespace Qt::StringLiterals;

namespace Db::Internal {

// Holds a query's whole result in memory and moves over it by position. Both constructors and
// requery() end in take(), which sets the fields and the rows before it calls start(), since
// count() reads m_rows. The SQL and its values are kept so that requery() can run the same query
// again.
SnapshotCursor::SnapshotCursor(std::shared_ptr<Connection> connection, RecordsetType type,
    QString name, QString sql, QVariantList values)
    : ListCursor(std::move(connection))
    , m_type(type)
    , m_name(std::move(name))
    , m_sql(std::move(sql))
    , m_values(std::move(values))
{
    take(readResult(*m_connection, m_sql, m_values, nullptr));
}

SnapshotCursor::SnapshotCursor(std::shared_ptr<Connection> connection, RecordsetType type,
    QString name, QString sql, QVariantList values, ResultRows rows)
    : ListCursor(std::move(connection))
    , m_type(type)
    , m_name(std::move(name))
    , m_sql(std::move(sql))
    , m_values(std::move(values))
{
    take(std::move(rows));
}

void SnapshotCursor::take(ResultRows result)
{
    setFields(*result.layout);
    // A new vector replaces the pointer and the old one is left alone, so a requery here does not
    // change the rows a clone still shares.
    m_rows = std::make_shared<const QVector<QVector<QVariant>>>(std::move(result.rows));
    start();
}

void SnapshotCursor::goTo(int position)
{
    ensureOpen();
    m_position = position;
    setRow(m_rows->at(position));
}

Bookmark SnapshotCursor::bookmark() const
{
    if (!m_hasRow)
        noCurrentRecord();
    return Bookmark({ QVariant(m_position) });
}

void SnapshotCursor::setBookmark(const Bookmark &bookmark)
{
    ensureOpen();
    if (bookmark.key().size() == 1) {
        bool ok = false;
        const int position = bookmark.key().first().toInt(&ok);
        // With five rows the positions 0 to 4 pass and 5 is refused, like a key that is no number.
        if (ok && position >= 0 && position < count()) {
            m_onDeleted = false;
            goTo(position);
            return;
        }
    }
    throw SpinologError(3159, u"Not a valid bookmark."_s, sourceRecordset());
}

void SnapshotCursor::requery()
{
    ensureOpen();
    take(readResult(*m_connection, m_sql, m_values, nullptr));
}

std::unique_ptr<Cursor> SnapshotCursor::clone() const
{
    return std::make_unique<SnapshotCursor>(*this);
}

} // namespace Db::Internal
