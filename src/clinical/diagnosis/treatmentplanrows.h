// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace Db {
class Database;
} // namespace Db

// The chart's treatment plan as its "P" visit records keep it: the newest
// record, which the plan window shows, and the window's saves, the first of
// which adds a record and the later ones rewrite it, each mirrored for the
// handheld. Errors of the database (SpinologError) reach the caller.
namespace TreatmentPlanRows {

struct Stored
{
    QString data; // the newest record's data string, empty for none or Null
    QVariant version; // as EditedRecord compares it; invalid for no record
};

// The chart's newest plan, read on its own whatever the length of the history.
Stored newest(Db::Database &db, const QString &chart);
// The version of the chart's newest plan as stored now.
QVariant newestVersion(Db::Database &db, const QString &chart);

// Writes `data` over the plan of RecordID `key`; adds a plan created now
// when `key` is Null or its row is gone. The row is stamped with the user,
// the handheld's mirror is written and queued, and the key of the row
// written is returned once all of that succeeded.
QVariant write(Db::Database &db, const QString &chart, const QVariant &key, const QString &data,
    const QString &userName);

} // namespace TreatmentPlanRows
