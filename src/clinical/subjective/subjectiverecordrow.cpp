// SPDX-License-Identifier: GPL-2.0-or-later
#include "subjectiverecordrow.h"

#include "subjectiverecord.h"

#include "core/datasession.h"
#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/error/objectnotset.h"

using namespace Qt::StringLiterals;

// Loads a chart's newest "PC" record into a list of complaint findings and writes such a list
// back, through the session's shared SOAP recordset. read() splits the stored text, drops repeated
// codes and turns one-visit statuses into "CU"; write() turns each "CU" still there into "UC" and
// joins the texts again. The first write adds a row and keeps its bookmark, and later writes edit
// that row until resetBookmark() is called. Both throw ObjectNotSetError under the source name
// when there is no session or its recordset is closed.
SubjectiveRecordRow::SubjectiveRecordRow(QString source)
    : m_source(std::move(source))
{ }

bool SubjectiveRecordRow::read(const QString &chart)
{
    DataSession *session = DataSession::current();
    if (!session || !session->gSOAPDataRS.isOpen())
        throw ObjectNotSetError(m_source);
    Db::Recordset &rows = session->gSOAPDataRS;
    // Cleared before the seek, so that a chart without a record does not show the findings or the
    // carried flag of the chart read before.
    m_findings.clear();
    m_carried = false;
    m_found = SoapData::SeekNewest(rows, chart, SubjectiveRecord::Type);
    m_version = m_found ? SoapData::RecordVersion(rows) : QVariant();
    if (!m_found)
        return false;
    m_created = rows.value(u"Created"_s).toDateTime();
    const QVariant stored = rows.value(u"Data"_s);
    QStringList codes;
    const QStringList findings = SubjectiveRecord::split(Db::textOf(stored));
    for (const QString &text : findings) {
        clsComplaintFinding finding;
        finding.setData(text);
        // A record holds each complaint once: a repeated code is left out,
        // and the complaints after it are read.
        if (codes.contains(finding.code(), Qt::CaseInsensitive))
            continue;
        codes.append(finding.code());
        if (SubjectiveRecord::holdsForOneVisit(finding.Status())) {
            finding.setStatus(SubjectiveRecord::CarriedStatus);
            m_carried = true;
        }
        m_findings.append(finding);
    }
    return true;
}

bool SubjectiveRecordRow::write(const QString &chart,
    const QList<std::shared_ptr<clsComplaintFinding>> &findings, const QString &user)
{
    QStringList texts;
    bool statusesUnchanged = false;
    for (const std::shared_ptr<clsComplaintFinding> &finding : findings) {
        // Done before Data() is taken, so that the joined text comes from the changed finding. The
        // finding is shared with the caller, who sees "UC" as well.
        if (SubjectiveRecord::mustBeSetAgain(finding->Status())) {
            finding->setStatus(SubjectiveRecord::UnchangedStatus);
            statusesUnchanged = true;
        }
        texts.append(finding->Data());
    }
    const QString record = SubjectiveRecord::join(texts);

    DataSession *session = DataSession::current();
    if (!session || !session->gSOAPDataRS.isOpen() || !session->gPublicDB)
        throw ObjectNotSetError(m_source);
    Db::Recordset &rows = session->gSOAPDataRS;
    if (!m_bookmark) {
        rows.addNew();
        // Taken only when a row is added; a later save of the same row writes the kept time again.
        m_created = Clock::nowToTheSecond();
    } else {
        rows.setBookmark(*m_bookmark);
        rows.edit();
    }
    rows.setValue(u"Chart"_s, chart);
    rows.setValue(u"Created"_s, m_created);
    rows.setValue(u"Type"_s, QString(SubjectiveRecord::Type));
    rows.setValue(u"Data"_s, record);
    SoapData::SetWriteStamp(rows, user);
    rows.update();
    const Db::Bookmark written = rows.lastModified();

    SoapData::WriteMirror(
        *session->gPublicDB, chart, SubjectiveRecord::Type, record, SoapData::MirrorChange::Queue);

    // found() stays as read: until the window reads the chart again, a
    // complaint added to a chart that had no record is an initial visit's.
    m_bookmark = written;
    // Copies, so that later edits through the caller's pointers do not reach what findings()
    // returns.
    m_findings.clear();
    for (const std::shared_ptr<clsComplaintFinding> &finding : findings)
        m_findings.append(*finding);
    m_carried = false;
    return statusesUnchanged;
}
