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
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/sqldialect.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

using namespace Qt::StringLiterals;

namespace FrontDeskFind {
namespace {

// Turns the text of a search box into query parameters, runs the search, and hands back both the
// rows and the text the box should show. The parse functions touch no database; kvFDFindName() and
// kvFDFindChart() call them inside an ErrorTrap, with the result preset to the incoming text so
// that a failure returns that. The caller's rs is assigned only once a query has opened and moved
// to its last row, so a search that ends earlier leaves it alone. A FindingPatients object spans
// each search and sets the closing status text.
constexpr double ChartNumberLimit = 100000;

// The first letter in upper case, every other kept as typed: an accented
// capital or a letter outside the first plane included.
QString capitalised(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    // Two UTF-16 units are enough to hold a first letter that is a surrogate pair; only the first
    // code point is used.
    const QList<uint> first = trimmed.left(2).toUcs4();
    // One letter for one (the simple mapping): "ß" stays one letter.
    const char32_t upper = QChar::toUpper(char32_t(first.constFirst()));
    const qsizetype length = QChar::requiresSurrogates(first.constFirst()) ? 2 : 1;
    return QString::fromUcs4(&upper, 1) + trimmed.mid(length);
}

// Pads the year to four digits and the number to five: 2024 and 123 give "2024-00123".
QString chartOf(int year, qint64 number)
{
    return u"%1-%2"_s.arg(year, 4, 10, QLatin1Char('0')).arg(number, 5, 10, QLatin1Char('0'));
}

} // namespace

NameSearch parseName(const QString &nameText)
{
    NameSearch search;
    // Only the first slash splits: "a/b/c" gives last name "A" and first name "B/c".
    const qsizetype slash = nameText.indexOf(u'/');
    search.last = capitalised(slash < 0 ? nameText : nameText.left(slash));
    search.first = slash < 0 ? QString() : capitalised(nameText.mid(slash + 1));
    // The slash is dropped when there is no first name, so "smith/" comes back as "Smith", while
    // "/john" keeps it as "/John".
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
    // Written as a negated range so that a NaN is refused too. 99999 passes and 100000 does not,
    // which keeps the number within the five digits chartOf() pads to.
    if (!(typedNumber >= 0 && typedNumber < ChartNumberLimit)) {
        search.candidates = { text };
        return search;
    }
    const auto number = qint64(typedNumber);
    // With today in 2024, "/123" yields the candidates "2024-00123" back to "2010-00123", newest
    // year first, and the text "/00123".
    if (slash == 0) {
        search.numberOnly = true;
        for (int back = 0; back < ChartCandidates; ++back)
            search.candidates.append(chartOf(today.year() - back, number));
        search.text = u"/%1"_s.arg(number, 5, 10, QLatin1Char('0'));
        return search;
    }
    // The typed year is completed to a 1 January date, which leaves the century of a two-digit
    // year to the date conversion. Text it cannot convert raises an error out of this function.
    const int year = Vb::cDate(QString(u"1/1/"_s + text.left(slash))).date().year();
    search.candidates = { chartOf(year, number) };
    search.text = search.candidates.constFirst();
    return search;
}

QString statusPattern(const QString &statusText)
{
    // Both spellings are needed, because kvFDFindName() changes "All" to "*" before it asks for
    // the pattern.
    if (statusText == QLatin1String("All") || statusText == QLatin1String("*"))
        return u"%"_s;
    return LikePattern::escaped(statusText);
}

// These names are quoted into the SELECT of kvFDFindChart(), so a column that findRow() starts to
// read must be added here too.
const QStringList &findColumns()
{
    static const QStringList columns { u"Chart"_s, u"XRay"_s, u"Last"_s, u"First"_s, u"MI"_s,
        u"title"_s, u"SFX"_s, u"DOB"_s, u"Type"_s, u"Status"_s, u"DOC"_s, u"HPhone"_s,
        u"ChartAdd"_s, u"WPhone"_s, u"SSN"_s };
    return columns;
}

// The cells follow the grid's column order. Five name columns fold into one cell, so the fifteen
// columns read give eleven cells.
QVariantList findRow(const Db::Recordset &record)
{
    const QVariant dob = record.value(u"DOB"_s);
    // A Null birth date is shown as empty text and never reaches the date conversion.
    return { Db::textOf(record, u"Chart"_s), Db::textOf(record, u"XRay"_s),
        BuildFullName(record.value(u"Last"_s), record.value(u"First"_s), record.value(u"MI"_s),
            record.value(u"title"_s), record.value(u"SFX"_s)),
        dob.isNull() ? QString() : Vb::format(Vb::cDate(dob), u"mm-dd-yyyy"_s),
        Db::textOf(record, u"Type"_s), Db::textOf(record, u"Status"_s),
        Db::textOf(record, u"DOC"_s), FormatPhoneNumber(record.value(u"HPhone"_s)),
        Db::textOf(record, u"ChartAdd"_s), FormatPhoneNumber(record.value(u"WPhone"_s)),
        FormatSSN(record.value(u"SSN"_s)) };
}

} // namespace FrontDeskFind

