// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/storednotes.h"

#include "core/datasession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/newestfirstpage.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace StoredNotes {

namespace {

// Stores and reads the SOAP notes of a chart, where chart and time together identify a note.
// Saving looks for a free minute and inserts the row under one lock and transaction; the lists are
// read newest first in pages. The category list comes from a recordset the session already holds.
const QString IndexName = QString::fromUtf16(Index);

} // namespace

QString VisitType(bool suppressVisitCounter)
{
    return suppressVisitCounter ? u"NV"_s : u"CV"_s;
}

QDateTime NoteTime(const QDate &date, const QTime &time)
{
    // 14:35:48 becomes 14:35:00, which fits the whole-minute steps AddCurrentNote takes.
    return QDateTime(date, QTime(time.hour(), time.minute()));
}

QDateTime FreeNoteTime(Db::Recordset &notes, const QString &chart, QDateTime time, int stepSeconds)
{
    notes.setIndex(IndexName);
    for (;;) {
        // With notes at 09:10 and 09:11 and a step of 60, a wanted 09:10 ends as 09:12. The step
        // must not be 0, or a taken time would be sought forever.
        notes.seek(u"="_s, { chart, time });
        if (notes.noMatch())
            return time;
        time = time.addSecs(stepSeconds);
    }
}

QDateTime AddCurrentNote(Db::Database &db, Db::Recordset &notes, const CurrentNote &note)
{
    Db::Transaction transaction(db);
    // Another workstation saving a note of the same chart waits here until
    // this one is stored, so the two cannot take the same minute.
    db.lockKey(u"SG_DSIRTF:"_s + note.chart);
    // Searched after the lock is held; a time found earlier could be taken by the time the row is
    // added.
    const QDateTime time = FreeNoteTime(notes, note.chart, note.time, 60);
    notes.addNew();
    notes.setValue(u"Chart"_s, note.chart);
    notes.setValue(u"NoteDate"_s, time);
    notes.setValue(u"Category"_s, note.category);
    notes.setValue(u"VisitType"_s, note.visitType);
    notes.setValue(u"binNote"_s, note.bytes);
    notes.setValue(u"EnteredBy"_s, note.enteredBy);
    notes.setValue(u"ReplicationModified"_s, Clock::now());
    try {
        notes.update();
    } catch (...) {
        // The row was not written: leave the recordset without a pending add.
        if (notes.editMode() != Db::EditMode::None)
            notes.cancelUpdate();
        // Leaves before commit(), so the caller sees the error and gets no time back.
        throw;
    }
    transaction.commit();
    return time;
}

QDateTime AddCurrentNote(DataSession &session, const CurrentNote &note)
{
    // The open table is shared with the session, so its index and current row are changed by the
    // save.
    if (session.gStoredNoteRS.isOpen())
        return AddCurrentNote(*session.gPublicDB, session.gStoredNoteRS, note);
    Db::Recordset notes = session.gPublicDB->openTable(QString::fromUtf16(Table));
    return AddCurrentNote(*session.gPublicDB, notes, note);
}

QStringList Categories(DataSession *session)
{
    QStringList categories;
    if (!session || !session->gSOAPCategoryRS.isOpen())
        return categories;
    Db::Recordset &rows = session->gSOAPCategoryRS;
    // An empty recordset has no first row to move to.
    if (rows.bof() && rows.eof())
        return categories;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        categories.append(Db::textOf(rows, u"Description"_s));
    return categories;
}

QList<NoteEntry> ChartNotesPage(
    Db::Database &db, const QString &chart, const NoteEntry *after, int limit)
{
    // Read from the list's covering index (ndxChartNoteList) alone.
    static const Db::NewestFirstList List { u"SELECT \"UID\", \"NoteDate\", \"Category\", "
                                            "\"EnteredBy\" FROM \"SG_DSIRTF\" WHERE "
                                            "\"Chart\" = ? AND "_s,
        u"\"NoteDate\""_s, u"\"UID\""_s, u"\"SG_DSIRTF\""_s };
    std::optional<Db::NewestFirstAfter> from;
    if (after) {
        // A note without a valid date is passed as a null, so that paging can go on among the
        // undated notes by UID.
        from = Db::NewestFirstAfter {
            after->noteDate.isValid() ? QVariant(after->noteDate) : QVariant(), after->uid
        };
    }
    QList<NoteEntry> found;
    Db::readNewestFirstPage(db, List, { chart }, from, limit, [&found](const Db::Recordset &rows) {
        found.append({ rows.value(0).toLongLong(), rows.value(1).toDateTime(),
            rows.value(2).toString(), rows.value(3).toString() });
    });
    return found;
}

QList<NoteEntry> ChartNotesNewestFirst(Db::Database &db, const QString &chart)
{
    return ChartNotesPage(db, chart, nullptr, std::numeric_limits<int>::max());
}

bool AnyNoteStored(Db::Database &db)
{
    // One row is enough to answer, whatever the size of the table.
    Db::Recordset any = db.openRecordset(
        u"SELECT \"UID\" FROM \"SG_DSIRTF\" LIMIT 1"_s, Db::RecordsetType::Snapshot);
    return !any.eof();
}

} // namespace StoredNotes
