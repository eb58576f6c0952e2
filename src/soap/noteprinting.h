// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/notehistoryline.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class InkConverter;
class QTextDocument;
namespace Db {
class Database;
}
namespace MergeFields {
struct List;
}

// Printing stored notes: the patient's note history as the print options
// list it, the collected notes with their date headers, and the note
// template with its merge fields around them.
namespace NotePrinting {

// Which notes a history lists.
enum class NoteSource {
    OlderIndex = 0, // SG_DSI
    StoredNotes = 1, // SG_DSIRTF
};

// One line of the history: "mm-dd-yyyy hh:nn am/pm" (or "<Missing Date>"),
// a tab, the category, a tab, the creator; and the note's key (UID of a
// stored note, RecordID of the older index).
using HistoryLine = NoteHistoryLine;
using NoteHistory = ::NoteHistory;
// The chart's notes, newest first; notes without date last.
QList<HistoryLine> LoadNoteHistory(Db::Database &db, const QString &chart, NoteSource source);

// The date stamp the user chose for each printed note.
struct HeaderChoice
{
    bool dateStamp = true;
    bool usFormat = true;
    bool timeStamp = false;
};
// "dddd, mmmm d, yyyy" (US) or "dddd, d, mmmm, yyyy", with " hh:nn am/pm"
// for the time stamp; empty with neither stamp.
QString HeaderFormat(const HeaderChoice &choice);
// The header of a note of that date; the general date form for an empty format.
QString Header(const QVariant &noteDate, const QString &format);

// The chosen notes one after another, each under its header in 9 point
// Tahoma, trailing blanks trimmed: RTF. A note whose text is empty is left
// out with its header.
QByteArray CollectNotes(Db::Database &db, const InkConverter &converter, const QList<qint64> &uids,
    const QString &headerFormat);

// The template's file name in the documents folder.
inline constexpr char16_t NoteTemplateName[] = u"NoteTemplate.rtf";
// Puts the shipped template into the folder when the folder has none;
// false when it cannot be written.
bool InstallNoteTemplate(const QString &documentsFolder);
// Puts the shipped sample narrative template into the narrative folder when
// the folder holds no template at all.
bool InstallSampleNarrativeTemplate(const QString &narrativeFolder);

// Loads the template into the document, puts the collected notes before its
// own text, fills its merge fields and trims the trailing blanks. The
// template's page header (its RTF "\header" group) goes, filled too, into
// `pageHeader` when one is given; it is never part of the document. False
// when the template cannot be read (the document is then left empty).
bool MergeIntoTemplate(QTextDocument &document, const QString &templateFile,
    const QByteArray &collected, const MergeFields::List &fields,
    QTextDocument *pageHeader = nullptr);

// The template split in two: its text without the page header, and the page
// header as an RTF document of its own (with the template's font and colour
// tables); the header is empty when the template has none.
struct TemplateParts
{
    QByteArray body;
    QByteArray header;
};
TemplateParts SplitPageHeader(const QByteArray &rtf);

// The fields a printed note adds to the patient's and the clinic's: "Visit
// Date", the date of the printed notes ("03/02/2026", or the first and the
// last "03/02/2026 to 03/09/2026"), and "Provider", the name of the
// patient's provider.
void AddNoteFields(
    MergeFields::List &fields, const QList<QDateTime> &noteDates, const QString &provider);

} // namespace NotePrinting
