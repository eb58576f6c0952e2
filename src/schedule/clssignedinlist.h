// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

class QMenu;
class QWidget;
namespace Db {
class Database;
class Recordset;
} // namespace Db

// The signed-in patients as a list in memory, indexed from 0 in the order
// the saved query gives them, and the menu of those of them who are open.
class clsSignedInList
{
public:
    QPointer<QWidget> BuddyControl; // kept for the caller; not used here

    int count() const { return int(m_records.size()); }
    QString Chart(int index) const { return m_records.at(index).chart; }
    QDateTime CheckIn(int index) const { return m_records.at(index).checkIn; }
    QString Name(int index) const { return m_records.at(index).name; }
    QDateTime Scheduled(int index) const { return m_records.at(index).scheduled; }
    QString Sex(int index) const { return m_records.at(index).sex; }

    // Reads "qryFDSignedIn" into `rs` and copies its rows.
    void Refresh(Db::Database &db, Db::Recordset &rs);
    // Refills the menu: one item per listed patient who is open ("name
    // chart"), or the one disabled item "No Unopened Signed In Patients".
    void ListSignedIn(QMenu *menu) const;
    void SignIn() { }
    void SignOut() { }

private:
    struct Record
    {
        qint32 recordId = 0;
        QDateTime checkIn;
        qint32 aptId = 0;
        QDateTime scheduled;
        QString chart;
        QString name;
        QString sex;
    };
    QList<Record> m_records;
};
