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

void RomExamRecords::open()
{
    m_ExamRS = SoapData::GetSoapData(DataSession::publicDatabase(m_source), m_chart, RomType);
}

void RomExamRecords::ReadData()
{
    m_ExamBookmark = Db::Bookmark();
    requery();
}

void RomExamRecords::requery()
{
    if (m_ExamRS.isOpen())
        m_ExamRS.requery();
    else
        open();
}

QList<RomExamRecords::Listed> RomExamRecords::listed()
{
    QList<Listed> exams;
    if (!m_ExamRS.isOpen() || (m_ExamRS.eof() && m_ExamRS.bof()))
        return exams;
    // The keys, dates and authors only: an exam is read when it is shown.
    Db::Recordset rows = SoapData::ListSoapData(DataSession::publicDatabase(m_source), m_chart,
        RomType, SoapData::ListedColumns::KeyDateAndAuthor);
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant created = rows.value(1);
        // A Null EnteredBy reads as an invalid value, whose text is empty.
        exams.append({ created.isNull() ? QString() : Vb::cStr(created), rows.value(2).toString(),
            Db::Bookmark({ rows.value(0) }) });
    }
    return exams;
}

std::optional<RomExamRecords::Stored> RomExamRecords::readExam()
{
    m_shownVersion = QVariant();
    if (!m_ExamRS.isOpen() || (m_ExamRS.eof() && m_ExamRS.bof()))
        return std::nullopt;
    Stored exam;
    if (isNewExam()) {
        m_ExamRS.moveFirst();
    } else {
        m_ExamRS.setBookmark(m_ExamBookmark);
        exam.created = Vb::cStr(m_ExamRS.value(u"Created"_s));
        m_shownVersion = SoapData::RecordVersion(m_ExamRS);
    }
    m_ExamCreated = m_ExamRS.value(u"Created"_s).toDateTime();
    exam.data = m_ExamRS.value(u"Data"_s).toString();
    return exam;
}

QVariant RomExamRecords::storedVersion()
{
    return SoapData::StoredVersion(DataSession::publicDatabase(m_source), m_ExamBookmark);
}

void RomExamRecords::write(const QString &examData, const QString &enteredBy)
{
    if (!m_ExamRS.isOpen())
        open();
    const bool isNew = isNewExam();
    QDateTime created = m_ExamCreated;
    try {
        if (isNew) {
            created = Clock::nowToTheSecond();
            m_ExamRS.addNew();
            m_ExamRS.setValue(u"Chart"_s, m_chart);
            m_ExamRS.setValue(u"Created"_s, created);
        } else {
            m_ExamRS.setBookmark(m_ExamBookmark);
            m_ExamRS.edit();
        }
        m_ExamRS.setValue(u"Type"_s, RomType);
        m_ExamRS.setValue(u"Data"_s, examData);
        SoapData::SetWriteStamp(m_ExamRS, enteredBy);
        m_ExamRS.update();
    } catch (...) {
        // The row was not written. A refused update has already left the
        // add or edit; any earlier failure is left here, so that the next
        // save starts afresh. The error itself goes on to the save's report.
        if (m_ExamRS.editMode() != Db::EditMode::None)
            m_ExamRS.cancelUpdate();
        throw;
    }
    // Kept only once the row is written, so that a failed save of a new
    // exam adds a row again next time.
    m_ExamBookmark = m_ExamRS.lastModified();
    m_ExamCreated = created;
}

QString RomExamRecords::createdText(const Db::Bookmark &exam)
{
    m_ExamRS.setBookmark(exam);
    return Vb::cStr(m_ExamRS.value(u"Created"_s));
}

void RomExamRecords::remove(const Db::Bookmark &exam)
{
    m_ExamRS.setBookmark(exam);
    m_ExamRS.remove();
}
