// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientmessage.h"

#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

#include <iterator>

namespace {

// Moves rows of the message table into PatientMessage and back out by column name. One table of
// names and member pointers drives the position lookup, read() and columns(), so the three can't
// drift apart. Nulls pass through unchanged and only the accessors replace them; here a flag
// counts as set for any number but 0, so -1 and 1 are both true.
bool truth(const QVariant &value)
{
    return !value.isNull() && Vb::cLng(value) != 0;
}

} // namespace

namespace {

// The stored columns and the members that keep them, in one order.
struct StoredColumn
{
    const char16_t *name;
    QVariant PatientMessage::*member;
};
// An entry's place here is also its index in Columns::m_positions.
const StoredColumn StoredColumns[] = { { u"RecordID", &PatientMessage::recordId },
    { u"Chart", &PatientMessage::chart }, { u"EnteredDate", &PatientMessage::enteredDate },
    { u"EnteredBy", &PatientMessage::enteredBy }, { u"Description", &PatientMessage::description },
    { u"Note", &PatientMessage::note }, { u"Status", &PatientMessage::status },
    { u"AutoPurge", &PatientMessage::autoPurge }, { u"DueDate", &PatientMessage::dueDate },
    { u"CompletedBy", &PatientMessage::completedBy },
    { u"CompletedDate", &PatientMessage::completedDate }, { u"SG", &PatientMessage::sg },
    { u"ReplicationModified", &PatientMessage::replicationModified } };

} // namespace

PatientMessage::Columns::Columns(const Db::Recordset &rows)
{
    // The array size is written out in the header; a column added here alone would make the loop
    // write past its end.
    static_assert(std::size(StoredColumns) == std::size(decltype(m_positions) {}));
    for (std::size_t i = 0; i < std::size(StoredColumns); ++i)
        m_positions[i] = rows.fieldPosition(QString::fromUtf16(StoredColumns[i].name));
}

PatientMessage PatientMessage::read(const Db::Recordset &row)
{
    // Looks up all the names for each call; a walk over many rows should build Columns once and
    // use the other overload.
    return read(row, Columns(row));
}

PatientMessage PatientMessage::read(const Db::Recordset &row, const Columns &columns)
{
    PatientMessage message;
    for (std::size_t i = 0; i < std::size(StoredColumns); ++i)
        message.*StoredColumns[i].member = row.value(columns.m_positions[i]);
    return message;
}

QHash<QString, QVariant> PatientMessage::columns() const
{
    QHash<QString, QVariant> values;
    for (const StoredColumn &column : StoredColumns)
        values.insert(QString::fromUtf16(column.name), this->*column.member);
    return values;
}

QString PatientMessage::descriptionText() const
{
    return Db::textOf(description);
}

QString PatientMessage::noteText() const
{
    return Db::textOf(note);
}

qint16 PatientMessage::statusCode() const
{
    // A stored number outside the Status values is returned as it is.
    return status.isNull() ? qint16(Open) : Vb::cInt(status);
}

bool PatientMessage::deleteWhenComplete() const
{
    return truth(autoPurge);
}

bool PatientMessage::availableInSG() const
{
    return truth(sg);
}
