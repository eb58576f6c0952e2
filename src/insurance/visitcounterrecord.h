// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"
#include "platform/vb/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace Db {
class Database;
} // namespace Db

// The insurance visit counters of one policy as stored: the Type 1 rows of
// tblVisitCounter that its RecordID owns in a chart, read, added, saved and
// deleted by RecordID apart from the box that shows them. The counter shown
// is remembered as read (RowMerge), and its save writes the fields edited
// over what another workstation saved since: that workstation's changes of
// other fields stay, a field both changed is refused with nothing written
// (ErrorNumber::ChangedByOther). A counter gone from the table is the
// engine's "no current record" (3021). Failures throw SpinologError.
class VisitCounterRecord
{
public:
    // One counter as the list names it.
    struct Entry
    {
        qint32 id = 0;
        QVariant recordCreated;
        QDateTime enteredOn;
    };
    // The fields of a counter the box shows and saves.
    struct Fields
    {
        QVariant expiresOn;
        Currency chargeLimit;
        QString visitsAllowed;
        bool ignore = false;
    };
    // One stored counter: its begin time and its fields as the box shows
    // them (a Null charge limit as 0, Null visits as "0").
    struct Stored
    {
        QDateTime enteredOn;
        Fields fields;
    };

    // `database` is not owned; nullptr uses the program's public database.
    explicit VisitCounterRecord(Db::Database *database = nullptr);

    // The policy whose counters are read and written.
    void setPolicy(const QString &chart, qint32 policyId);

    // The policy's counters, newest begin time first.
    QList<Entry> entries() const;
    // The policy names a counter (`key`, its CounterId) without a row: it
    // gets one, unless one was added meanwhile. The check is made again
    // under the policy's counter key, so workstations showing the policy
    // together add one row, not one each.
    void ensureCounterRow(const QDateTime &key);
    static bool listsCounter(const QList<Entry> &list, const QDateTime &key);

    // Whether the counter is still stored.
    bool exists(qint32 id) const;
    // Reads the counter and remembers it as shown; nothing when it is gone.
    std::optional<Stored> show(qint32 id);
    // The counter shown is no longer remembered.
    void forgetShown() { m_shown = RowMerge(); }
    // Saves the fields of `now` that differ from `shown` over the stored
    // counter `id`, merged with what was saved since it was shown. The
    // fields written are the ones shown from then on.
    void save(qint32 id, const Fields &shown, const Fields &now);
    // Starts a new counter period under `key` (whole seconds): the policy's
    // CounterId and a new counter row, together. False, with nothing
    // written, when the policy is no longer stored.
    bool startPeriod(const QDateTime &key);
    // Deletes the counter row; the policy's CounterId stays.
    void remove(qint32 id);
    // The counter's stored expiry (Null when none or when it is gone).
    QVariant storedExpiry(qint32 id) const;
    // Moves the counter's begin time.
    void setBeginTime(qint32 id, const QDateTime &begin);

private:
    Db::Database &database() const;

    Db::Database *m_database; // not owned
    QString m_chart;
    qint32 m_policyId = 0;
    RowMerge m_shown; // the counter row as shown: what a save merges with
};
