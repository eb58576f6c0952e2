// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/noteprinting.h"

#include "soap/inkconverter.h"
#include "soap/mergefields.h"
#include "soap/previousnotes.h"
#include "soap/richtexthelpers.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/system/privatefiles.h"
#include "platform/vb/format.h"

#include <algorithm>
#include <cctype>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace NotePrinting {

namespace {

// Turns the chosen stored notes of a chart into a printable document. LoadNoteHistory lists the
// notes with their keys. CollectNotes reads the chosen ones and joins them, each under a header in
// the form HeaderFormat built, into one RTF text. MergeIntoTemplate then puts that text before the
// template's own and fills the merge fields, with the page header split off first. The fields from
// AddNoteFields have to be in the list before that merge. The functions keep no state between
// calls, so results pass only through arguments and return values.
QTextCharFormat headerFormat()
{
    QTextCharFormat format;
    format.setFontFamilies({ u"Tahoma"_s });
    format.setFontPointSize(9);
    format.setFontWeight(QFont::Bold);
    return format;
}

} // namespace

QList<HistoryLine> LoadNoteHistory(Db::Database &db, const QString &chart, NoteSource source)
{
    const bool stored = source == NoteSource::StoredNotes;
    const QString key = stored ? u"UID"_s : u"RecordID"_s;
    const QString table = stored ? u"SG_DSIRTF"_s : u"SG_DSI"_s;
    // The older index keeps no creator of its own in every database.
    const bool hasCreator = db.tableInfo(table).column(u"EnteredBy"_s) != nullptr;
    // The CASE puts undated notes last however the database sorts NULL, and the key breaks ties
    // between equal dates so that the order stays the same from one load to the next. Only the
    // fixed table and column names are put into the text; the chart is bound.
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"%1\", \"NoteDate\", \"Category\"%3 FROM \"%2\" WHERE \"Chart\" = ? "
        "ORDER BY CASE WHEN \"NoteDate\" IS NULL THEN 1 ELSE 0 END, "
        "\"NoteDate\" DESC, \"%1\" DESC"_s.arg(
            key, table, hasCreator ? u", \"EnteredBy\""_s : QString()),
        Db::RecordsetType::ForwardOnly, { chart });
    QList<HistoryLine> lines;
    for (; !rows.eof(); rows.moveNext()) {
        HistoryLine line;
        line.key = rows.value(0).toLongLong();
        // Without a creator column the last tab still stands with nothing after it, so a line
        // splits into three parts either way.
        line.text = PreviousNotes::ListDate(rows.value(1), true) + u'\t' + rows.value(2).toString()
            + u'\t' + (hasCreator ? rows.value(3).toString() : QString());
        lines.append(line);
    }
    return lines;
}

QString HeaderFormat(const HeaderChoice &choice)
{
    QString format;
    if (choice.dateStamp)
        format = choice.usFormat ? u"dddd, mmmm d, yyyy"_s : u"dddd, d, mmmm, yyyy"_s;
    if (choice.timeStamp)
        format += u" hh:nn am/pm"_s;
    return format;
}

QString Header(const QVariant &noteDate, const QString &format)
{
    return Vb::format(noteDate, format);
}

QByteArray CollectNotes(Db::Database &db, const InkConverter &converter, const QList<qint64> &uids,
    const QString &headerFormat_)
{
    // Each note is built in a document of its own, so the trimming of trailing blanks sees that
    // note's end. `first` changes only once a note has been added: empty notes at the start leave
    // no gap above the first one printed.
    QTextDocument collected;
    QTextCursor end(&collected);
    bool first = true;
    for (const qint64 uid : uids) {
        const PreviousNotes::StoredNote note = PreviousNotes::Read(db, uid);
        const QByteArray rich = converter.ToRichText(note.bytes);
        if (rich.isEmpty())
            continue;
        QTextDocument piece;
        QTextCursor at(&piece);
        at.setCharFormat(headerFormat());
        // The first block ends the previous note's last paragraph when the piece is appended, the
        // second leaves an empty line before the header.
        if (!first) {
            at.insertBlock();
            at.insertBlock();
        }
        at.insertText(Header(note.noteDate, headerFormat_), headerFormat());
        at.insertBlock();
        at.insertBlock();
        RtfReader::insert(rich, at);
        TrimTrailingSpace(piece);
        end.movePosition(QTextCursor::End);
        end.insertFragment(QTextDocumentFragment(&piece));
        first = false;
    }
    // Empty when no note had text, which MergeIntoTemplate takes as nothing to insert.
    return collected.isEmpty() ? QByteArray() : RtfWriter::write(collected);
}

namespace {

// Does not look for a file already there: both callers do that first, which keeps a copy the
// clinic has edited.
bool installShipped(const QString &folder, const QString &name)
{
    const QString target = QDir(folder).filePath(name);
    if (!PrivateFiles::makeFolder(folder))
        return false;
    // Resources copy read-only; the clinic may edit its own copy, which is
    // the owner's alone like every document.
    QFile shipped(u":/soap/"_s + name);
    return shipped.open(QIODevice::ReadOnly) && PrivateFiles::writeWhole(target, shipped.readAll());
}

} // namespace

