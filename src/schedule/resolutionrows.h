// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class clsLogItem;
namespace Db {
class Database;
class Workspace;
} // namespace Db

// The rows under the appointment resolution dialog: the appointment
// (qryVisit), the staff actions of the log glossary (qryLogGlossary) and the
// save that writes the log entry and points the appointment to it, as one
// transaction. Errors (SpinologError) reach the caller.
namespace ResolutionRows {

// The fields of an appointment that the dialog reads.
struct Visit
{
    qint32 recordId = 0;
    QVariant log; // Created of its log entry; Null when it has none
    QString chart;
    QString name; // as booked; a potential patient's name and phone
    int status = 0;
    QDateTime apt;
    RowMerge shown; // the appointment's row as read, for the save's merge
};

// Nothing when the appointment is not (or no longer) stored.
std::optional<Visit> loadVisit(Db::Database &db, qint32 recordId);

// One staff action: its wording for the log and its code (0 open,
// 1 reschedule, 2 missed, 3 staff error).
struct GlossaryAction
{
    QString text;
    int action = 0;
};
// The actions of a glossary type, in the order the list shows them.
QList<GlossaryAction> glossary(Db::Database &db, int type);

// Writes the entry (a new one gets its key here) and sets the appointment's
// Log to it, its Status only when `status` holds one, and its stamp; both in
// one workspace transaction. An appointment deleted meanwhile raises "record
// is deleted" (3167); one whose log pointer (or, when `status` holds one,
// status) another workstation changed since `visit` was read raises "changed
// by another user" (3197); what it changed otherwise stays. On any failure
// nothing is written and `entry` is as it was.
void save(Db::Database &db, Db::Workspace &workspace, clsLogItem &entry, const Visit &visit,
    std::optional<int> status);

} // namespace ResolutionRows
