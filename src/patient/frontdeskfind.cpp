// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdeskfind.h"

#include "controls/fieldprocedures.h"
#include "core/errortrap.h"
#include "core/likepattern.h"
#include "core/waitcursor.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/sqldialect.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

namespace FrontDeskFind {
namespace {

constexpr double ChartNumberLimit = 100000;

// The first letter in upper case, every other kept as typed: an accented
// capital or a letter outside the first plane included.
QString capitalised(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    const QList<uint> first = trimmed.left(2).toUcs4();
    // One letter for one (the simple mapping): "ß" stays one letter.
    const char32_t upper = QChar::toUpper(char32_t(first.constFirst()));
    const qsizetype length = QChar::requiresSurrogates(first.constFirst()) ? 2 : 1;
    return QString::fromUcs4(&upper, 1) + trimmed.mid(length);
}

QString chartOf(int year, qint64 number)
{
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(number, 5, 10, QLatin1Char('0'));
}

} // namespace

NameSearch parseName(const QString &nameText)
{
    NameSearch search;
    const qsizetype slash = nameText.indexOf(u'/');
    search.last = capitalised(slash < 0 ? nameText : nameText.left(slash));
    search.first = slash < 0 ? QString() : capitalised(nameText.mid(slash + 1));
    search.text = search.first.isEmpty() ? search.last : search.last + u'/' + search.first;
    return search;
}

ChartSearch parseChart(const QString &chartText, const QDate &today)
{
    ChartSearch search;
    const QString text = chartText.trimmed();
    search.text = text;
    if (text.isEmpty())
        return search;
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) {
        search.candidates = { text };
        return search;
    }
    // A chart's number has five digits: a larger one (or a negative one) is
    // no chart, and is searched as typed, which finds no one.
    const double typedNumber = Vb::val(text.mid(slash + 1));
    if (!(typedNumber >= 0 && typedNumber < ChartNumberLimit)) {
        search.candidates = { text };
        return search;
    }
    const auto number = qint64(typedNumber);
    if (slash == 0) {
        search.numberOnly = true;
        for (int back = 0; back < ChartCandidates; ++back)
            search.candidates.append(chartOf(today.year() - back, number));
        search.text = QStringLiteral("/%1").arg(number, 5, 10, QLatin1Char('0'));
        return search;
    }
    const int year = Vb::cDate(QString(QStringLiteral("1/1/") + text.left(slash))).date().year();
    search.candidates = { chartOf(year, number) };
    search.text = search.candidates.constFirst();
    return search;
}

QString statusPattern(const QString &statusText)
{
    if (statusText == QLatin1String("All") || statusText == QLatin1String("*"))
        return QStringLiteral("%");
    return LikePattern::escaped(statusText);
}

