// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/listrowsmodel.h"

#include <QDateTime>
#include <QIcon>
#include <QString>

#include <optional>

namespace Db {
class Recordset;
}

// The voice notes of the dictation window's list: patient, title, date,
// Transcribe and revised date of each note as read, with its key. The list
// can hold tens of thousands of notes: the rows are kept as read, and a
// date is written out only when the view shows its cell. Every row shows
// the one note picture beside its patient.
class VoiceNoteListModel : public ListRowsModel
{
public:
    enum Column { ColPatient, ColTitle, ColDate, ColTranscribe, ColRevised, ColumnCount };

    explicit VoiceNoteListModel(QObject *parent = nullptr);

    void setIcon(const QIcon &icon) { m_icon = icon; }
    // The rows of a set with the columns Patient, title, NoteDate,
    // Transcribe, RevisedDate and RecordID, from its current row to its end.
    void read(Db::Recordset &rows);
    void clear();
    // The note's key (Qt::UserRole of any of its cells), and the row of a key
    // (-1 when it is not listed).
    qint64 key(int row) const { return ListRowsModel::key(row).toLongLong(); }
    int rowOf(qint64 key) const { return ListRowsModel::rowOf(key); }

    // A date as the list and the window's details show it: "N/A" for none.
    static QString dateText(const std::optional<QDateTime> &date);

    // QAbstractItemModel
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QIcon m_icon;
};
