// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordlistsource.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace Db {
class Bookmark;
class Database;
class Recordset;
} // namespace Db

// The visit record table SG_DSD: one dated row per saved version of a
// clinical window's record (Chart, Type, Created, Data, DesktopUsed,
// EnteredBy, ReplicationModified), the handheld's mirror rows in
// tblQZFindings and the queues of changed and deleted rows it takes.
namespace SoapData {

// The bound that stands for every row of a chart and type.
QDateTime AllRowsBound();

// The chart's newest row of the type created up to the bound (the first
// row the saved query qrySGVGetSoapData gives: with every row's bound, a row
// without a Created only when no row has one), as a dynaset of that row
// alone, empty when there is none; a new row is added to it. It reads that
// row whatever the length of the chart's history (on the chart-type-date
// index), never the keys of the others.
Db::Recordset GetSoapData(Db::Database &db, const QString &chart, const QString &type,
    const QDateTime &bound = AllRowsBound());
// A dynaset of the visit record `row` (a bookmark ListSoapDataPage,
// GetSoapData or a write gave) alone, for its edit or delete; of no row for an invalid
// bookmark, for a new row's addNew. Throws SpinologError (record deleted,
// as a dynaset's bookmark would) when another workstation has deleted it.
Db::Recordset RowForWrite(Db::Database &db, const Db::Bookmark &row);

// Whether a list of the records reads who entered each.
enum class ListedAuthor { Read, Skip };

// One page of a list of the records, in GetSoapData's order (newest first,
// those without a Created last): up to `limit` rows after the record `after`
// (from the first when nullptr), each with its key (RecordID, as the
// dynaset's bookmarks hold it), its Created as `order` (Null for none) and
// EnteredBy as `author` (empty where the list skips it), the caption left
// to the caller. Read on the list's
// index (ndxChartTypeList) alone, by key (never by position), so that a page
// costs the same wherever it stands in a long history. The Created is kept
// as the engine stores it (ListedCreated shows it), so that reading the
// rest of a long history works out no local times.
QList<RecordListEntry> ListSoapDataPage(Db::Database &db, const QString &chart, const QString &type,
    const RecordListEntry *after, int limit, ListedAuthor author = ListedAuthor::Read);
// A listed row's Created (its `order`) as a list shows it, "General Date";
// empty for none.
QString ListedCreated(const QVariant &order);
// The length of ListedCreated(order), without the text made.
qsizetype ListedCreatedSize(const QVariant &order);

// Positions the table-type recordset of SG_DSD on the chart's newest row of
// the type (index ndxChartTypeCreated, seek "<" with the end of time). False
// when the chart has none: a row found of another chart or type, or with a
// Null Chart or Type, is no row.
bool SeekNewest(Db::Recordset &soapData, const QString &chart, const QString &type);
// The visit record `row` (a bookmark ListSoapDataPage or GetSoapData gave),
// every column, read by its key when it is shown. Throws SpinologError (record
// deleted, as the dynaset's bookmark would) when another workstation has
// deleted it since it was listed.
Db::Recordset StoredRow(Db::Database &db, const Db::Bookmark &row);
// The visit record of RecordID `key` as a dynaset to write it; one without
// a current row, for a record to add, when `key` is Null or names no row.
Db::Recordset RowToWrite(Db::Database &db, const QVariant &key);

// The version of the visit record a recordset stands on, as an optimistic
// save compares it (EditedRecord::setStoredVersion): the row's identity and
// its data; an invalid QVariant where it stands on no row.
QVariant RecordVersion(const Db::Recordset &rows);
// The version of the chart's newest row of the type as stored now: a row
// appended since counts as a change as much as a row written over.
QVariant NewestVersion(Db::Database &db, const QString &chart, const QString &type);
// The version of the visit record `row` (its RecordID) as stored now; none
// when it is gone.
QVariant StoredVersion(Db::Database &db, const Db::Bookmark &row);

// What every write of a visit record sets besides the record: DesktopUsed
// "*PUBLIC", EnteredBy the user, ReplicationModified now.
void SetWriteStamp(Db::Recordset &row, const QString &userName);

// The queues the handheld takes, each of one source table.
enum class Queue {
    FindingChanges, // tblQZFindingChanges
    PersonalChanges, // tblQZPersonalChanges
    PatDXChanges, // tblQZPatDXChanges
    PatDXDeletions, // tblQZPatDXDeletions
    InkNoteChanges, // tblQZInkNoteChanges
    InkNoteDeletions, // tblQZInkNoteDeletions
};
QString QueueTable(Queue queue);

// Appends the UID to the queue unless it stands there already.
void AppendToQueue(Db::Database &db, Queue queue, qint64 uid);

// Whether the mirror write announces the row in tblQZFindingChanges ("PC"
// and "P" do, the navigator's "ASMT" does not).
enum class MirrorChange { Queue, NoQueue };

// Writes the data of the chart's record of the code ("PC", "P", "ASMT") to
// its mirror row (Type chart & "~" & code), adding the row when the chart
// has none, with a fresh modification stamp. Returns the row's UID.
qint64 WriteMirror(Db::Database &db, const QString &chart, const QString &code, const QString &data,
    MirrorChange change);

// The four mirror rows of a new chart ("~P", "~OP", "~PC", "~ASMT"), each
// with its own stamp and no data.
void AddMirrorRowsForNewChart(Db::Database &db, const QString &chart);

} // namespace SoapData