namespace {

// "Finding Patients..." and the wait cursor while a search runs; "Ready" and
// the normal cursor afterwards, also after an error.
class FindingPatients
{
public:
    FindingPatients() { setStatus(u"Finding Patients..."_s); }
    ~FindingPatients() { setStatus(m_noMatch ? u"No patient matches the search."_s : u"Ready"_s); }
    // The search ran and found no one: the status bar says so at the end.
    void found(Db::Recordset &rows) { m_noMatch = rows.isOpen() && rows.bof() && rows.eof(); }
    FindingPatients(const FindingPatients &) = delete;
    FindingPatients &operator=(const FindingPatients &) = delete;

private:
    WaitCursor m_wait;
    // Stays false unless found() sees an empty result, so a search that fails or runs nothing ends
    // with "Ready".
    bool m_noMatch = false;
    static void setStatus(const QString &text)
    {
        // Without a current session there is no status bar to write to, and the text is dropped.
        if (PatientSession *session = PatientSession::current())
            session->host().SetStatusText(text);
    }
};

ErrorTrap findTrap(const QString &procedure)
{
    ErrorTrap trap(u"modFrontDesk"_s, procedure);
    trap.setMessage(u"Unable to locate patients."_s);
    return trap;
}

// An empty set is returned unmoved, which keeps bof() and eof() both true for found(). Otherwise
// the rows stand on the last one, and a reader that wants them all must first move back to the
// start.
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
    ErrorTrap trap = findTrap(u"kvFDFindName"_s);
    trap.run(10, [&] {
        // Done before the empty-name check, so the caller's status text changes even when no
        // search runs.
        if (StatusText == QLatin1String("All"))
            StatusText = u"*"_s;
        const FrontDeskFind::NameSearch name = FrontDeskFind::parseName(NameText);
        if (name.isEmpty()) {
            result = name.text;
            return;
        }
        Db::QueryDef query = db.queryDef(u"qryFDFindName"_s);
        LikePattern::setStartsWith(query, u"Last"_s, name.last);
        query.setParameter(u"First"_s, LikePattern::startsWith(name.first));
        query.setParameter(u"Status"_s, FrontDeskFind::statusPattern(StatusText));
        // "Active" also passes "PRN" and "New Patient" as further statuses; other choices pass a
        // blank in both.
        const bool active = StatusText == QLatin1String("Active");
        query.setParameter(u"Status2"_s, active ? u"PRN"_s : u" "_s);
        query.setParameter(u"Status3"_s, active ? u"New Patient"_s : u" "_s);
        // Opened into a local first, so an error while opening or moving leaves the caller's rs
        // untouched.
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
    ErrorTrap trap = findTrap(u"kvFDFindChart"_s);
    trap.run(10, [&] {
        if (LookupType != FrontDeskFind::Chart) {
            // Indexed by LookupType, so the order must match the enum. The first entry is a
            // filler, as Chart does not take this branch.
            static const char *const columns[] = { "", "ChartAdd", "XRay", "HPhone", "SSN" };
            // An unknown lookup type runs nothing and returns the trimmed text.
            if (LookupType < 0 || LookupType > FrontDeskFind::SSN)
                return;
            const QString column = QLatin1String(columns[LookupType]);
            QStringList select;
            for (const QString &name : FrontDeskFind::findColumns())
                select.append(Db::SqlDialect::quote(name));
            // The column name comes from the fixed table above, while the typed text is bound as a
            // pattern that matches anywhere in the column, ignoring case.
            rs = lastRowKnown(
                db.openRecordset(u"SELECT %1 FROM \"SG_DP\" WHERE UPPER(COALESCE(\"%2\", '')) "
                                 "LIKE UPPER(?) ESCAPE '\\' ORDER BY \"Chart\""_s.arg(
                                     select.join(QLatin1String(", ")), column),
                    Db::RecordsetType::Snapshot, { LikePattern::contains(ChartText) }));
            finding.found(rs);
            return;
        }
        const FrontDeskFind::ChartSearch search
            = FrontDeskFind::parseChart(ChartText, Clock::today());
        if (search.candidates.isEmpty())
            return;
        Db::QueryDef query = db.queryDef(u"qryFDFindChart"_s);
        // All fifteen parameters are set each time. value(i) gives an empty string past the end of
        // the list, so a single chart fills Chart1 and leaves the other fourteen empty.
        for (int i = 0; i < FrontDeskFind::ChartCandidates; ++i)
            query.setParameter(u"Chart%1"_s.arg(i + 1), search.candidates.value(i));
        // A chart typed with its year, or as plain text, is found whatever its status; only the
        // "/n" form is filtered.
        query.setParameter(
            u"Status"_s, search.numberOnly ? FrontDeskFind::statusPattern(StatusText) : u"%"_s);
        rs = lastRowKnown(query.openRecordset(Db::RecordsetType::Snapshot));
        finding.found(rs);
        // Set last, so the normalised text is returned only when the query succeeded.
        result = search.text;
    });
    return result;
}
