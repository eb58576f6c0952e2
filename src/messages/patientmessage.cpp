// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientmessage.h"

#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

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

} // namespace

PatientMessage PatientMessage::read(const Db::Recordset &row)
{
    PatientMessage message;
    message.recordId = row.value(QStringLiteral("RecordID"));
    message.chart = row.value(QStringLiteral("Chart"));
    message.enteredDate = row.value(QStringLiteral("EnteredDate"));
    message.enteredBy = row.value(QStringLiteral("EnteredBy"));
    message.description = row.value(QStringLiteral("Description"));
    message.note = row.value(QStringLiteral("Note"));
    message.status = row.value(QStringLiteral("Status"));
    message.autoPurge = row.value(QStringLiteral("AutoPurge"));
    message.dueDate = row.value(QStringLiteral("DueDate"));
    message.completedBy = row.value(QStringLiteral("CompletedBy"));
    message.completedDate = row.value(QStringLiteral("CompletedDate"));
    message.sg = row.value(QStringLiteral("SG"));
    message.replicationModified = row.value(QStringLiteral("ReplicationModified"));
    return message;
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
    return sameValue(recordId, other.recordId) && sameValue(chart, other.chart)
        && sameValue(enteredDate, other.enteredDate) && sameValue(enteredBy, other.enteredBy)
        && sameValue(description, other.description) && sameValue(note, other.note)
        && sameValue(status, other.status) && sameValue(autoPurge, other.autoPurge)
        && sameValue(dueDate, other.dueDate) && sameValue(completedBy, other.completedBy)
        && sameValue(completedDate, other.completedDate) && sameValue(sg, other.sg)
        && sameValue(replicationModified, other.replicationModified);
}
