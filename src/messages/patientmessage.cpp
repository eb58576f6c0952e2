// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientmessage.h"

#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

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
    message.recordId = row.value(u"RecordID"_s);
    message.chart = row.value(u"Chart"_s);
    message.enteredDate = row.value(u"EnteredDate"_s);
    message.enteredBy = row.value(u"EnteredBy"_s);
    message.description = row.value(u"Description"_s);
    message.note = row.value(u"Note"_s);
    message.status = row.value(u"Status"_s);
    message.autoPurge = row.value(u"AutoPurge"_s);
    message.dueDate = row.value(u"DueDate"_s);
    message.completedBy = row.value(u"CompletedBy"_s);
    message.completedDate = row.value(u"CompletedDate"_s);
    message.sg = row.value(u"SG"_s);
    message.replicationModified = row.value(u"ReplicationModified"_s);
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
