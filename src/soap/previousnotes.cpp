// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/previousnotes.h"

#include "soap/inkconverter.h"
#include "soap/richtexthelpers.h"
#include "soap/storednotes.h"

#include "patient/modifiedtime.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"
#include "platform/richtext/notebytes.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace PreviousNotes {

namespace {

// Reads and changes the notes stored in SG_DSIRTF, and guards changes to an existing note against
// other workstations in two ways. A row lock is taken with editLocked, and lock errors leave as
// 3186 through reportingLocksAs3186. Then the stored row is compared with what the user saw: a
// RowMerge for the text, a ListedDetail for the date, category and author. Read supplies the
// RowMerge that storeText later merges against. Import turns a file into a NewNote and hands it to
// Add.
const QString Source = u"PreviousNotes"_s;
const QString MissingDate = u"<Missing Date>"_s;
const QString ListFormat = u"MM-dd-yyyy hh:mm AP"_s;

// Tests one single number and a range, both ends included; errors outside them are not taken for
// locks.
bool isRowLock(int number)
{
    return number == ErrorNumber::LockedByOther
        || (number >= ErrorNumber::LockedSave && number <= ErrorNumber::LockedTable);
}

// The note's row, open for a change of this workstation.
Db::Recordset noteRow(Db::Database &db, qint64 uid)
{
    // A dynaset, since the callers edit or remove the row; Read takes a snapshot instead. All
    // columns are fetched because the row is merged and compared by column.
    Db::Recordset row = db.openRecordset(
        u"SELECT * FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s, Db::RecordsetType::Dynaset, { uid });
    if (row.eof())
        throw SpinologError(
            ErrorNumber::NoCurrentRecord, u"The SOAP note is no longer stored."_s, Source);
    return row;
}

// Runs the change; every kind of lock another workstation holds (on the row,
// or on the whole file where the engine locks that) is reported as 3186, the
// refusal to save a locked record.
template<typename Change> auto reportingLocksAs3186(Change change)
{
    try {
        return change();
    } catch (const SpinologError &error) {
        // The engine's description is kept and just the number is made uniform, so callers have
        // one number to test. Other errors go on unchanged.
        if (isRowLock(error.number()))
            throw SpinologError(ErrorNumber::LockedSave, error.description(), Source);
        throw;
    }
}

// Takes the row's lock for an edit.
void editLocked(Db::Recordset &row)
{
    // Set before edit() so that the lock is met there and not at the update. IsHeldElsewhere
    // depends on this: it calls edit() and cancels, and has no update that could fail.
    row.setLockEdits(true);
    row.edit();
}

// The row must already be open through edit() or addNew(). Both halves of the time are written
// together, and ShownNote names the same two columns as the row's stamps.
void stamp(Db::Recordset &row)
{
    ModifiedTime modified;
    modified.CaptureModifiedTime();
    row.setValue(u"ftModifiedHigh"_s, modified.GetModifiedHigh());
    row.setValue(u"ftModifiedLow"_s, modified.GetModifiedLow());
}

// Looks before inserting, so a UID already waiting gets no second row. The table name goes into
// the SQL text itself and must come from the code; the UID is bound as a parameter. It opens no
// transaction of its own: storeText, Delete and Add call it inside theirs.
void queue(Db::Database &db, const QString &table, qint64 uid)
{
    Db::Recordset found
        = db.openRecordset(u"SELECT \"UID\" FROM \"%1\" WHERE \"UID\" = ?"_s.arg(table),
            Db::RecordsetType::Snapshot, { uid });
    if (found.eof())
        db.execute(u"INSERT INTO \"%1\" (\"UID\") VALUES (?)"_s.arg(table), { uid });
}

enum class HandheldQueue { Enter, Leave };

// Stores the text over the note with a new modification stamp; `handheld`
// says whether its UID goes to the handheld's change queue. Every write of a
// note's text passes here, and merges against the row as it was shown.
void storeText(
    Db::Database &db, qint64 uid, const StreamedNote &note, RowMerge &shown, HandheldQueue handheld)
{
    // The lock is taken before the merge, so the comparison is made on a row this workstation
    // holds. Text, flags, stamps and queue entry then go in with one commit.
    reportingLocksAs3186([&] {
        Db::Transaction transaction(db);
        Db::Recordset row = noteRow(db, uid);
        editLocked(row);
        try {
            // The new values are set inside the merge's callback, which lets the merge weigh them
            // against the row as shown and the row as stored.
            shown.merge(row, [&] {
                row.setValue(u"NoteAnnotateMask"_s, note.mask);
                stamp(row);
                row.setValue(u"binNote"_s, note.bytes);
                row.setValue(u"ReplicationModified"_s, Clock::now());
            });
        } catch (...) {
            // The open edit is given up before the error travels on, for example a 3197 raised by
            // the merge.
            row.cancelUpdate();
            throw;
        }
        row.update();
        // Queued before the commit, so the handheld's queue and the new text are stored together
        // or not at all.
        if (handheld == HandheldQueue::Enter)
            QueueChange(db, uid);
        transaction.commit();
    });
    // Reached only after the commit. The caller's RowMerge now stands for the row just written, so
    // a second save from the same editor is not mistaken for a conflict with the first.
    shown.savedAsWritten();
}

// Note dates are kept in whole seconds. Redate looks for a taken moment by equality and steps by
// one second, which a fraction would defeat: 09:30:15.400 is stored as 09:30:15.
QDateTime withoutMilliseconds(const QDateTime &time)
{
    return QDateTime(
        time.date(), QTime(time.time().hour(), time.time().minute(), time.time().second()));
}

} // namespace

// Null and invalid dates both give the missing-date text. March 5, 2024 at 14:07 gives "03-05-2024
// 02:07 PM", or "pm" in lower case. The direct path and ListFormat must produce the same text,
// since ParseListDate reads it back with ListFormat.
QString ListDate(const QVariant &noteDate, bool lowerCase)
{
    if (noteDate.isNull())
        return MissingDate;
    const QDateTime when = noteDate.toDateTime();
    if (!when.isValid())
        return MissingDate;
    const QDate date = when.date();
    // The direct path writes the year without padding, so it serves four-digit years; the others
    // go through Qt's formatter.
    if (date.year() < 1000 || date.year() > 9999) {
        const QString text = when.toString(ListFormat);
        return lowerCase ? text.toLower() : text;
    }
    // The list's format written out directly: a chart's list has thousands.
    const int hour = when.time().hour();
    // Hours 0 and 12 both leave remainder 0 and are shown as 12, told apart by AM and PM; 14 gives
    // 2.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    const char *const half = hour < 12 ? (lowerCase ? " am" : " AM") : (lowerCase ? " pm" : " PM");
    QString text;
    // The full text has 19 characters: 10 for the date, 5 for the time, 2 for the half of the day
    // and 2 blanks.
    text.reserve(19);
    // Writes two digits with a leading zero, 7 as "07"; the value must lie between 0 and 99.
    const auto two = [&text](int value) {
        text += QChar(u'0' + value / 10);
        text += QChar(u'0' + value % 10);
    };
    two(date.month());
    text += u'-';
    two(date.day());
    text += u'-';
    text += QString::number(date.year());
    text += u' ';
    two(hour12);
    text += u':';
    two(when.time().minute());
    text += QLatin1StringView(half);
    return text;
}

// Upper case first, so that the "am" and "pm" of the lower-case form are read as well. The text
// has no seconds, so the result stands at second 0 of its minute.
QDateTime ParseListDate(const QString &text)
{
    return QDateTime::fromString(text.toUpper(), ListFormat);
}

RowMerge ShownNote(const Db::Recordset &row)
{
    RowMerge shown;
    // Every write of the text takes a new modification stamp.
    shown.setStamps({ u"ftModifiedHigh"_s, u"ftModifiedLow"_s });
    shown.remember(row);
    return shown;
}

StoredNote Read(Db::Database &db, qint64 uid)
{
    Db::Recordset row = db.openRecordset(
        u"SELECT * FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s, Db::RecordsetType::Snapshot, { uid });
    if (row.eof())
        throw SpinologError(
            ErrorNumber::NoCurrentRecord, u"The SOAP note is no longer stored."_s, Source);
    StoredNote note;
    note.uid = uid;
    note.chart = row.value(u"Chart"_s).toString();
    note.noteDate = row.value(u"NoteDate"_s);
    note.category = row.value(u"Category"_s).toString();
    note.visitType = row.value(u"VisitType"_s).toString();
    note.enteredBy = row.value(u"EnteredBy"_s).toString();
    note.bytes = row.value(u"binNote"_s).toByteArray();
    note.annotateMask = row.value(u"NoteAnnotateMask"_s).toInt();
    // Taken from the same row as the bytes, so the text in the editor and the state a save is
    // measured against belong to one moment.
    note.shown = ShownNote(row);
    return note;
}

bool IsHeldElsewhere(Db::Database &db, qint64 uid)
{
    // The lock is asked for inside a transaction that is rolled back: the
    // probe writes nothing, whatever the engine.
    try {
        // The wrapper turns the various lock errors into 3186, so the catch below needs to test
        // one number.
        reportingLocksAs3186([&] {
            Db::Transaction probe(db);
            Db::Recordset row = noteRow(db, uid);
            editLocked(row);
            row.cancelUpdate();
            probe.rollback();
        });
    } catch (const SpinologError &error) {
        if (error.number() == ErrorNumber::LockedSave)
            return true;
        throw;
    }
    return false;
}

namespace {

SpinologError changedSinceShownError(const QStringList &columns)
{
    // The message names the columns, as in "since shown: NoteDate, Category".
    return SpinologError(ErrorNumber::ChangedByOther,
        u"Changed on another workstation since shown: "_s + columns.join(u", "_s), Source);
}

// The columns of the note's detail that another workstation changed since
// the list showed it.
QStringList changedSinceListed(const Db::Recordset &row, const ListedDetail &listed)
{
    // The text and visit type are not compared here, as the list does not carry them. Where the
    // note is in the editor, Delete covers the rest of the row through the RowMerge.
    QStringList changed;
    if (!RowMerge::sameValue(row.value(u"NoteDate"_s), listed.noteDate))
        changed.append(u"NoteDate"_s);
    if (!RowMerge::sameValue(row.value(u"Category"_s), listed.category))
        changed.append(u"Category"_s);
    if (!RowMerge::sameValue(row.value(u"EnteredBy"_s), listed.enteredBy))
        changed.append(u"EnteredBy"_s);
    return changed;
}

// The note's row for a change of its detail; a note gone is told as deleted.
Db::Recordset listedNoteRow(Db::Database &db, qint64 uid)
{
    try {
        return noteRow(db, uid);
    } catch (const SpinologError &error) {
        if (error.number() != ErrorNumber::NoCurrentRecord)
            throw;
        // The number is changed from 3021 to 3167 so that the notes page can tell a deleted note
        // from other failures and list the notes anew.
        throw SpinologError(ErrorNumber::RecordDeleted, error.description(), Source);
    }
}

// Seconds are left out, because the list and the dialog work in minutes. An invalid first time
// equals nothing, so a note listed without a date counts as redated whatever moment is chosen.
bool sameMinute(const QDateTime &a, const QDate &date, const QTime &time)
{
    return a.isValid() && a.date() == date && a.time().hour() == time.hour()
        && a.time().minute() == time.minute();
}

} // namespace

// Compares three states: what the list showed, what is stored now and what the user chose.
// Conflicts are settled before the row is opened for editing, and the search for a free moment
// runs before the write. The caller should show the returned detail, since the time may have moved
// on.
StoredDetail Redate(Db::Database &db, qint64 uid, const ListedDetail &listed, const QDate &date,
    const QTime &time, const QString &category)
{
    return reportingLocksAs3186([&] {
        Db::Transaction transaction(db);
        Db::Recordset row = listedNoteRow(db, uid);
        const QString chart = row.value(u"Chart"_s).toString();
        // One key per chart, taken before the search for a free moment, so that two moves within a
        // chart do not both find the same moment free.
        db.lockKey(u"SG_DSIRTF:"_s + chart);
        const QVariant stored = row.value(u"NoteDate"_s);
        const QString storedCategory = row.value(u"Category"_s).toString();
        // The user's changes are measured from what the list showed, another
        // workstation's from what is stored now.
        const bool dateEdited = !sameMinute(listed.noteDate.toDateTime(), date, time);
        const bool categoryEdited = !RowMerge::sameValue(category, listed.category);
        const QStringList changedThere = changedSinceListed(row, listed);
        // A column conflicts only if both sides changed it and to different values. Listed "A",
        // stored "B", chosen "C" is a conflict; stored "B" and chosen "B" is not, and stored "B"
        // with the user still on "A" leaves "B".
        QStringList overlapping;
        if (dateEdited && changedThere.contains(u"NoteDate"_s)
            && !sameMinute(stored.toDateTime(), date, time))
            overlapping.append(u"NoteDate"_s);
        if (categoryEdited && changedThere.contains(u"Category"_s)
            && !RowMerge::sameValue(storedCategory, category))
            overlapping.append(u"Category"_s);
        if (!overlapping.isEmpty())
            throw changedSinceShownError(overlapping);
        // Starts as what is stored now, so a column the user left alone carries the other
        // workstation's value.
        StoredDetail written { stored.toDateTime(), categoryEdited ? category : storedCategory };
        if (dateEdited) {
            // The dialog gives no seconds, so they come from the stored time: 09:30:15 moved to
            // 10:00 becomes 10:00:15, and a Null date takes 0.
            const int seconds = stored.isNull() ? 0 : stored.toDateTime().time().second();
            QDateTime moment(date, QTime(time.hour(), time.minute(), seconds));
            // The note's own row never counts: a note that keeps its time stays.
            for (;;) {
                // With 10:00:15 and 10:00:16 taken by other notes of the chart, the third query
                // finds 10:00:17 free. The UID condition keeps the note from being pushed along by
                // its own row.
                Db::Recordset taken
                    = db.openRecordset(u"SELECT \"UID\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? AND "
                                       "\"NoteDate\" = ? AND \"UID\" <> ?"_s,
                        Db::RecordsetType::Snapshot, { chart, moment, uid });
                if (taken.eof())
                    break;
                moment = moment.addSecs(1);
            }
            written.noteDate = moment;
        }
        // Written only when the user moved the note; the stored date is otherwise left untouched,
        // Null included.
        editLocked(row);
        if (dateEdited)
            row.setValue(u"NoteDate"_s, written.noteDate);
        row.setValue(u"Category"_s, written.category);
        row.setValue(u"ReplicationModified"_s, Clock::now());
        row.update();
        transaction.commit();
        return written;
    });
}

void Delete(Db::Database &db, qint64 uid, const ListedDetail &listed, const RowMerge *shown)
{
    return reportingLocksAs3186([&] {
        Db::Transaction transaction(db);
        Db::Recordset row = noteRow(db, uid);
        // The edit is opened for its lock and changes no value. The comparison is made while it is
        // open, and it is cancelled before the row is removed or the deletion refused.
        editLocked(row);
        // A deletion overlaps every change: it goes only over the note as shown.
        const QStringList changed = changedSinceListed(row, listed);
        row.cancelUpdate();
        if (!changed.isEmpty())
            throw changedSinceShownError(changed);
        // With a RowMerge that holds a shown row, the removal also depends on the row as the
        // editor read it. A note that is not in the editor has the list's columns alone to be
        // measured by.
        if (shown && shown->wasShown())
            shown->removeUnchanged(row);
        else
            row.remove();
        queue(db, u"tblQZInkNoteChanges"_s, uid);
        queue(db, u"tblQZInkNoteDeletions"_s, uid);
        transaction.commit();
    });
}

void QueueChange(Db::Database &db, qint64 uid)
{
    queue(db, u"tblQZInkNoteChanges"_s, uid);
}

// The mask is 1 for ink, 2 for audio and 3 for both. The flags are asked for after AcceptNote,
// since they describe the note the converter has just taken.
std::optional<StreamedNote> Stream(InkConverter &converter, QByteArray rtf)
{
    StreamedNote streamed;
    streamed.bytes = NoteBytes::fromRtfAfterZero(rtf);
    if (!converter.AcceptNote(streamed.bytes))
        return std::nullopt;
    streamed.mask = (converter.HasInk() ? 1 : 0) | (converter.HasAudio() ? 2 : 0);
    return streamed;
}

void SaveEdited(Db::Database &db, qint64 uid, const StreamedNote &note, RowMerge &shown)
{
    storeText(db, uid, note, shown, HandheldQueue::Enter);
}

void SaveAnnotation(Db::Database &db, qint64 uid, const StreamedNote &note, RowMerge &shown)
{
    storeText(db, uid, note, shown, HandheldQueue::Leave);
}

// The row and its queue entry share one transaction, so a note that cannot be queued is not stored
// either.
qint64 Add(Db::Database &db, const NewNote &note)
{
    Db::Transaction transaction(db);
    Db::Recordset notes = db.openTable(QString::fromUtf16(StoredNotes::Table));
    notes.addNew();
    notes.setValue(u"Chart"_s, note.chart);
    notes.setValue(u"NoteDate"_s, withoutMilliseconds(note.noteDate));
    notes.setValue(u"Category"_s, note.category);
    notes.setValue(u"VisitType"_s, note.visitType);
    stamp(notes);
    // Without storeMask the column is not set at all, which differs from storing 0: the table's
    // default applies.
    if (note.storeMask)
        notes.setValue(u"NoteAnnotateMask"_s, note.streamed.mask);
    notes.setValue(u"binNote"_s, note.streamed.bytes);
    notes.setValue(u"EnteredBy"_s, note.enteredBy);
    notes.setValue(u"ReplicationModified"_s, Clock::now());
    notes.update();
    // Moves to the row just stored, so that the UID read next is that of the new note.
    notes.setBookmark(notes.lastModified());
    const qint64 uid = notes.value(u"UID"_s).toLongLong();
    QueueChange(db, uid);
    transaction.commit();
    return uid;
}

// Failures that belong to the file come back as an outcome; database errors are thrown. Nothing is
// stored before Add, so a refusal on the way leaves no row behind.
ImportResult Import(Db::Database &db, InkConverter &converter, const QString &chart,
    const QString &fileName, const QString &user)
{
    ImportResult result;
    const QFileInfo info(fileName);
    result.handheldFile = info.suffix().compare(QLatin1String("pwi"), Qt::CaseInsensitive) == 0;
    // Checked before opening, so a huge file is not read. A file that does not exist has size 0,
    // passes here and is reported as unreadable by the open below.
    if (info.size() > ImportSizeLimit) {
        result.outcome = ImportOutcome::TooLarge;
        return result;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = ImportOutcome::Unreadable;
        return result;
    }
    // Read one byte beyond the limit: a file that grew since it was looked at
    // is refused too.
    const QByteArray content = file.read(ImportSizeLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        result.outcome = ImportOutcome::Unreadable;
        return result;
    }
    // The limit is 10485760 bytes: a file of just that size is taken, while a read that returns
    // 10485761 bytes is refused.
    if (content.size() > ImportSizeLimit) {
        result.outcome = ImportOutcome::TooLarge;
        return result;
    }

    NewNote note;
    note.chart = chart;
    note.category = QString::fromUtf16(StoredNotes::DefaultCategory);
    note.enteredBy = user;
    if (result.handheldFile) {
        note.noteDate = info.lastModified();
        note.visitType = u"Imported Note"_s;
        note.storeMask = false;
        note.streamed.bytes = content;
        // The handheld's own file is stored as the converter leaves it,
        // whatever it answers: only our rich text must stream.
        converter.AcceptNote(note.streamed.bytes);
    } else {
        // The file's rich text is read into a document and written out again, so what is stored is
        // the program's own form of it and not the file's bytes.
        QTextDocument document;
        RtfReader::read(content, &document);
        TrimTrailingSpace(document);
        std::optional<StreamedNote> streamed = Stream(converter, RtfWriter::write(document));
        if (!streamed) {
            result.outcome = ImportOutcome::Refused;
            return result;
        }
        note.noteDate = Clock::now();
        note.visitType = QString::fromUtf16(StoredNotes::DefaultCategory);
        note.streamed = *streamed;
    }
    result.uid = Add(db, note);
    return result;
}

QString ImportFailureMessage(const ImportResult &result)
{
    switch (result.outcome) {
    case ImportOutcome::TooLarge:
        return u"Unable to import note.  The file is larger than %1 MB."_s.arg(
            ImportSizeLimit / (1024 * 1024));
    case ImportOutcome::Unreadable:
        return u"Unable to import note.  The file could not be read."_s;
    case ImportOutcome::Refused:
        return result.handheldFile ? u"Error importing PWI file"_s : u"Error importing RTF file"_s;
    case ImportOutcome::Stored:
        break;
    }
    // A stored note has no failure to tell and gives an empty text.
    return QString();
}

} // namespace PreviousNotes
