// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssoapdatarecords.h"

#include "core/datasession.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "patient/recordlistpicker.h"
#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/format.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The caption of a record stored without a date.
const QString EmptyStampCaption = u"<Empty Date Stamp>"_s;

// The created text of a new record taken from a stored one.
const QString EndOfTimeText = u"12/31/9999 11:59:59"_s;

QString dataOf(const Db::Recordset &row)
{
    return Db::textOf(row, u"Data"_s);
}

QDateTime toTheSecond(const QDateTime &when)
{
    return QDateTime(
        when.date(), QTime(when.time().hour(), when.time().minute(), when.time().second()));
}

} // namespace

clsSOAPDataRecords::clsSOAPDataRecords(QString chart, QString type)
    : m_chart(std::move(chart))
    , m_type(std::move(type))
{ }

clsSOAPDataRecords::~clsSOAPDataRecords() = default;

Db::Database &clsSOAPDataRecords::db() const
{
    if (database)
        return *database;
    return DataSession::publicDatabase(u"clsSOAPDataRecords"_s);
}

void clsSOAPDataRecords::ReadData()
{
    if (RecordListPicker *list = picker())
        list->reload();
    else
        readEntries(nullptr, 1);
}

std::optional<QList<RecordListEntry>> clsSOAPDataRecords::readEntries(
    const RecordListEntry *after, int limit)
{
    std::optional<QList<RecordListEntry>> entries;
    try {
        if (!after) {
            m_current = Db::Bookmark();
            m_newest = Db::Bookmark();
        }
        // The list needs each record's key and date only (it shows no
        // author): the records themselves are read when one is shown.
        // Their captions are made as the list shows them (entryCaption).
        entries = SoapData::ListSoapDataPage(
            db(), m_chart, m_type, after, limit, SoapData::ListedAuthor::Skip);
        if (!after && !entries->isEmpty())
            m_newest = entries->constFirst().key;
    } catch (const SpinologError &error) {
        MsgBox(u"Unable to read records for "_s + sCaption + u".\r\n\r\n"_s
                + u"Operation returned:  "_s + QString::number(error.number()) + u" - "_s
                + error.description(),
            MsgBoxStyle::Exclamation);
    }
    return entries;
}

QString clsSOAPDataRecords::entryCaption(const RecordListEntry &entry) const
{
    return entry.order.isNull() ? EmptyStampCaption : SoapData::ListedCreated(entry.order);
}

qsizetype clsSOAPDataRecords::entryCaptionSize(const RecordListEntry &entry) const
{
    return entry.order.isNull() ? EmptyStampCaption.size()
                                : SoapData::ListedCreatedSize(entry.order);
}

void clsSOAPDataRecords::readCreated(const Db::Recordset &row)
{
    const QVariant created = row.value(u"Created"_s);
    m_created = created.isNull() ? QDateTime() : created.toDateTime();
    m_createdText = created.isNull() ? QString() : Vb::format(m_created, u"mm-dd-yyyy hh:nn:ss"_s);
}

QString clsSOAPDataRecords::Data()
{
    m_current = picker() ? picker()->shownKey() : Db::Bookmark();
    m_newFrom = NewFrom::Nothing;
    m_copied = Db::Bookmark();
    m_shownData = readShown();
    return m_shownData;
}

QString clsSOAPDataRecords::readShown()
{
    // The version of the record read, which its save compares; a new
    // record has none.
    if (picker())
        picker()->rememberShownVersion(QVariant());
    if (m_current.isValid()) {
        const Db::Recordset row = SoapData::StoredRow(db(), m_current);
        readCreated(row);
        if (picker())
            picker()->rememberShownVersion(SoapData::RecordVersion(row));
        return dataOf(row);
    }
    if (m_repeat.isValid()) {
        const Db::Bookmark copied = std::exchange(m_repeat, Db::Bookmark());
        const Db::Recordset row = SoapData::StoredRow(db(), copied);
        m_createdText = EndOfTimeText;
        return dataOf(row);
    }
    if (bEmptyNewRecord)
        return QString();
    // A new record starts as the newest stored one, the list's first.
    m_newFrom = NewFrom::Newest;
    if (!m_newest.isValid())
        return QString();
    const Db::Recordset row = SoapData::StoredRow(db(), m_newest);
    m_copied = m_newest;
    m_createdText = EndOfTimeText;
    return dataOf(row);
}

