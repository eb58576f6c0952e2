// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class InkConverter;
namespace Db {
class Database;
class Recordset;
} // namespace Db

// The stored notes of the Prior page: reading one, the lock test, changing
// its date and category, saving its edited text, importing a file as a new
// note and deleting one. Notes are named by their UID. Every change that
// writes more than one row runs in one transaction; a note written on the
// desktop is queued for the handheld in tblQZInkNoteChanges (an annotation,
// SaveAnnotation, is not).
namespace PreviousNotes {

// "mm-dd-yyyy hh:nn AM/PM" as the list shows a note date; "<Missing Date>"
// for Null. lowerCase gives "am"/"pm", as the print list writes it.
QString ListDate(const QVariant &noteDate, bool lowerCase = false);
// The list text back as a date and time; invalid for "<Missing Date>".
QDateTime ParseListDate(const QString &text);

struct StoredNote
{
    qint64 uid = 0;
    QString chart;
    QVariant noteDate;
    QString category;
    QString visitType;
    QString enteredBy;
    QByteArray bytes; // binNote as stored
    int annotateMask = 0;
    RowMerge shown; // the row as read, for a save over the note
};

// The note's row (all of SG_DSIRTF's columns) as it was shown: a save over
// the note merges against it. What another workstation changed meanwhile
// elsewhere in the row (the date, the category) stays; a text or flags
// changed both there and here refuse the save.
RowMerge ShownNote(const Db::Recordset &row);

// The note; error 3021 when no row has the UID any more.
StoredNote Read(Db::Database &db, qint64 uid);

// True when another workstation or the handheld's synchronisation holds the
// note's row: a lock is asked for and let go at once, nothing is written.
// Other errors reach the caller.
bool IsHeldElsewhere(Db::Database &db, qint64 uid);

// What the notes list shows of a note: a change of its date or category,
// and its deletion, are measured from it.
struct ListedDetail
{
    QVariant noteDate;
    QString category;
    QString enteredBy;
};

// The note's detail as it was read.
inline ListedDetail Listed(const StoredNote &note)
{
    return { note.noteDate, note.category, note.enteredBy };
}

// The note's date and category as stored.
struct StoredDetail
{
    QDateTime noteDate;
    QString category;
};

// Moves the note to the date and time (its seconds kept) and sets the
// category. When another note of the chart has that moment, the time moves on
// by whole seconds until it is free; the note's own row does not count.
// What another workstation stored since the note was listed stays where the
// user changed nothing (the date, the category); where both changed one
// differently, nothing is written (error 3197, ChangedByOther). Error 3167
// (RecordDeleted) when the note is no longer stored. Returns what is stored.
StoredDetail Redate(Db::Database &db, qint64 uid, const ListedDetail &listed, const QDate &date,
    const QTime &time, const QString &category);

// Deletes the note and queues its UID as changed and as deleted, in one
// transaction; only while the note is as the list showed it, and, where it
// is `shown` in the editor (ShownNote), as it was shown there: otherwise
// nothing is deleted (error 3197, ChangedByOther).
void Delete(Db::Database &db, qint64 uid, const ListedDetail &listed, const RowMerge *shown);

// Enters the UID in the handheld's change queue unless it is there already.
void QueueChange(Db::Database &db, qint64 uid);

// A note's rich text to store: the byte form the converter accepted, with
// the converter's ink and audio flags as the mask. Empty when refused.
struct StreamedNote
{
    QByteArray bytes;
    int mask = 0;
};
std::optional<StreamedNote> Stream(InkConverter &converter, QByteArray rtf);

// Stores the edited text over the note and queues it for the handheld.
// `shown` is the row as the note was shown (ShownNote); it is the row as
// written afterwards. Nothing is written on error 3186, when another
// workstation holds the row, nor on error 3197 (ChangedByOther), when the
// text or flags were changed elsewhere since the note was shown.
void SaveEdited(Db::Database &db, qint64 uid, const StreamedNote &note, RowMerge &shown);
// The same for the ink annotation window, without a queue entry: the
// handheld takes an annotated note by its new modification stamp.
void SaveAnnotation(Db::Database &db, qint64 uid, const StreamedNote &note, RowMerge &shown);

// Adds a note of the chart and queues it; returns its UID.
struct NewNote
{
    QString chart;
    QDateTime noteDate;
    QString category;
    QString visitType;
    StreamedNote streamed;
    bool storeMask = true; // false leaves NoteAnnotateMask at the table's default
    QString enteredBy;
};
qint64 Add(Db::Database &db, const NewNote &note);

// Files that can be imported as notes.
inline constexpr qint64 ImportSizeLimit = 10 * 1024 * 1024;
inline constexpr char16_t ImportFilter[]
    = u"Rich Text Format (*.rtf)|*.rtf|Pocket Word Rich Ink (*.pwi)|*.pwi";

enum class ImportOutcome {
    Stored,
    TooLarge, // nothing read
    Unreadable, // the file could not be read
    Refused, // the converter did not accept it
};
struct ImportResult
{
    ImportOutcome outcome = ImportOutcome::Stored;
    bool handheldFile = false; // ".pwi", in any letter case
    qint64 uid = 0;
};
// Stores the file as a new note of the chart. A handheld file keeps its
// bytes and its last-modified time as the note date; a rich-text file is
// stored as its text with trailing blanks removed, dated now.
ImportResult Import(Db::Database &db, InkConverter &converter, const QString &chart,
    const QString &fileName, const QString &user);
// The user's message for an import that stored nothing.
QString ImportFailureMessage(const ImportResult &result);

} // namespace PreviousNotes
