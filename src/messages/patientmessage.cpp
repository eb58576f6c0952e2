// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientmessage.h"

#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

bool truth(const QVariant &value)
{
    return !value.isNull() && Vb::cLng(value) != 0;
}

// Every stored column and the field that holds it.
const std::pair<const char *, QVariant PatientMessage::*> Columns[] = {
    { "RecordID", &PatientMessage::recordId },
    { "Chart", &PatientMessage::chart },
    { "EnteredDate", &PatientMessage::enteredDate },
    { "EnteredBy", &PatientMessage::enteredBy },
    { "Description", &PatientMessage::description },
    { "Note", &PatientMessage::note },
    { "Status", &PatientMessage::status },
    { "AutoPurge", &PatientMessage::autoPurge },
    { "DueDate", &PatientMessage::dueDate },
    { "CompletedBy", &PatientMessage::completedBy },
    { "CompletedDate", &PatientMessage::completedDate },
    { "SG", &PatientMessage::sg },
    { "ReplicationModified", &PatientMessage::replicationModified },
};

} // namespace

PatientMessage PatientMessage::read(const Db::Recordset &row)
{
    PatientMessage message;
    for (const auto &[column, member] : Columns)
        message.*member = row.value(QLatin1String(column));
    return message;
}

QHash<QString, QVariant> PatientMessage::columns() const
{
    QHash<QString, QVariant> values;
    for (const auto &[column, member] : Columns)
        values.insert(QLatin1String(column), this->*member);
    return values;
}

QString PatientMessage::descriptionText() const
{
    return description.isNull() ? QString() : description.toString();
}

QString PatientMessage::noteText() const
{
    return note.isNull() ? QString() : note.toString();
}

qint16 PatientMessage::statusCode() const
{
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

bool PatientMessage::operator==(const PatientMessage &other) const
{
    return std::all_of(std::cbegin(Columns), std::cend(Columns),
        [&](const auto &column) { return sameValue(this->*column.second, other.*column.second); });
}