namespace {

QString text(const Db::Recordset &record, const QString &field)
{
    const QVariant value = record.value(field);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

const QStringList &findColumns()
{
    static const QStringList columns { QStringLiteral("Chart"), QStringLiteral("XRay"),
        QStringLiteral("Last"), QStringLiteral("First"), QStringLiteral("MI"),
        QStringLiteral("title"), QStringLiteral("SFX"), QStringLiteral("DOB"),
        QStringLiteral("Type"), QStringLiteral("Status"), QStringLiteral("DOC"),
        QStringLiteral("HPhone"), QStringLiteral("ChartAdd"), QStringLiteral("WPhone"),
        QStringLiteral("SSN") };
    return columns;
}

QVariantList findRow(const Db::Recordset &record)
{
    const QVariant dob = record.value(QStringLiteral("DOB"));
    return { text(record, QStringLiteral("Chart")), text(record, QStringLiteral("XRay")),
        BuildFullName(record.value(QStringLiteral("Last")), record.value(QStringLiteral("First")),
            record.value(QStringLiteral("MI")), record.value(QStringLiteral("title")),
            record.value(QStringLiteral("SFX"))),
        dob.isNull() ? QString() : Vb::format(Vb::cDate(dob), QStringLiteral("mm-dd-yyyy")),
        text(record, QStringLiteral("Type")), text(record, QStringLiteral("Status")),
        text(record, QStringLiteral("DOC")),
        FormatPhoneNumber(record.value(QStringLiteral("HPhone"))),
        text(record, QStringLiteral("ChartAdd")),
        FormatPhoneNumber(record.value(QStringLiteral("WPhone"))),
        FormatSSN(record.value(QStringLiteral("SSN"))) };
}

} // namespace FrontDeskFind

namespace {

// "Finding Patients..." and the wait cursor while a search runs; "Ready" and
// the normal cursor afterwards, also after an error.
class FindingPatients
{
public:
    FindingPatients() { setStatus(QStringLiteral("Finding Patients...")); }
    ~FindingPatients()
    {
        setStatus(
            m_noMatch ? QStringLiteral("No patient matches the search.") : QStringLiteral("Ready"));
    }
    // The search ran and found no one: the status bar says so at the end.
    void found(Db::Recordset &rows) { m_noMatch = rows.isOpen() && rows.bof() && rows.eof(); }
    FindingPatients(const FindingPatients &) = delete;
    FindingPatients &operator=(const FindingPatients &) = delete;

private:
    WaitCursor m_wait;
    bool m_noMatch = false;
    static void setStatus(const QString &text)
    {
        if (PatientSession *session = PatientSession::current())
            session->host().SetStatusText(text);
    }
};

ErrorTrap findTrap(const QString &procedure)
{
    ErrorTrap trap(QStringLiteral("modFrontDesk"), procedure);
    trap.setMessage(QStringLiteral("Unable to locate patients."));
    return trap;
}

Db::Recordset lastRowKnown(Db::Recordset rows)
{
    if (!rows.eof())
        rows.moveLast();
    return rows;
}

} // namespace

QString kvFDFindName(
    Db::Database &db, const QString &NameText, QString &StatusText, Db::Recordset &rs)
{
    FindingPatients finding;
    QString result = NameText;
    ErrorTrap trap = findTrap(QStringLiteral("kvFDFindName"));
    trap.run(10, [&] {
        if (StatusText == QLatin1String("All"))
            StatusText = QStringLiteral("*");
        const FrontDeskFind::NameSearch name = FrontDeskFind::parseName(NameText);
        if (name.isEmpty()) {
            result = name.text;
            return;
        }
        Db::QueryDef query = db.queryDef(QStringLiteral("qryFDFindName"));
        LikePattern::setStartsWith(query, QStringLiteral("Last"), name.last);
        query.setParameter(QStringLiteral("First"), LikePattern::startsWith(name.first));
        query.setParameter(QStringLiteral("Status"), FrontDeskFind::statusPattern(StatusText));
        const bool active = StatusText == QLatin1String("Active");
        query.setParameter(
            QStringLiteral("Status2"), active ? QStringLiteral("PRN") : QStringLiteral(" "));
        query.setParameter(QStringLiteral("Status3"),
            active ? QStringLiteral("New Patient") : QStringLiteral(" "));
        Db::Recordset found = lastRowKnown(query.openRecordset(Db::RecordsetType::Snapshot));
        rs = std::move(found);
        finding.found(rs);
        result = name.text;
    });
    return result;
}

QString kvFDFindChart(Db::Database &db, QString &ChartText, const QString &StatusText,
    int LookupType, Db::Recordset &rs)
{
    FindingPatients finding;
    ChartText = ChartText.trimmed();
    QString result = ChartText;
    ErrorTrap trap = findTrap(QStringLiteral("kvFDFindChart"));
    trap.run(10, [&] {
        if (LookupType != FrontDeskFind::Chart) {
            static const char *const columns[] = { "", "ChartAdd", "XRay", "HPhone", "SSN" };
            if (LookupType < 0 || LookupType > FrontDeskFind::SSN)
                return;
            const QString column = QLatin1String(columns[LookupType]);
            QStringList select;
            for (const QString &name : FrontDeskFind::findColumns())
                select.append(Db::SqlDialect::quote(name));
            rs = lastRowKnown(db.openRecordset(
                QStringLiteral("SELECT %1 FROM \"SG_DP\" WHERE UPPER(COALESCE(\"%2\", '')) "
                               "LIKE UPPER(?) ESCAPE '\\' ORDER BY \"Chart\"")
                    .arg(select.join(QLatin1String(", ")), column),
                Db::RecordsetType::Snapshot, { LikePattern::contains(ChartText) }));
            finding.found(rs);
            return;
        }
        const FrontDeskFind::ChartSearch search
            = FrontDeskFind::parseChart(ChartText, Clock::today());
        if (search.candidates.isEmpty())
            return;
        Db::QueryDef query = db.queryDef(QStringLiteral("qryFDFindChart"));
        for (int i = 0; i < FrontDeskFind::ChartCandidates; ++i)
            query.setParameter(QStringLiteral("Chart%1").arg(i + 1), search.candidates.value(i));
        query.setParameter(QStringLiteral("Status"),
            search.numberOnly ? FrontDeskFind::statusPattern(StatusText) : QStringLiteral("%"));
        rs = lastRowKnown(query.openRecordset(Db::RecordsetType::Snapshot));
        finding.found(rs);
        result = search.text;
    });
    return result;
}
