// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The scheduled appointments of the look-ahead window as a list in memory,
// indexed from 0 in the order the saved query gives them.
class clsScheduledList
{
public:
    bool PreviousDays = true;
    qint16 LookAheadMin = 15;

    int count() const { return int(m_records.size()); }
    QString Chart(int index) const { return m_records.at(index).chart; }
    QDateTime Apt(int index) const { return m_records.at(index).apt; }
    QString Name(int index) const { return m_records.at(index).name; }
    QString Sex(int index) const { return m_records.at(index).sex; }
    QDateTime Alert(int index) const { return m_records.at(index).alert; }
    qint32 RecordID(int index) const { return m_records.at(index).recordId; }

    // Reads "qryFDScheduled" from 1 January 1900 (previous days) or today,
    // through now plus the look-ahead, into `rs` and copies its rows; a Null
    // alert becomes 1 January 1900.
    void Refresh(Db::Database &db, Db::Recordset &rs);
    void SignIn() { }

private:
    struct Record
    {
        qint32 recordId = 0;
        QDateTime apt;
        QDateTime alert;
        QString chart;
        QString name;
        QString sex;
    };
    QList<Record> m_records;
};
