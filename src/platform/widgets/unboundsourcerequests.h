// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundgridrow.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <exception>
#include <functional>

class UnboundRowBuffer;
class UnboundRowSource;

// What an unbound grid asks of the owner of its rows. An error the owner
// raises is caught here and reported with the name of the request that
// failed; the request then answers as refused (no rows, false, Null).
class UnboundSourceRequests
{
public:
    using ErrorReport
        = std::function<void(int number, const QString &description, const QString &request)>;

    explicit UnboundSourceRequests(ErrorReport report);

    void setSource(UnboundRowSource *source) { m_source = source; } // not owned
    UnboundRowSource *source() const { return m_source; }

    // Up to `count` rows of `columns` values from the row after the one of
    // `start` (before it when `prior`); Null starts at the first (last) row.
    QVector<UnboundGridRow> read(const QVariant &start, bool prior, int count, int columns);

    struct Tail
    {
        QVector<UnboundGridRow> rows; // in list order
        bool reachedStart = false; // the row of `knownLast` was not met
    };
    // The rows after the row of `knownLast`, read backwards from the last
    // row in batches of `count`.
    Tail readTail(const QVariant &knownLast, int count, int columns);

    // False when the owner vetoed the update or failed.
    bool beforeUpdate();
    // The bookmark of the added row; Null when the owner refused or failed.
    QVariant add(UnboundRowBuffer &buffer);
    bool write(UnboundRowBuffer &buffer, const QVariant &bookmark);
    bool remove(QVariant bookmark);

private:
    void report(const std::exception &error, const QString &request) const;

    UnboundRowSource *m_source = nullptr; // not owned
    ErrorReport m_report;
};
