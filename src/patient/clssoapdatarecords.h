// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordlistsource.h"
#include "platform/db/recordset.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Db {
class Database;
}

// The dated records of one visit record type of a patient, for a window that
// keeps several of them: the source of the window's record picker
// (RecordListPicker), which lists a new-record entry followed by the stored
// records of the chart and type, newest first, read a page at a time. A
// window sets it up once and opens the picker when it loads:
//
//     m_records.setChart(chart());
//     m_picker->setSource(&m_records);  // in the constructor
//     m_picker->open();
//
// and shows the record the picker names (its entryPicked) by reading Data.
// Saving sets Data and writes it with writeData(); a new record then becomes
// a new row. For the type "ASMT" every write is copied to the handheld's
// mirror row.
class clsSOAPDataRecords : public RecordListSource
{
public:
    explicit clsSOAPDataRecords(QString chart = QString(), QString type = QString());
    ~clsSOAPDataRecords() override;

    QString chart() const { return m_chart; }
    void setChart(const QString &chart) { m_chart = chart; }
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }

    QString sCaption; // what the records are called in the read-failure message
    QString sNewRecordCaption = QStringLiteral("New Record");
    bool bEmptyNewRecord = false; // a new record starts empty, not as the newest record
    // The database of the rows; nullptr (the default) means gPublicDB.
    Db::Database *database = nullptr; // not owned
    // The signed-in user written into EnteredBy; empty means the patient session's user.
    QString userName;

    // Reads the chart's rows of the type again (the picker's first page) and
    // rebuilds the picker; selects nothing. A failure is told to the user;
    // the picker stays as far as it was built.
    void ReadData();
    // The record of the entry the picker shows (the new record for none),
    // remembered as the current record.
    QString Data();
    // What is stored now in the place of the record Data() read last, for a
    // save that merges what another workstation saved since (TaggedMerge): a
    // stored record's data string (none when it was deleted); for a new
    // record that starts as a copy of the newest, the newest's now ("" when
    // there is none), unless the record copied was deleted; for any other
    // new record what Data() gave.
    std::optional<QString> storedNow();
    // The data string the next writeData() stores.
    void setData(const QString &data) { m_data = data; }
    // Writes the data string set last as the current record (a new row when
    // it is the new record), then forgets the current record; answers the
    // written row. The picker is not rebuilt. Errors reach the caller, apart
    // from those of the mirror copy.
    Db::Bookmark writeData();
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

    // The picker's source.
    QString newRecordCaption() const override { return sNewRecordCaption; }
    std::optional<QList<RecordListEntry>> readEntries(
        const RecordListEntry *after, int limit) override;
    QString entryCaption(const RecordListEntry &entry) const override;
    qsizetype entryCaptionSize(const RecordListEntry &entry) const override;
    void deleteEntry(const Db::Bookmark &key) override;
    void cloneEntry(const Db::Bookmark &key) override { m_repeat = key; }
    void entryWritten(const Db::Bookmark &key) override;
    QVariant storedVersion(const Db::Bookmark &key) override;

private:
    Db::Database &db() const;
    // The record of the current entry, as Data() gives it.
    QString readShown();
    // Takes the row's Created as the current record's.
    void readCreated(const Db::Recordset &row);
    void copyToMirror(const QString &data);

    QString m_chart;
    QString m_type;
    QString m_data; // what writeData() stores
    Db::Bookmark m_current; // invalid: the new record
    Db::Bookmark m_repeat;
    Db::Bookmark m_newest; // the list's first record: a new record starts as its copy
    QString m_createdText;
    QDateTime m_created; // the current row's Created, kept as a value
    // Where the new record Data() read last came from.
    enum class NewFrom { Nothing, Newest };
    NewFrom m_newFrom = NewFrom::Nothing;
    Db::Bookmark m_copied; // the newest record it was copied from
    QString m_shownData; // what Data() gave last
};