bool InstallNoteTemplate(const QString &documentsFolder)
{
    const QString name = QString::fromUtf16(NoteTemplateName);
    return QFile::exists(QDir(documentsFolder).filePath(name))
        || installShipped(documentsFolder, name);
}

bool InstallSampleNarrativeTemplate(const QString &narrativeFolder)
{
    // Any template counts, not just the sample, so a deleted sample does not come back while
    // another one is left.
    if (!QDir(narrativeFolder).entryList({ u"*.txm"_s }, QDir::Files).isEmpty())
        return true;
    return installShipped(narrativeFolder, u"Initial Report.txm"_s);
}

namespace {

// The end of the group that opens at `start` (its closing brace), or -1.
qsizetype groupEnd(const QByteArray &rtf, qsizetype start)
{
    // `start` has to be the opening brace itself, which brings the depth to 1. In "{a{b}c}" from 0
    // the depth runs 1, 2, 1, 0 and the result is 6. A group that never closes gives -1.
    int depth = 0;
    for (qsizetype at = start; at < rtf.size(); ++at) {
        const char c = rtf.at(at);
        if (c == '\\') {
            ++at; // an escaped brace or backslash is text
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return at;
        }
    }
    return -1;
}

// Where the group "{\<word>" (the word itself, not a longer one) opens, or -1.
qsizetype groupStart(const QByteArray &rtf, QByteArrayView word)
{
    const QByteArray opening = "{\\" + word.toByteArray();
    // A letter after the match means a longer control word: looking for "header" passes over
    // "{\headerl" and goes on to "{\header\pard". The cast to uchar is needed because isalpha is
    // undefined for negative values, which bytes above 127 can be.
    for (qsizetype at = rtf.indexOf(opening); at >= 0; at = rtf.indexOf(opening, at + 1)) {
        const qsizetype after = at + opening.size();
        if (after >= rtf.size() || !std::isalpha(uchar(rtf.at(after))))
            return at;
    }
    return -1;
}

// The whole group with both braces, ready to be put into another RTF text; empty when it is
// missing or not closed.
QByteArray group(const QByteArray &rtf, QByteArrayView word)
{
    const qsizetype start = groupStart(rtf, word);
    const qsizetype end = start < 0 ? -1 : groupEnd(rtf, start);
    return end < 0 ? QByteArray() : rtf.mid(start, end - start + 1);
}

} // namespace

TemplateParts SplitPageHeader(const QByteArray &rtf)
{
    // Starts with the whole text as the body, so a template with no complete header group comes
    // back unchanged.
    TemplateParts parts { rtf, {} };
    const qsizetype start = groupStart(rtf, "header");
    const qsizetype end = start < 0 ? -1 : groupEnd(rtf, start);
    if (end < 0)
        return parts;
    // 8 is the length of "{\header", and the closing brace is left out too. For "{\header Hi}" at
    // 0 the end is 11, and the 3 characters from 8 are " Hi".
    const QByteArray inner = rtf.mid(start + 8, end - start - 8);
    parts.body = rtf.left(start) + rtf.mid(end + 1);
    // The header's text refers to fonts and colours by their number in the template's tables, so
    // it needs copies of both to look the same on its own.
    parts.header = "{\\rtf1\\ansi\\ansicpg1252\\deff0" + group(rtf, "fonttbl")
        + group(rtf, "colortbl") + inner + '}';
    return parts;
}

void AddNoteFields(
    MergeFields::List &fields, const QList<QDateTime> &noteDates, const QString &provider)
{
    QString visit;
    // The dates may come in any order. Days are compared without the time, so two notes of one day
    // print a single date. Without dates the field is still added, with an empty value, to keep
    // names and values in step.
    if (!noteDates.isEmpty()) {
        const auto [first, last] = std::minmax_element(noteDates.begin(), noteDates.end());
        const QString format = u"MM/dd/yyyy"_s;
        visit = first->date() == last->date()
            ? first->date().toString(format)
            : first->date().toString(format) + u" to "_s + last->date().toString(format);
    }
    fields.names += { u"Visit Date"_s, u"Provider"_s };
    fields.values += { visit, provider };
}

bool MergeIntoTemplate(QTextDocument &document, const QString &templateFile,
    const QByteArray &collected, const MergeFields::List &fields, QTextDocument *pageHeader)
{
    document.clear();
    if (pageHeader)
        pageHeader->clear();
    QFile file(templateFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const TemplateParts parts = SplitPageHeader(file.readAll());
    // readAll() returns what it got even when reading fails, so the error is checked here, before
    // anything goes into the document.
    if (file.error() != QFileDevice::NoError)
        return false;
    if (pageHeader && !parts.header.isEmpty()) {
        RtfReader::read(parts.header, pageHeader);
        MergeFields::Fill(*pageHeader, fields.names, fields.values);
        TrimTrailingSpace(*pageHeader);
    }
    const QByteArray &content = parts.body;
    RtfReader::read(content, &document);
    // A new cursor stands at the start, which puts the notes before the template's text. They go
    // in before Fill, so that it works on the notes as well as on the template.
    if (!collected.isEmpty()) {
        QTextCursor start(&document);
        RtfReader::insert(collected, start);
    }
    MergeFields::Fill(document, fields.names, fields.values);
    TrimTrailingSpace(document);
    return true;
}

} // namespace NotePrinting
