// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundsourcerequests.h"

#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Passes each request to the owner inside a try block and turns a std::exception into a call of
// m_report and a refusing answer. read copies the rows out of a temporary buffer, and readTail
// repeats it backwards from the end. read answers a missing source with no rows; beforeUpdate,
// add, write and remove use m_source directly and need it set.
UnboundSourceRequests::UnboundSourceRequests(ErrorReport report)
    : m_report(std::move(report))
{ }

void UnboundSourceRequests::report(const std::exception &error, const QString &request) const
{
    if (const auto *spinolog = dynamic_cast<const SpinologError *>(&error))
        m_report(spinolog->number(), spinolog->description(), request);
    else
        m_report(ErrorNumber::GenericEngine, QString::fromLocal8Bit(error.what()), request);
}

QVector<UnboundGridRow> UnboundSourceRequests::read(
    const QVariant &start, bool prior, int count, int columns)
{
    QVector<UnboundGridRow> rows;
    if (!m_source || columns == 0)
        return rows;
    UnboundRowBuffer buffer(count, columns);
    try {
        m_source->UnboundReadData(buffer, start, prior);
    } catch (const std::exception &error) {
        report(error, u"UnboundReadData"_s);
        return rows;
    }
    // If the owner fills 30 of 100 rows and sets the count to 30, 30 are copied; if it leaves the
    // count alone, all 100 are.
    rows.reserve(buffer.rowCount());
    for (int r = 0; r < buffer.rowCount(); ++r) {
        UnboundGridRow row;
        row.values.resize(columns);
        for (int c = 0; c < columns; ++c)
            row.values[c] = buffer.value(r, c);
        row.bookmark = buffer.bookmark(r);
        rows.append(std::move(row));
    }
    return rows;
}

// With rows 1 to 10, knownLast 4 and count 3, the batches are 10 9 8, then 7 6 5, then one that
// begins with 4 and ends the walk; reversed, the tail is 5 to 10. A Null knownLast matches no row,
// so the walk goes on towards the first.
UnboundSourceRequests::Tail UnboundSourceRequests::readTail(
    const QVariant &knownLast, int count, int columns)
{
    Tail tail; // nearest to the end first, until turned round
    QVariant start;
    bool metKnown = false;
    while (true) {
        QVector<UnboundGridRow> batch = read(start, true, count, columns);
        // Saved now because the loop below moves the rows out of the batch.
        const QVariant batchEnd = batch.isEmpty() ? QVariant() : batch.last().bookmark;
        for (UnboundGridRow &row : batch) {
            if (row.hasBookmark(knownLast)) {
                metKnown = true;
                break;
            }
            tail.rows.append(std::move(row));
        }
        if (metKnown)
            break;
        if (batch.size() < count || batchEnd.isNull() || batch.last().hasBookmark(start)) {
            tail.reachedStart = true;
            break;
        }
        start = batchEnd;
    }
    std::reverse(tail.rows.begin(), tail.rows.end());
    return tail;
}

bool UnboundSourceRequests::beforeUpdate()
{
    bool cancel = false;
    try {
        m_source->BeforeUpdate(cancel);
    } catch (const std::exception &error) {
        report(error, u"BeforeUpdate"_s);
        return false;
    }
    return !cancel;
}

QVariant UnboundSourceRequests::add(UnboundRowBuffer &buffer)
{
    QVariant bookmark;
    try {
        m_source->UnboundAddData(buffer, bookmark);
    } catch (const std::exception &error) {
        report(error, u"UnboundAddData"_s);
        // The owner may have set the bookmark before it threw, so a fresh Null is returned
        // instead.
        return QVariant();
    }
    return bookmark;
}

bool UnboundSourceRequests::write(UnboundRowBuffer &buffer, const QVariant &bookmark)
{
    try {
        m_source->UnboundWriteData(buffer, bookmark);
    } catch (const std::exception &error) {
        report(error, u"UnboundWriteData"_s);
        return false;
    }
    return true;
}

// Taken by value because the owner gets a reference it may change; the caller's bookmark stays as
// it was.
bool UnboundSourceRequests::remove(QVariant bookmark)
{
    try {
        m_source->UnboundDeleteRow(bookmark);
    } catch (const std::exception &error) {
        report(error, u"UnboundDeleteRow"_s);
        return false;
    }
    return true;
}
