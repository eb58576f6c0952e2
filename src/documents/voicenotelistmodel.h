// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QIcon>
#include <QList>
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
class VoiceNoteListModel : public QAbstractTableModel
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
    qint64 key(int row) const { return m_rows.at(row).key; }
    int rowOf(qint64 key) const;

    // A date as the list and the window's details show it: "N/A" for none.
    static QString dateText(const std::optional<QDateTime> &date);

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString patient;
        QString title;
        std::optional<QDateTime> noteDate;
        std::optional<QDateTime> revised;
        qint64 key = 0;
        bool transcribe = false;
    };

    QString text(const Row &row, int column) const;

    QList<Row> m_rows;
    QIcon m_icon;
};
