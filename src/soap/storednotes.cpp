// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/storednotes.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

namespace StoredNotes {

namespace {

const QString IndexName = QString::fromUtf16(Index);

} // namespace

QString VisitType(bool suppressVisitCounter)
{
    return suppressVisitCounter ? QStringLiteral("NV") : QStringLiteral("CV");
}

QDateTime NoteTime(const QDate &date, const QTime &time)
{
    return QDateTime(date, QTime(time.hour(), time.minute()));
}

QDateTime FreeNoteTime(Db::Recordset &notes, const QString &chart, QDateTime time, int stepSeconds)
{
    notes.setIndex(IndexName);
    for (;;) {
        notes.seek(QStringLiteral("="), { chart, time });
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
    db.lockKey(QStringLiteral("SG_DSIRTF:") + note.chart);
    const QDateTime time = FreeNoteTime(notes, note.chart, note.time, 60);
    notes.addNew();
    notes.setValue(QStringLiteral("Chart"), note.chart);
    notes.setValue(QStringLiteral("NoteDate"), time);
    notes.setValue(QStringLiteral("Category"), note.category);
    notes.setValue(QStringLiteral("VisitType"), note.visitType);
    notes.setValue(QStringLiteral("binNote"), note.bytes);
    notes.setValue(QStringLiteral("EnteredBy"), note.enteredBy);
    notes.setValue(QStringLiteral("ReplicationModified"), Clock::now());
    try {
        notes.update();
    } catch (...) {
        // The row was not written: leave the recordset without a pending add.
        if (notes.editMode() != Db::EditMode::None)
            notes.cancelUpdate();
        throw;
    }
    transaction.commit();
    return time;
}

QList<NoteEntry> ChartNotesNewestFirst(Db::Database &db, const QString &chart)
{
    Db::Recordset rows = db.openRecordset(
        QStringLiteral("SELECT \"UID\", \"NoteDate\", \"Category\", \"EnteredBy\" FROM "
                       "\"SG_DSIRTF\" WHERE \"Chart\" = ? "
                       "ORDER BY \"NoteDate\" DESC NULLS LAST, \"UID\" DESC"),
        Db::RecordsetType::ForwardOnly, { chart });
    QList<NoteEntry> found;
    for (; !rows.eof(); rows.moveNext())
        found.append({ rows.value(0).toLongLong(), rows.value(1).toDateTime(),
            rows.value(2).toString(), rows.value(3).toString() });
    return found;
}

} // namespace StoredNotes
