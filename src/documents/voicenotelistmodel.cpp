// SPDX-License-Identifier: GPL-2.0-or-later
#include "voicenotelistmodel.h"

#include "platform/db/recordset.h"
#include "platform/vb/format.h"

using namespace Qt::StringLiterals;

namespace {

// Fills the list of voice notes from a recordset and turns the stored values into cell text.
// read() puts the values of each row in the order of the Column enum, with the note's key beside
// them; cellText(), handed to the base class, picks the text by that same column number. The two
// must therefore agree with the enum and with the headings given in the constructor.
std::optional<QDateTime> dateOf(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<QDateTime>(value.toDateTime());
}

QString cellText(const QVariantList &values, int column)
{
    switch (column) {
    case VoiceNoteListModel::ColPatient:
    case VoiceNoteListModel::ColTitle:
        return values.at(column).toString();
    case VoiceNoteListModel::ColDate:
    case VoiceNoteListModel::ColRevised:
        return VoiceNoteListModel::dateText(dateOf(values.at(column)));
    case VoiceNoteListModel::ColTranscribe:
        return values.at(column).toBool() ? u"Yes"_s : u"No"_s;
    default:
        return QString();
    }
}

} // namespace

VoiceNoteListModel::VoiceNoteListModel(QObject *parent)
    : ListRowsModel(
        { u"Patient"_s, u"Title"_s, u"Date/Time"_s, u"Transcribe"_s, u"Revised Date"_s }, cellText,
        parent)
{ }

QString VoiceNoteListModel::dateText(const std::optional<QDateTime> &date)
{
    return date ? Vb::format(*date, u"General Date"_s) : u"N/A"_s;
}

void VoiceNoteListModel::read(Db::Recordset &rows)
{
    // The columns are found once: the list can hold thousands of notes.
    const int patient = rows.fieldPosition(u"Patient"_s);
    const int title = rows.fieldPosition(u"title"_s);
    const int noteDate = rows.fieldPosition(u"NoteDate"_s);
    const int transcribe = rows.fieldPosition(u"Transcribe"_s);
    const int revised = rows.fieldPosition(u"RevisedDate"_s);
    const int key = rows.fieldPosition(u"RecordID"_s);
    const auto date = [&rows](int position) {
        const QVariant value = rows.value(position);
        // A null date stays an empty value, which dateOf() turns into no date and dateText() into
        // "N/A".
        return value.isNull() ? QVariant() : QVariant(value.toDateTime());
    };
    QList<Row> read;
    for (; !rows.eof(); rows.moveNext()) {
        // In the order of the columns.
        read.append({ { rows.value(patient).toString(), rows.value(title).toString(),
                          date(noteDate), rows.value(transcribe).toInt() != 0, date(revised) },
            rows.value(key).toLongLong() });
    }
    // The list is replaced in one step after the last row is read, so an error while reading
    // leaves the earlier rows in place.
    setRows(std::move(read));
}

void VoiceNoteListModel::clear()
{
    setRows({});
}

QVariant VoiceNoteListModel::data(const QModelIndex &index, int role) const
{
    // Pictures are answered here for each column, with an empty value where there is none; the
    // other roles go to the base class.
    if (role == Qt::DecorationRole) {
        return index.isValid() && index.column() == ColPatient && !m_icon.isNull()
            ? QVariant(m_icon)
            : QVariant();
    }
    return ListRowsModel::data(index, role);
}
