// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

namespace Db {
class Recordset;
}

// One row of tblPatientMessage as the program read it. Null columns stay
// Null here (an invalid QVariant); the accessors give the values the
// windows show for them (empty text, Open, not ticked).
struct PatientMessage
{
    enum Status : qint16 { Open = 0, Complete = 1, Hold = 2 };

    QVariant recordId;
    QVariant chart;
    QVariant enteredDate;
    QVariant enteredBy;
    QVariant description;
    QVariant note;
    QVariant status;
    QVariant autoPurge;
    QVariant dueDate;
    QVariant completedBy;
    QVariant completedDate;
    QVariant sg;
    QVariant replicationModified;

    // Where a recordset's rows hold the columns, found once for a walk over
    // many rows.
    class Columns
    {
    public:
        explicit Columns(const Db::Recordset &rows);

    private:
        friend struct PatientMessage;
        int m_positions[13];
    };

    // The recordset's current row; every field of the row is read again.
    static PatientMessage read(const Db::Recordset &row);
    static PatientMessage read(const Db::Recordset &row, const Columns &columns);
    // The stored columns by name, as read.
    QHash<QString, QVariant> columns() const;

    QString descriptionText() const;
    QString noteText() const;
    // The stored status as a whole number; Null is Open.
    qint16 statusCode() const;
    // "Delete when complete" and "Available in SG"; Null is False.
    bool deleteWhenComplete() const;
    bool availableInSG() const;
};
// Its values move as bytes: a list of thousands grows without moving them
// one by one.
Q_DECLARE_TYPEINFO(PatientMessage, Q_RELOCATABLE_TYPE);
