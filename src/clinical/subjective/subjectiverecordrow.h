// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clscomplaintfinding.h"

#include "platform/db/dbtypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The chart's subjective record as the subjective window reads and writes
// it: the newest "PC" visit record of the chart, read with the statuses that
// held for one visit carried over, and the row the window wrote last, which
// its later saves rewrite. Failures raise SpinologError.
class SubjectiveRecordRow
{
public:
    // `source`: the name the failures are reported under.
    explicit SubjectiveRecordRow(QString source);

    // Forgets the row written: the next write appends a new one.
    void resetBookmark() { m_bookmark.reset(); }

    // Reads the chart's newest record; false when the chart has none. A
    // complaint the record holds twice is read once.
    bool read(const QString &chart);
    // Whether the last read found a record (a write does not change it).
    bool found() const { return m_found; }
    // The findings as read, or as last written: showing them again does not
    // pass this visit's values through the next visit's reading.
    const QList<clsComplaintFinding> &findings() const { return m_findings; }
    // The reading carried statuses over: the findings hold changes to save.
    bool carried() const { return m_carried; }
    // The version of the record the last read found (SoapData::RecordVersion),
    // which a save compares with the chart's newest record then.
    QVariant version() const { return m_version; }

    // Writes the findings as the chart's record (the row, then the
    // handheld's mirror, queued for it). A status still to be set again is
    // saved as "UC", in the finding itself; answers whether one was.
    bool write(const QString &chart, const QList<std::shared_ptr<clsComplaintFinding>> &findings,
        const QString &user);

private:
    QString m_source;
    bool m_found = false;
    std::optional<Db::Bookmark> m_bookmark; // the row written last
    QDateTime m_created;
    QList<clsComplaintFinding> m_findings;
    bool m_carried = false;
    QVariant m_version;
};
