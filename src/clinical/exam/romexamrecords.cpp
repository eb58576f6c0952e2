// SPDX-License-Identifier: GPL-2.0-or-later
#include "romexamrecords.h"

#include "core/datasession.h"
#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

namespace {

const QString RomType = u"ROM"_s;

} // namespace

RomExamRecords::RomExamRecords(QString source)
    : m_source(std::move(source))
{ }

void RomExamRecords::ReadData()
{
    m_ExamBookmark = Db::Bookmark();
    requery();
}

void RomExamRecords::requery()
{
    m_newest.reset();
}

QList<RecordListEntry> RomExamRecords::listPage(const RecordListEntry *after, int limit)
{
    // The keys, dates and authors only: an exam is read when it is shown.
    QList<RecordListEntry> exams = SoapData::ListSoapDataPage(
        DataSession::publicDatabase(m_source), m_chart, RomType, after, limit);
    for (RecordListEntry &exam : exams)
        exam.caption = SoapData::ListedCreated(exam.order);
    if (!after)
        m_newest = exams.isEmpty() ? Db::Bookmark() : exams.constFirst().key;
    return exams;
}

Db::Bookmark RomExamRecords::newest()
{
    if (!m_newest) {
        const Db::Recordset first
            = SoapData::GetSoapData(DataSession::publicDatabase(m_source), m_chart, RomType);
        m_newest = first.eof() ? Db::Bookmark() : Db::Bookmark({ first.value(u"RecordID"_s) });
    }
    return *m_newest;
}

std::optional<RomExamRecords::Stored> RomExamRecords::readExam()
{
    m_shownVersion = QVariant();
    // A new exam starts from the newest; the exam itself is read by its key.
    const Db::Bookmark key = isNewExam() ? newest() : m_ExamBookmark;
    if (!key.isValid())
        return std::nullopt;
    const Db::Recordset row = SoapData::StoredRow(DataSession::publicDatabase(m_source), key);
    Stored exam;
    if (!isNewExam()) {
        exam.created = Vb::cStr(row.value(u"Created"_s));
        m_shownVersion = SoapData::RecordVersion(row);
    }
    m_ExamCreated = row.value(u"Created"_s).toDateTime();
    exam.data = row.value(u"Data"_s).toString();
    return exam;
}

QVariant RomExamRecords::storedVersion()
{
    return SoapData::StoredVersion(DataSession::publicDatabase(m_source), m_ExamBookmark);
}

void RomExamRecords::write(const QString &examData, const QString &enteredBy)
{
    const bool isNew = isNewExam();
    // The exam written alone, or none for a new one.
    Db::Recordset stored
        = SoapData::RowForWrite(DataSession::publicDatabase(m_source), m_ExamBookmark);
    QDateTime created = m_ExamCreated;
    try {
        if (isNew) {
            created = Clock::nowToTheSecond();
            stored.addNew();
            stored.setValue(u"Chart"_s, m_chart);
            stored.setValue(u"Created"_s, created);
        } else {
            stored.edit();
        }
        stored.setValue(u"Type"_s, RomType);
        stored.setValue(u"Data"_s, examData);
        SoapData::SetWriteStamp(stored, enteredBy);
        stored.update();
    } catch (...) {
        // The row was not written. A refused update has already left the
        // add or edit; any earlier failure is left here, so that the next
        // save starts afresh. The error itself goes on to the save's report.
        if (stored.editMode() != Db::EditMode::None)
            stored.cancelUpdate();
        throw;
    }
    // Kept only once the row is written, so that a failed save of a new
    // exam adds a row again next time.
    m_ExamBookmark = stored.lastModified();
    m_ExamCreated = created;
    if (isNew)
        m_newest.reset();
}

QString RomExamRecords::createdText(const Db::Bookmark &exam)
{
    return Vb::cStr(
        SoapData::StoredRow(DataSession::publicDatabase(m_source), exam).value(u"Created"_s));
}

void RomExamRecords::remove(const Db::Bookmark &exam)
{
    SoapData::RowForWrite(DataSession::publicDatabase(m_source), exam).remove();
    m_newest.reset();
}
