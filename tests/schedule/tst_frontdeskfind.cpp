// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "patient/frontdeskfind.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The patient searches: how a name or number text is read, and what the
// searches find in the patients table, texts with quotes and LIKE wildcards
// matching literally.
class tst_FrontDeskFind : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data only supplies
    // the rows for the slot it is named after. The two names must stay in step, or the test loses
    // its rows and QFETCH finds nothing to read.
    void parseName_data();
    void parseName();
    void parseChart_data();
    void parseChart();
    void yearThatIsNoNumber();
    void findName_data();
    void findName();
    void emptyNameKeepsResults();
    void findChart_data();
    void findChart();
};

// The text is cut at the first slash, blanks around each part go, and only the first letter of
// each part is raised. The shown column is the tidied text built from the parts.
void tst_FrontDeskFind::parseName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("shown");
    QTest::newRow("last only") << u"smith"_s << u"Smith"_s << QString() << u"Smith"_s;
    QTest::newRow("last/first with blanks")
        << u"smith / john"_s << u"Smith"_s << u"John"_s << u"Smith/John"_s;
    // With no last name the slash stays in the shown text. Without it, "J" would read as a last
    // name when parsed again.
    QTest::newRow("first only") << u"/j"_s << QString() << u"J"_s << u"/J"_s;
    QTest::newRow("second slash stays in the first name")
        << u"a/b/c"_s << u"A"_s << u"B/c"_s << u"A/B/c"_s;
    QTest::newRow("empty") << u"  "_s << QString() << QString() << QString();
    QTest::newRow("accented capitals kept")
        << u"ńguy/ōkafor"_s << u"Ńguy"_s << u"Ōkafor"_s << u"Ńguy/Ōkafor"_s;
    // Letters after the first are left as typed, so the capital Ō inside the name is not lowered.
    QTest::newRow("every letter kept")
        << u"Ńguyễn-Ōkafor"_s << u"Ńguyễn-Ōkafor"_s << QString() << u"Ńguyễn-Ōkafor"_s;
    // This letter takes two UTF-16 units in a QString. Raising only the first QChar would leave it
    // unchanged, so the capital has to be found for the whole code point.
    QTest::newRow("a letter beyond the first plane")
        << u"\U00010428x"_s << u"\U00010400x"_s << QString() << u"\U00010400x"_s;
    // Full upper casing turns ß into "SS", which would lengthen the name. The expected text keeps
    // the letter as it is.
    QTest::newRow("sharp s stays one letter") << u"ßa"_s << u"ßa"_s << QString() << u"ßa"_s;
}

void tst_FrontDeskFind::parseName()
{
    QFETCH(QString, text);
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(QString, shown);
    const FrontDeskFind::NameSearch search = FrontDeskFind::parseName(text);
    QCOMPARE(search.last, last);
    QCOMPARE(search.first, first);
    QCOMPARE(search.text, shown);
}

void tst_FrontDeskFind::parseChart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("numberOnly");
    QStringList fifteen;
    // Newest year first, 2026 down to 2012, which makes fifteen entries. QCOMPARE on lists is
    // sensitive to order, so the parser must produce them in this order too.
    for (int year = 2026; year >= 2012; --year)
        fifteen.append(u"%1-00007"_s.arg(year));
    QTest::newRow("/7 in 2026: fifteen years back") << u"/7"_s << fifteen << u"/00007"_s << true;
    // The year 05 becomes 2005 and 678 is padded to five digits, giving 2005-00678. With a year
    // given there is one candidate, and numberOnly is false.
    QTest::newRow("two-digit year")
        << u"05/678"_s << QStringList { u"2005-00678"_s } << u"2005-00678"_s << false;
    QTest::newRow("nineties") << u"98/123"_s << QStringList { u"1998-00123"_s } << u"1998-00123"_s
                              << false;
    QTest::newRow("four-digit year")
        << u"2005/1"_s << QStringList { u"2005-00001"_s } << u"2005-00001"_s << false;
    QTest::newRow("as typed") << u" 2024-00001 "_s << QStringList { u"2024-00001"_s }
                              << u"2024-00001"_s << false;
    QTest::newRow("empty") << QString() << QStringList() << QString() << false;
    // Numbers that no chart has are searched as typed, never converted.
    QTest::newRow("twenty digits after the slash")
        << u"/99999999999999999999"_s << QStringList { u"/99999999999999999999"_s }
        << u"/99999999999999999999"_s << false;
    // The number part has room for five digits, so 100000 does not fit. The whole text is then
    // left alone: even the year 05 is not widened to 2005.
    QTest::newRow("six digits after a year")
        << u"05/100000"_s << QStringList { u"05/100000"_s } << u"05/100000"_s << false;
    QTest::newRow("a negative number") << u"/-5"_s << QStringList { u"/-5"_s } << u"/-5"_s << false;
    QTest::newRow("the largest number")
        << u"05/99999"_s << QStringList { u"2005-99999"_s } << u"2005-99999"_s << false;
}

void tst_FrontDeskFind::parseChart()
{
    QFETCH(QString, text);
    QFETCH(QStringList, candidates);
    QFETCH(QString, shown);
    QFETCH(bool, numberOnly);
    // The date is fixed so that the fifteen-year window in the expected rows does not move with
    // the clock.
    const FrontDeskFind::ChartSearch search = FrontDeskFind::parseChart(text, QDate(2026, 12, 14));
    QCOMPARE(search.candidates, candidates);
    QCOMPARE(search.text, shown);
    QCOMPARE(search.numberOnly, numberOnly);
}

