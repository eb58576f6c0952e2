// SPDX-License-Identifier: GPL-2.0-or-later
#include "voicenotelistmodel.h"

#include "platform/db/recordset.h"
#include "platform/vb/format.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<QDateTime> dateOf(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<QDateTime>(value.toDateTime());
}

} // namespace

VoiceNoteListModel::VoiceNoteListModel(QObject *parent)
    : QAbstractTableModel(parent)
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
    QList<Row> read;
    for (; !rows.eof(); rows.moveNext()) {
        read.append({ rows.value(patient).toString(), rows.value(title).toString(),
            dateOf(rows.value(noteDate)), dateOf(rows.value(revised)), rows.value(key).toLongLong(),
            rows.value(transcribe).toInt() != 0 });
    }
    beginResetModel();
    m_rows.swap(read);
    endResetModel();
}

void VoiceNoteListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int VoiceNoteListModel::rowOf(qint64 key) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).key == key)
            return row;
    }
    return -1;
}

int VoiceNoteListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int VoiceNoteListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString VoiceNoteListModel::text(const Row &row, int column) const
{
    switch (column) {
    case ColPatient:
        return row.patient;
    case ColTitle:
        return row.title;
    case ColDate:
        return dateText(row.noteDate);
    case ColTranscribe:
        return row.transcribe ? u"Yes"_s : u"No"_s;
    case ColRevised:
        return dateText(row.revised);
    default:
        return QString();
    }
}

QVariant VoiceNoteListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(row, index.column());
    case Qt::DecorationRole:
        return index.column() == ColPatient && !m_icon.isNull() ? QVariant(m_icon) : QVariant();
    case Qt::UserRole:
        return row.key;
    default:
        return QVariant();
    }
}

QVariant VoiceNoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList Headers { u"Patient"_s, u"Title"_s, u"Date/Time"_s, u"Transcribe"_s,
        u"Revised Date"_s };
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < Headers.size())
        return Headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