std::optional<QString> clsSOAPDataRecords::storedNow()
{
    if (m_current.isValid()) {
        const QVariant version = SoapData::StoredVersion(db(), m_current);
        if (version.isNull())
            return std::nullopt;
        return version.toList().value(1).toString();
    }
    if (m_newFrom == NewFrom::Newest) {
        // The record copied was deleted: the new record is a notice of its
        // own, with nothing to take from the one now newest.
        if (m_copied.isValid() && SoapData::StoredVersion(db(), m_copied).isNull())
            return m_shownData;
        const Db::Recordset newest = SoapData::GetSoapData(db(), m_chart, m_type);
        return newest.hasCurrent() ? dataOf(newest) : QString();
    }
    return m_shownData;
}

Db::Bookmark clsSOAPDataRecords::writeData()
{
    // The row written alone, or none for a new one.
    Db::Recordset stored = SoapData::RowForWrite(db(), m_current);
    QDateTime created;
    if (!m_current.isValid()) {
        created = toTheSecond(Clock::now());
        m_createdText = Vb::format(created, u"General Date"_s);
        stored.addNew();
    } else {
        created = m_created;
        stored.edit();
    }
    stored.setValue(u"Chart"_s, m_chart);
    if (created.isValid())
        stored.setValue(u"Created"_s, created);
    stored.setValue(u"Type"_s, m_type);
    stored.setValue(u"Data"_s, m_data);
    const QString user = userName.isEmpty() ? PatientSession::currentUserId() : userName;
    SoapData::SetWriteStamp(stored, user);
    stored.update();
    const Db::Bookmark written = stored.lastModified();
    m_current = Db::Bookmark();
    if (m_type == QLatin1String("ASMT"))
        copyToMirror(m_data);
    return written;
}

QVariant clsSOAPDataRecords::storedVersion(const Db::Bookmark &key)
{
    return SoapData::StoredVersion(db(), key);
}

void clsSOAPDataRecords::entryWritten(const Db::Bookmark &key)
{
    // The written row is the current record again: the next write rewrites it.
    m_current = key;
    readCreated(SoapData::StoredRow(db(), key));
}

void clsSOAPDataRecords::copyToMirror(const QString &data)
{
    // The visit record is written already; the handheld's copy is extra and
    // must not turn the save into a failure.
    ignoringErrors([&] {
        SoapData::WriteMirror(db(), m_chart, m_type, data, SoapData::MirrorChange::NoQueue);
    });
}

void clsSOAPDataRecords::PreviousRecord()
{
    if (RecordListPicker *list = picker())
        list->previous();
}

void clsSOAPDataRecords::NextRecord()
{
    if (RecordListPicker *list = picker())
        list->next();
}

void clsSOAPDataRecords::NewRecord()
{
    if (RecordListPicker *list = picker())
        list->newRecord();
}

void clsSOAPDataRecords::deleteEntry(const Db::Bookmark &key)
{
    const WaitCursor busy;
    SoapData::RowForWrite(db(), key).remove();
}

void clsSOAPDataRecords::DeleteRecord()
{
    if (!m_current.isValid())
        return;
    // The picker shows the current record: it deletes it and shows a neighbour.
    if (RecordListPicker *list = picker(); list && list->shownKey() == m_current) {
        list->deleteRecord();
        return;
    }
    deleteEntry(m_current);
    ReadData();
}

void clsSOAPDataRecords::Repeat()
{
    m_repeat = m_current;
    NewRecord();
}