void tst_FrontDeskFind::yearThatIsNoNumber()
{
    // A year that is no number raises an error, unlike an unusable number after the slash, which
    // falls back to the typed text.
    try {
        FrontDeskFind::parseChart(u"ab/12"_s, QDate(2026, 12, 14));
        QFAIL("a year of letters was read");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::TypeMismatch);
    }
}

void tst_FrontDeskFind::findName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("charts");
    QTest::newRow("O'Brien literally") << u"o'brien"_s << u"All"_s << QStringList { u"T-3"_s };
    QTest::newRow("50% literally") << u"50%"_s << u"All"_s << QStringList { u"T-4"_s };
    // In LIKE an underscore stands for any one character, so unescaped this text would also match
    // a name such as "axb".
    QTest::newRow("a_b literally") << u"a_b"_s << u"All"_s << QStringList { u"T-5"_s };
    QTest::newRow("all statuses") << u"zed"_s << u"All"_s
                                  << QStringList { u"T-1"_s, u"T-2"_s, u"T-6"_s, u"T-7"_s };
    QTest::newRow("Active with PRN and New Patient")
        << u"zed"_s << u"Active"_s << QStringList { u"T-1"_s, u"T-6"_s, u"T-7"_s };
    QTest::newRow("Inactive only") << u"zed"_s << u"Inactive"_s << QStringList { u"T-2"_s };
    // Both parts must match: of the four patients found by "zed" alone, only T-2 remains.
    QTest::newRow("first name") << u"zed/b"_s << u"All"_s << QStringList { u"T-2"_s };
    QTest::newRow("no match") << u"nobody"_s << u"All"_s << QStringList {};
    QTest::newRow("accents and case ignored")
        << u"nguyen"_s << u"All"_s << QStringList { u"T-10"_s };
    QTest::newRow("as typed with its accents")
        << u"Ńguy"_s << u"All"_s << QStringList { u"T-10"_s };
    QTest::newRow("first name without its accents")
        << u"NGUYEN-OKAFOR/ee"_s << u"All"_s << QStringList { u"T-10"_s };
}

void tst_FrontDeskFind::findName()
{
    QFETCH(QString, text);
    // This copy must be writable, because the search takes the status by reference and may rewrite
    // it, as emptyNameKeepsResults shows.
    QFETCH(QString, status);
    QFETCH(QStringList, charts);
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    session.addSearchPatients();
    Db::Recordset found;
    kvFDFindName(session.db(), text, status, found);
    QCOMPARE(FrontDeskTestSession::charts(found), charts);
    // The rows carry what the grid shows of them.
    QCOMPARE(found.fieldNames(), FrontDeskFind::findColumns());
    // The status bar ends on the outcome: a search without a match says so.
    QCOMPARE(fakeShell().log.constLast(),
        charts.isEmpty() ? u"status No patient matches the search."_s : u"status Ready"_s);
}

void tst_FrontDeskFind::emptyNameKeepsResults()
{
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    session.addSearchPatients();
    Db::Recordset found;
    QString status = u"All"_s;
    kvFDFindName(session.db(), u"zed"_s, status, found);
    QCOMPARE(status, u"*"_s);
    // The status goes in here as "*", as the first search left it. A blank name returns an empty
    // text and must leave the recordset alone, so the four patients found by "zed" are still there
    // afterwards.
    QCOMPARE(kvFDFindName(session.db(), u" "_s, status, found), QString());
    QCOMPARE(FrontDeskTestSession::charts(found).size(), 4);
}

void tst_FrontDeskFind::findChart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("charts");
    QTest::addColumn<QString>("shown");
    // T-2 is the patient findName_data expects under Inactive, yet it is found here with Active: a
    // chart number typed in full is not narrowed by status. The "/12" rows below are, since
    // 2026-00012 appears only with All.
    QTest::newRow("chart as typed")
        << u"T-2"_s << 0 << u"Active"_s << QStringList { u"T-2"_s } << u"T-2"_s;
    QTest::newRow("number in the last fifteen years, Active")
        << u"/12"_s << 0 << u"Active"_s << QStringList { u"2019-00012"_s } << u"/00012"_s;
    // The expected charts run from the older year to the newer, the reverse of the order in which
    // parseChart lists its candidates.
    QTest::newRow("number, all statuses")
        << u"/12"_s << 0 << u"All"_s << QStringList { u"2019-00012"_s, u"2026-00012"_s }
        << u"/00012"_s;
    QTest::newRow("home phone anywhere")
        << u"555"_s << 3 << u"Active"_s << QStringList { u"T-1"_s, u"T-6"_s } << u"555"_s;
    QTest::newRow("SSN with a wildcard character")
        << u"1_3"_s << 4 << u"All"_s << QStringList { u"T-7"_s } << u"1_3"_s;
    QTest::newRow("X-ray") << u"XR9"_s << 2 << u"All"_s << QStringList { u"T-5"_s } << u"XR9"_s;
}

void tst_FrontDeskFind::findChart()
{
    QFETCH(QString, text);
    QFETCH(int, lookup);
    QFETCH(QString, status);
    QFETCH(QStringList, charts);
    QFETCH(QString, shown);
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    session.addSearchPatients();
    Db::Recordset found;
    // This call also fills the recordset that the next two checks read, so it has to come first.
    QCOMPARE(kvFDFindChart(session.db(), text, status, lookup, found), shown);
    QCOMPARE(FrontDeskTestSession::charts(found), charts);
    QCOMPARE(found.fieldNames(), FrontDeskFind::findColumns());
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the meta-object code to see the class.
QTEST_MAIN(tst_FrontDeskFind)
#include "tst_frontdeskfind.moc"
