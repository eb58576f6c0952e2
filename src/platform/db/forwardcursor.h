// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/connection.h"
#include "platform/db/listcursor.h"
#include "platform/db/recentdatetimes.h"
#include "platform/db/statementcache.h"

namespace Db::Internal {

// A streaming query: MoveNext only, one row in memory at a time. Where the
// engine streams one result at a time, the result holds the connection
// while it is read; when another statement needs the connection first, the
// rows not yet read are read at once and served from memory.
class ForwardCursor final : public Cursor, private Connection::Stream
{
public:
    ForwardCursor(std::shared_ptr<Connection> connection, QString name, QString sql,
        QVariantList values, Planning planning = Planning::AnyValues,
        DateForm dates = DateForm::Converted);
    ~ForwardCursor() override;

    RecordsetType type() const override { return RecordsetType::ForwardOnly; }
    QString name() const override { return m_name; }

    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    int recordCount() override { return m_count; }
    int absolutePosition() override;
    void setAbsolutePosition(int position) override;
    Bookmark bookmark() const override;
    void setBookmark(const Bookmark &bookmark) override;
    void requery() override;
    std::unique_ptr<Cursor> clone() const override;

private:
    void start();
    void readRow();
    // The next row of the statement into `values`; false after its last.
    bool fetch(QVector<QVariant> &values);
    void readRest() override;

    QString m_name;
    QString m_sql;
    QVariantList m_values;
    Planning m_planning;
    DateForm m_dates;
    Statement m_statement; // held while the rows stream
    QVector<ColumnKind> m_kinds;
    QVector<QVector<QVariant>> m_buffered; // the rows read at once, not yet served
    qsizetype m_served = 0; // of m_buffered
    int m_count = 0;
    RecentDateTimes m_recentDates; // of this read
};

} // namespace Db::Internal
