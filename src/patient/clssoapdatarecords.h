// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QComboBox;
namespace Db {
class Database;
}

// The dated records of one visit record type of a patient, for a window that
// keeps several of them: the record picker (a combo box) lists a new-record
// entry followed by every stored record of the chart and type, newest first,
// and the two small buttons step backwards and forwards. A window makes one
// when it loads:
//
//     m_records.Combo = ui->cRecords;  m_records.LessCmd = ui->cLess; ...
//     m_records.sChart = chart(); m_records.sType = u"PROG"_s;
//     m_records.ReadData(); m_records.NewRecord();
//
// and shows the record the picker selects (its currentIndexChanged) by
// reading Data. Saving sets Data; a new record then becomes a new row. For
// the type "ASMT" every write is copied to the handheld's mirror row.
class clsSOAPDataRecords
{
public:
    clsSOAPDataRecords();
    ~clsSOAPDataRecords();
    clsSOAPDataRecords(const clsSOAPDataRecords &) = delete;
    clsSOAPDataRecords &operator=(const clsSOAPDataRecords &) = delete;

    QPointer<QComboBox> Combo; // the record picker
    QPointer<QAbstractButton> LessCmd; // the previous entry
    QPointer<QAbstractButton> GreaterCmd; // the next entry
    QString sChart;
    QString sType;
    QString sCaption; // what the records are called in the read-failure message
    QString sNewRecordCaption = QStringLiteral("New Record");
    bool bEmptyNewRecord = false; // a new record starts empty, not as the newest record
    // The database of the rows; nullptr (the default) means gPublicDB.
    Db::Database *database = nullptr; // not owned
    // The signed-in user written into EnteredBy; empty means the patient session's user.
    QString userName;

    // Reads the chart's rows of the type and rebuilds the picker; selects
    // nothing. A failure is told to the user; the picker stays as far as it
    // was built.
    void ReadData();
    // The record of the selected entry (the new record for none), remembered
    // as the current record.
    QString Data();
    // Writes the current record (a new row when it is the new record), then
    // forgets it. The picker is not rebuilt. Errors reach the caller, apart
    // from those of the mirror copy.
    void setData(const QString &data);
    void PreviousRecord();
    void NextRecord();
    void NewRecord();
    // Deletes the current record's row, rebuilds the picker and selects a
    // neighbour. With the new record current nothing is deleted.
    void DeleteRecord();
    // The created text of the record last read: "mm-dd-yyyy hh:nn:ss" for a
    // stored row, "12/31/9999 11:59:59" for a new record taken from a stored one.
    QString Created() const { return m_createdText; }
    // The next new record starts as a copy of the current one.
    void Repeat();

    // The row count when ReadData last ran.
    int count() const { return int(m_bookmarks.size()) - 1; }

private:
    Db::Database &db() const;
    void setButtons();
    void select(int index);
    void copyToMirror(const QString &data);

    Db::Recordset m_rsData;
    QList<Db::Bookmark> m_bookmarks; // entry 0 is the new record
    Db::Bookmark m_current; // invalid: the new record
    Db::Bookmark m_repeat;
    QString m_createdText;
    QDateTime m_created; // the current row's Created, kept as a value
};
