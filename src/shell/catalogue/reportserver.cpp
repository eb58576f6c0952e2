// SPDX-License-Identifier: GPL-2.0-or-later
#include "reportserver.h"

#include "platform/clock/clock.h"
#include "platform/error/objectnotset.h"

#include <QDate>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// Gives report servers their common steps: bind() stores the database, startDayReport() settles
// the day and heading, and publish() builds the document and hands it on. bind() has to succeed
// before database() can be used.
ReportServer::~ReportServer() = default;

void ReportServer::bind(Db::Database *publicDatabase, const QString &site)
{
    // Cleared first, so a failed rebinding leaves the server unusable even though the old pointer
    // is still stored.
    m_initialized = false;
    if (!publicDatabase)
        throw ObjectNotSetError(QLatin1String(metaObject()->className()));
    m_public = publicDatabase;
    m_site = site;
    m_initialized = true;
}

Db::Database &ReportServer::database() const
{
    if (!m_initialized || !m_public)
        throw ObjectNotSetError(QLatin1String(metaObject()->className()));
    return *m_public;
}

void ReportServer::publish(const ReportTable &report)
{
    // The document dies when this method returns, so an output that keeps it must copy it.
    std::unique_ptr<QTextDocument> document = buildReportDocument(report);
    if (m_output)
        m_output(*document, report.title);
    else
        previewReport(*document, report.title, m_owner);
}

bool ReportServer::startDayReport(const QString &title, ReportTable &report, QDate &day)
{
    day = Clock::now().date();
    const bool chosen = m_dateChooser ? m_dateChooser(day) : askReportDate(m_owner, title, day);
    if (!chosen)
        return false;
    report.title = title;
    report.subtitle = day.toString(u"dddd, MMMM d, yyyy"_s) + u"  -  "_s + printedLine();
    return true;
}

QString ReportServer::printedLine() const
{
    // Both values go in through one arg() call, so a "%2" inside the site name is not replaced.
    return u"%1  -  printed %2"_s.arg(m_site, Clock::now().toString(u"MM/dd/yyyy h:mm AP"_s));
}
