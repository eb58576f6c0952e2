// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "insurance/modpacewarden.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The evaluation of a visit counter against the chart's notes and against
// its billed visits, on a small chart whose today is 10 March 2026.
class tst_modPacewarden : public QObject
{
    Q_OBJECT

private slots:
    void notes_data();
    void notes();
    void transactions_data();
    void transactions();
    void dollarsOfAnInsuranceCounter();
    void surelyInOrderWithoutCounting_data();
    void surelyInOrderWithoutCounting();
    void countedOnTheServerAsByTheRules_data();
    void countedOnTheServerAsByTheRules();
};

namespace {

// Noon, so a test can place entries of today both before and after the present moment.
const QDateTime Now(QDate(2026, 3, 10), QTime(12, 0));
const QString Chart = u"C1"_s;

QDateTime at(int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// A visit note to be stored in one of two tables. In the cases below the visit type "CV" counts
// and "NV" does not.
struct Note
{
    QString table; // SG_DSI or SG_DSIRTF
    QDateTime time;
    QString visitType;
};

// A charge for the chart. The flag notVisit is a QVariant so that it can be Null, which differs
// from 0: only 0 lets the row count.
struct Transaction
{
    QDateTime dos;
    QDateTime doe;
    QString procedure;
    QVariant notVisit = 0;
    double amount = 40;
};

// By default a counter that began on 1 March, never expires, allows 3 visits and has no dollar
// limit. Type 1 is the insurance counter, the one tested with a charge limit.
struct Counter
{
    // The time of day matters: entries made earlier on the same day must count as well.
    QDateTime enteredOn = at(3, 1, 9, 30);
    QVariant expiresOn;
    QVariant visitsAllowed = 3;
    QVariant chargeLimit;
    int type = 2;
};

// Visits and days are what remains, not what was used; either may be NotDetermined. The two flags
// are compared only by transactions(), since the check against notes doesn't report them.
struct Expected
{
    bool inOrder;
    int visits;
    int days;
    bool usedUp = false;
    bool expired = false;
};

// Two procedures that count (SVC, ADJ), one marked as no visit (NOV) and one outside the services
// (PRD). XXX is used in the tests but left out here, as the code that isn't in the catalogue.
void addProcedures(InsuranceTest &test)
{
    // Every installation has category 1 of type "S" (services), 2 of "P".
    for (const auto &[id, category, notVisit] :
        std::initializer_list<std::tuple<QString, int, int>> {
            { u"SVC"_s, 1, 0 }, { u"ADJ"_s, 1, 0 }, { u"NOV"_s, 1, -1 }, { u"PRD"_s, 2, 0 } })
        test.db().execute(u"INSERT INTO \"tblProcedure\" (\"ID\", \"Category\", \"NotVisit\") "
                          "VALUES (?, ?, ?)"_s,
            { id, category, notVisit });
}

// Charges billed to insurance.
void addTransactions(InsuranceTest &test, const QList<Transaction> &rows)
{
    for (const Transaction &row : rows)
        test.db().execute(
            u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\", \"ID\", "
            "\"Amount\", \"NotVisit\", \"BillTo\") VALUES (?, ?, ?, ?, ?, ?, 'INS')"_s,
            { Chart, row.dos, row.doe, row.procedure, row.amount, row.notVisit });
}

// Stores the counter and returns it as a recordset. The query has no condition, so call this once
// per fixture; a second counter would leave open which row is evaluated.
Db::Recordset addCounter(InsuranceTest &test, const Counter &counter)
{
    test.db().execute(
        u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"RecordCreated\", \"EnteredOn\", "
        "\"ExpiresOn\", \"VisitsAllowed\", \"ChargeLimit\") VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
        { Chart, counter.type, counter.enteredOn, counter.enteredOn, counter.expiresOn,
            counter.visitsAllowed, counter.chargeLimit });
    return test.db().openRecordset(
        u"SELECT * FROM \"tblVisitCounter\""_s, Db::RecordsetType::Snapshot);
}

} // namespace

// A transaction row as stored, each column free to be Null.
struct StoredRow
{
    QVariant dos;
    QVariant doe;
    QString procedure = u"SVC"_s;
    QVariant notVisit = 0;
    QVariant amount = 40;
    QVariant billTo = u"INS"_s;
};

// What counting by the rules finds: visits, and the amount of the visits.
struct ByTheRules
{
    int visits = 0;
    Currency amount;
    bool anyRow = false; // a row of the period at all
};

// The rules as written for the walk over the period's rows: a visit is a
// group of rows of one DOS and one DOE with at least one counting row, and
// its amount that of its counting rows. `procedures` maps a code to whether
// it is a visit procedure of a service category.
ByTheRules countByTheRules(const QList<StoredRow> &rows, const QDateTime &start,
    const QDateTime &end, const QHash<QString, bool> &procedures, const QString &billTo,
    bool allRows)
{
    ByTheRules found;
    // A group is known by its index in this list. The search needs only equality, and two Null
    // dates are equal, so rows of one DOS without a DOE fall into one group.
    QList<std::pair<QVariant, QVariant>> groups;
    QHash<int, Currency> amounts;
    QSet<int> visits;
    for (const StoredRow &row : rows) {
        // The period includes its start and excludes its end. With an end at midnight of 11 March,
        // 10 March 23:00 is inside and 11 March 0:00 is outside.
        if (row.dos.isNull() || row.dos.toDateTime() < start || row.dos.toDateTime() >= end)
            continue;
        // Set before looking at the payer or the procedure: a period with rows that don't count
        // still gives a result, while a period without rows gives none.
        found.anyRow = true;
        const std::pair<QVariant, QVariant> key { row.dos, row.doe };
        qsizetype group = groups.indexOf(key);
        if (group < 0) {
            groups.append(key);
            group = groups.size() - 1;
        }
        const bool takesPart = allRows || row.billTo.toString() == billTo;
        // Null and every value other than 0 rule the row out, and so does a procedure missing from
        // the map.
        const bool counts = takesPart && !row.notVisit.isNull() && row.notVisit.toInt() == 0
            && procedures.value(row.procedure, false);
        if (!counts)
            continue;
        // A set, so several counting rows of one group remain one visit.
        visits.insert(int(group));
        // A missing amount adds nothing, but the group is already recorded as a visit.
        if (!row.amount.isNull())
            amounts[int(group)] += Currency::fromString(row.amount.toString());
    }
    found.visits = int(visits.size());
    for (const int group : std::as_const(visits))
        found.amount += amounts.value(group);
    return found;
}

// Test columns are stored through Qt's meta-type system, which must know these types. The macro
// belongs at global scope, hence its place after the namespace.
Q_DECLARE_METATYPE(Counter)
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(QList<Note>)
Q_DECLARE_METATYPE(QList<Transaction>)
Q_DECLARE_METATYPE(QList<StoredRow>)

void tst_modPacewarden::notes_data()
{
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<QList<Note>>("notes");
    QTest::addColumn<Expected>("expected");
    const QString rtf = u"SG_DSIRTF"_s;
    const QString dsi = u"SG_DSI"_s;
    // A counted note in the newer table on a day of March, at 10:00 unless told otherwise.
    const auto cv = [&](int day, int hour = 10) { return Note { rtf, at(3, day, hour), u"CV"_s }; };
    const int none = modPacewarden::NotDetermined;

    Counter expiresToday;
    // Expiry is at midnight and now is noon of the same day, so the counter has expired with 0
    // days left. The four notes would exceed the 3 allowed, but visits stay undetermined because
    // the notes aren't consulted.
    expiresToday.expiresOn = at(3, 10);
    QTest::newRow("expiry today at midnight: expired, days 0, no notes read")
        << expiresToday << QList<Note> { cv(2), cv(3), cv(4), cv(5) }
        << Expected { false, none, 0 };
    Counter open;
    // The remainder may go below zero: 3 - 4 = -1.
    QTest::newRow("3 allowed, 4 counted notes and one not counted: -1")
        << open << QList<Note> { cv(2), cv(3), cv(4), cv(5), Note { rtf, at(3, 6), u"NV"_s } }
        << Expected { false, -1, none };
    // Nothing remaining is already out of order; at least one visit must be left.
    QTest::newRow("3 allowed, 3 counted: 0")
        << open << QList<Note> { cv(2), cv(3), cv(4) } << Expected { false, 0, none };
    QTest::newRow("3 allowed, 2 counted: 1")
        << open << QList<Note> { cv(2), cv(3) } << Expected { true, 1, none };
    QTest::newRow("notes of the older table count too")
        << open << QList<Note> { cv(2), Note { dsi, at(3, 3, 10), u"CV"_s }, cv(4) }
        << Expected { false, 0, none };
    // The note of 3 March has the same time in both tables and is taken as one note, so 3 - 2 = 1
    // remains.
    QTest::newRow("a note kept in both tables counts once")
        << open << QList<Note> { cv(2), cv(3), Note { dsi, at(3, 3, 10), u"CV"_s } }
        << Expected { true, 1, none };
    // Within one table equal times are separate notes, so this gives 3 - 3 = 0. Merging by time
    // alone would wrongly find one visit left.
    QTest::newRow("two counted notes of one time in one table count twice")
        << open << QList<Note> { cv(2), cv(3), cv(3) } << Expected { false, 0, none };
    QTest::newRow("so do two rows of one time in the older table")
        << open
        << QList<Note> { cv(2), Note { dsi, at(3, 3, 10), u"CV"_s },
               Note { dsi, at(3, 3, 10), u"CV"_s } }
        << Expected { false, 0, none };
    // One time is held twice in one table and once in the other. The larger number counts, 2 and
    // not 3 or 1, so 3 - 2 = 1 remains.
    QTest::newRow("a note kept in both tables beside a second one of its time")
        << open
        << QList<Note> { Note { dsi, at(3, 3, 10), u"CV"_s }, cv(3),
               Note { dsi, at(3, 3, 10), u"CV"_s } }
        << Expected { true, 1, none };
    QTest::newRow("today's notes count without an expiry")
        << open << QList<Note> { cv(2), cv(3), cv(10, 11) } << Expected { false, 0, none };
    // The counter was entered at 9:30 on 1 March, yet the note of 8:00 that day counts. The one of
    // 28 February 23:00 doesn't, which leaves 3 - 2 = 1.
    QTest::newRow("the begin date counts from its midnight, the day before not")
        << open << QList<Note> { cv(1, 8), cv(2), Note { rtf, at(2, 28, 23), u"CV"_s } }
        << Expected { true, 1, none };
    Counter endsLater;
    endsLater.expiresOn = at(3, 12);
    endsLater.visitsAllowed = 1;
    // The end date counts as a whole day although the expiry is stored as its midnight. The note
    // of 12 March uses up the single visit, the one of 13 March is outside, and 2 days remain from
    // 10 March.
    QTest::newRow("a note at 10:00 on the end date is inside")
        << endsLater << QList<Note> { cv(12, 10), Note { rtf, at(3, 13, 9), u"CV"_s } }
        << Expected { false, 0, 2 };
    // With no expiry, 0 visits allowed means there is no limit to check, not that the limit is
    // used up.
    Counter nothingAllowed;
    nothingAllowed.visitsAllowed = 0;
    QTest::newRow("no expiry and nothing allowed: nothing read")
        << nothingAllowed << QList<Note> { cv(2) } << Expected { true, none, none };
    Counter noLimit = endsLater;
    noLimit.visitsAllowed = QVariant();
    // Without a limit only the days are reported, 2 here, and the notes have no effect on the
    // result.
    QTest::newRow("an expiry without a visit limit")
        << noLimit << QList<Note> { cv(2), cv(3) } << Expected { true, none, 2 };
    // Notes exist but none counts, so all 3 visits remain; the result is a number and not
    // NotDetermined.
    QTest::newRow("only notes not counted")
        << open << QList<Note> { Note { rtf, at(3, 2), u"NV"_s } } << Expected { true, 3, none };
    // An expiry as far off as a date goes: the notes are counted and the
    // days are the most a count holds.
    Counter never;
    never.expiresOn = QDateTime(QDate(9999, 12, 31), QTime(0, 0));
    QTest::newRow("expiring 31 December 9999")
        << never << QList<Note> { cv(2), cv(3), cv(4) } << Expected { false, 0, 32767 };
    Counter nextCentury;
    nextCentury.expiresOn = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
    // 26960 days, which still fits a 16-bit count and must therefore come back exact, not capped.
    QTest::newRow("expiring 1 January 2100")
        << nextCentury << QList<Note> { cv(2), cv(3), cv(4) }
        << Expected { false, 0, int(QDate(2026, 3, 10).daysTo(QDate(2100, 1, 1))) };
    // More than 45000 days ago, beyond what a 16-bit count holds, so the days stop at -32766.
    Counter longAgo;
    longAgo.expiresOn = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    longAgo.type = 1;
    QTest::newRow("expired 1 January 1900: days as far back as a count goes")
        << longAgo << QList<Note> { cv(2) } << Expected { false, none, -32766 };
}

void tst_modPacewarden::notes()
{
    QFETCH(Counter, counter);
    QFETCH(QList<Note>, notes);
    QFETCH(Expected, expected);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    // The evaluation asks the clock for today, so the override must be in place before it and last
    // until the function ends.
    Clock::Override clock(Now);
    for (const Note &note : notes)
        test.db().execute(u"INSERT INTO \"%1\" (\"Chart\", \"NoteDate\", \"VisitType\") "
                          "VALUES (?, ?, ?)"_s.arg(note.table),
            { Chart, note.time, note.visitType });
    // Another chart's notes never count.
    test.db().execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"VisitType\") "
                      "VALUES ('C2', ?, 'CV')"_s,
        { at(3, 2) });
    Db::Recordset row = addCounter(test, counter);

    // Starting at 0 rather than at NotDetermined, so a case expecting NotDetermined passes only if
    // the call really writes it.
    qint16 visits = 0;
    qint16 days = 0;
    Currency dollars;
    bool failed = false;
    const bool inOrder
        = modPacewarden::ProcessSOAPNotes(test.db(), row, visits, days, dollars, &failed);
    QVERIFY(!failed);
    QCOMPARE(inOrder, expected.inOrder);
    QCOMPARE(int(visits), expected.visits);
    QCOMPARE(int(days), expected.days);
    // Notes carry no amounts, so the dollars are undetermined for every case, whatever the type of
    // counter.
    QCOMPARE(dollars, modPacewarden::dollarsNotDetermined());
}

void tst_modPacewarden::transactions_data()
{
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<QList<Transaction>>("rows");
    QTest::addColumn<Expected>("expected");
    const int none = modPacewarden::NotDetermined;
    // DOS at midnight and DOE at 17:00 of the same day, so two calls for one day share both dates
    // and form one visit.
    const auto visit = [](int day, const QString &procedure = u"SVC"_s) {
        return Transaction { at(3, day), at(3, day, 17), procedure };
    };

    Counter expired;
    expired.expiresOn = at(3, 5);
    expired.visitsAllowed = 5;
    // Unlike with notes, an expired counter is still counted: the services of 2 and 4 March are
    // inside, the one of 6 March is after the expiry, so 5 - 2 = 3 visits remain and the days are
    // -5.
    QTest::newRow("expired with visits left: both reported")
        << expired << QList<Transaction> { visit(2), visit(4), visit(6) }
        << Expected { false, 3, -5, false, true };
    Counter open;
    open.visitsAllowed = 2;
    QTest::newRow("an adjustment and a service on one DOS and DOE: one visit")
        << open << QList<Transaction> { visit(2), visit(2, u"ADJ"_s) }
        << Expected { true, 1, none };
    // The same DOS with another DOE is a group of its own, so 2 - 2 = 0 remain and the counter is
    // used up.
    QTest::newRow("one DOS entered on two dates: two visits")
        << open << QList<Transaction> { visit(2), Transaction { at(3, 2), at(3, 3, 9), u"SVC"_s } }
        << Expected { false, 0, none, true };
    // Each row fails for its own reason: NOV is marked as no visit, PRD isn't in a service
    // category, XXX isn't in the catalogue. Both visits remain.
    QTest::newRow("a procedure that is no visit, or not a service")
        << open << QList<Transaction> { visit(2, u"NOV"_s), visit(3, u"PRD"_s), visit(4, u"XXX"_s) }
        << Expected { true, 2, none };
    QTest::newRow("a row marked as no visit, or not marked at all")
        << open
        << QList<Transaction> { Transaction { at(3, 2), at(3, 2), u"SVC"_s, -1 },
               Transaction { at(3, 3), at(3, 3), u"SVC"_s, QVariant() } }
        << Expected { true, 2, none };
    // The DOS alone decides about the period: the service of 28 February stays out although it was
    // entered on 1 March. Only today's counts, 2 - 1 = 1.
    QTest::newRow("today counts without an expiry, the day before the begin date not")
        << open << QList<Transaction> { visit(10), Transaction { at(2, 28), at(3, 1), u"SVC"_s } }
        << Expected { true, 1, none };
    Counter endsLater;
    endsLater.expiresOn = at(3, 12);
    endsLater.visitsAllowed = 1;
    QTest::newRow("a service on the end date is inside")
        << endsLater << QList<Transaction> { visit(12) } << Expected { false, 0, 2, true };
    Counter nothingAllowed;
    nothingAllowed.visitsAllowed = 0;
    QTest::newRow("no expiry and nothing allowed: nothing read")
        << nothingAllowed << QList<Transaction> { visit(2) } << Expected { true, none, none };
    // An empty period gives NotDetermined and not the 2 allowed. Rows that are present but don't
    // count, as in the cases above, give 2.
    QTest::newRow("no rows in the period")
        << open << QList<Transaction> {} << Expected { true, none, none };
    Counter never = open;
    never.expiresOn = QDateTime(QDate(9999, 12, 31), QTime(0, 0));
    // Both visits are used, and the days are capped at 32767, the largest 16-bit value.
    QTest::newRow("expiring 31 December 9999")
        << never << QList<Transaction> { visit(2), visit(3) } << Expected { false, 0, 32767, true };
    Counter nextCentury = open;
    nextCentury.expiresOn = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
    QTest::newRow("expiring 1 January 2100")
        << nextCentury << QList<Transaction> { visit(2) }
        << Expected { true, 1, int(QDate(2026, 3, 10).daysTo(QDate(2100, 1, 1))) };
}

void tst_modPacewarden::transactions()
{
    QFETCH(Counter, counter);
    QFETCH(QList<Transaction>, rows);
    QFETCH(Expected, expected);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Clock::Override clock(Now);
    addProcedures(test);
    addTransactions(test, rows);
    Db::Recordset counterRow = addCounter(test, counter);

    qint16 visits = 0;
    qint16 days = 0;
    Currency dollars;
    // Two flags start as true, so the call must clear them itself; a value left untouched would
    // fail most cases.
    bool usedUp = true;
    bool expired = false;
    bool overLimit = true;
    bool failed = false;
    // The true before the failure flag takes every row of the chart, whoever it is billed to.
    const bool inOrder = modPacewarden::ProcessVisitStamp(test.db(), counterRow, visits, days,
        dollars, usedUp, expired, overLimit, QString(), true, &failed);
    QVERIFY(!failed);
    QCOMPARE(inOrder, expected.inOrder);
    QCOMPARE(int(visits), expected.visits);
    QCOMPARE(int(days), expected.days);
    QCOMPARE(usedUp, expected.usedUp);
    QCOMPARE(expired, expected.expired);
    QVERIFY(!overLimit);
}

void tst_modPacewarden::surelyInOrderWithoutCounting_data()
{
    // The quick check may answer yes only when a full count would agree. A false answer means that
    // counting is needed, not that the counter is out of order.
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<QList<Transaction>>("rows");
    QTest::addColumn<bool>("sure");
    const auto visit = [](int day, const QString &procedure = u"SVC"_s) {
        return Transaction { at(3, day), at(3, day, 17), procedure };
    };
    Counter three;
    QTest::newRow("visits to spare") << three << QList<Transaction> { visit(2), visit(3) } << true;
    // Four rows but only two groups, fewer than the 3 allowed, so the answer needs no look at the
    // procedures.
    QTest::newRow("rows of one DOS and DOE are one group")
        << three << QList<Transaction> { visit(2), visit(2, u"ADJ"_s), visit(3), visit(3) } << true;
    QTest::newRow("no rows") << three << QList<Transaction> {} << true;
    // Three groups, two of them no visits: in order, but only counting says so.
    QTest::newRow("as many groups as visits allowed")
        << three << QList<Transaction> { visit(2), visit(3, u"NOV"_s), visit(4, u"PRD"_s) }
        << false;
    QTest::newRow("used up") << three << QList<Transaction> { visit(2), visit(3), visit(4) }
                             << false;
    Counter unlimited;
    // 0 stands for no limit, so three visits don't matter and the later expiry settles the answer.
    unlimited.visitsAllowed = 0;
    unlimited.expiresOn = at(4, 1);
    QTest::newRow("no visit limit, not expired")
        << unlimited << QList<Transaction> { visit(2), visit(3), visit(4) } << true;
    Counter expired = three;
    expired.expiresOn = at(3, 5);
    QTest::newRow("expired") << expired << QList<Transaction> { visit(2) } << false;
    Counter endsToday = three;
    endsToday.expiresOn = at(3, 10);
    // The expiry day itself counts as expired, even with no rows at all.
    QTest::newRow("expiring today") << endsToday << QList<Transaction> {} << false;
    Counter endsLater = three;
    endsLater.expiresOn = at(3, 12);
    QTest::newRow("expiring later") << endsLater << QList<Transaction> { visit(2) } << true;
    Counter insurance = three;
    insurance.type = 1;
    // A dollar limit needs the amounts added up, so the quick check declines although a single
    // charge of 40 is far below 500.
    insurance.chargeLimit = 500;
    QTest::newRow("an insurance counter's dollar limit")
        << insurance << QList<Transaction> { visit(2) } << false;
    // Changing the counter here doesn't affect the row above, which already holds its own copy.
    insurance.chargeLimit = QVariant();
    QTest::newRow("an insurance counter without one")
        << insurance << QList<Transaction> { visit(2) } << true;
    Counter huge = three;
    // 40000 exceeds the 32767 a qint16 holds, so the check declines although only one visit was
    // made.
    huge.visitsAllowed = 40000;
    QTest::newRow("more visits allowed than a 16-bit count holds")
        << huge << QList<Transaction> { visit(2) } << false;
}

void tst_modPacewarden::surelyInOrderWithoutCounting()
{
    QFETCH(Counter, counter);
    QFETCH(QList<Transaction>, rows);
    QFETCH(bool, sure);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Clock::Override clock(Now);
    addProcedures(test);
    addTransactions(test, rows);
    Db::Recordset counterRow = addCounter(test, counter);

    QCOMPARE(modPacewarden::SurelyInOrderByVisitStamp(test.db(), counterRow), sure);
    // Sure means what counting finds.
    qint16 visits = 0;
    qint16 days = 0;
    Currency dollars;
    bool usedUp = false;
    bool expired = false;
    bool overLimit = false;
    const bool inOrder = modPacewarden::ProcessVisitStamp(
        test.db(), counterRow, visits, days, dollars, usedUp, expired, overLimit, QString(), true);
    // The implication runs one way only: a case that isn't sure may still turn out in order, so
    // nothing is asserted for it.
    if (sure)
        QVERIFY(inOrder);
}

void tst_modPacewarden::dollarsOfAnInsuranceCounter()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Clock::Override clock(Now);
    addProcedures(test);
    // Two services of 60, the first billed to "INS" and the second to "PAT", so the total depends
    // on whether the payer is considered.
    for (int day : { 2, 3 })
        test.db().execute(
            u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\", \"ID\", "
            "\"Amount\", \"NotVisit\", \"BillTo\") VALUES (?, ?, ?, 'SVC', 60, 0, ?)"_s,
            { Chart, at(3, day), at(3, day), day == 2 ? u"INS"_s : u"PAT"_s });
    Counter counter;
    counter.type = 1;
    // Visits are unlimited here, so only the dollar limit can put the counter out of order.
    counter.visitsAllowed = 0;
    counter.chargeLimit = 100;
    Db::Recordset row = addCounter(test, counter);
    qint16 visits = 0;
    qint16 days = 0;
    Currency dollars;
    bool usedUp = false;
    bool expired = false;
    bool overLimit = false;
    // Every row: 120 of 100 used.
    QVERIFY(!modPacewarden::ProcessVisitStamp(
        test.db(), row, visits, days, dollars, usedUp, expired, overLimit, QString(), true));
    QVERIFY(overLimit);
    // The remainder is negative once the limit is passed: 100 - 120 = -20.
    QCOMPARE(dollars, -Currency::fromUnits(20));
    // Only the rows billed to "INS": 60 used.
    QVERIFY(modPacewarden::ProcessVisitStamp(
        test.db(), row, visits, days, dollars, usedUp, expired, overLimit, u"INS"_s, false));
    QCOMPARE(dollars, Currency::fromUnits(40));
    // Without a visit limit there is no remainder to report, even though a visit was billed.
    QCOMPARE(int(visits), int(modPacewarden::NotDetermined));
}

void tst_modPacewarden::countedOnTheServerAsByTheRules_data()
{
    QTest::addColumn<QList<StoredRow>>("rows");
    // Returns a QVariant so that a date and the Null "none" can stand in the same column.
    const auto on = [](int month, int day, int hour = 0) { return QVariant(at(month, day, hour)); };
    const QVariant none;

    // The NOV row shares the group but adds neither a visit nor its 25: 49 visits and 1000 - 40 =
    // 960 remain.
    QTest::newRow("a procedure that is no visit beside a service: one visit, one amount")
        << QList<StoredRow> { { on(3, 2), on(3, 2), u"SVC"_s, 0, 40 },
               { on(3, 2), on(3, 2), u"NOV"_s, 0, 25 } };
    QTest::newRow("only a category that is no service: no visit")
        << QList<StoredRow> { { on(3, 2), on(3, 2), u"PRD"_s }, { on(3, 3), on(3, 3), u"LOW"_s },
               { on(3, 4), on(3, 4), u"NOC"_s } };
    // Only NVN counts, since a catalogue entry with NotVisit unset is taken as a visit: 49 visits
    // and 985 remain.
    QTest::newRow("a procedure that is not in the catalogue, or without a category")
        << QList<StoredRow> { { on(3, 2), on(3, 2), u"XXX"_s }, { on(3, 3), on(3, 3), u"NUL"_s },
               { on(3, 4), on(3, 4), u"NVN"_s, 0, 15 } };
    // A negative adjustment lowers the amount of its visit: 40 - 12.5 = 27.5 used, 972.5 left.
    QTest::newRow("two services on one day: one visit, both amounts")
        << QList<StoredRow> { { on(3, 2), on(3, 2, 9), u"SVC"_s, 0, 40 },
               { on(3, 2), on(3, 2, 9), u"ADJ"_s, 0, -12.5 } };
    QTest::newRow("one day entered at two times: two visits")
        << QList<StoredRow> { { on(3, 2), on(3, 2, 9) }, { on(3, 2), on(3, 5, 11) } };
    // The first two rows count and the last two don't, so 48 visits remain. Now is noon, yet 23:00
    // of today is inside.
    QTest::newRow("boundaries: the begin date's midnight and today late in, the rest out")
        << QList<StoredRow> { { on(3, 1), on(3, 1) }, { on(3, 10, 23), on(3, 10, 23) },
               { on(2, 28, 23), on(3, 1) }, { on(3, 11), on(3, 11) } };
    // The two rows without a DOE form one visit of 15, and the row with a DOE on that day is a
    // second one of 40: 48 visits and 945 remain.
    QTest::newRow("Null dates: no DOS is never inside, no DOE is one group of its day")
        << QList<StoredRow> { { none, on(3, 2) }, { on(3, 3), none, u"SVC"_s, 0, 10 },
               { on(3, 3), none, u"ADJ"_s, 0, 5 }, { on(3, 3), on(3, 3) } };
    // On the row itself only 0 counts; Null doesn't, in contrast to an unset NotVisit in the
    // catalogue. One visit of 40 results.
    QTest::newRow("marked as no visit, unmarked, or marked otherwise")
        << QList<StoredRow> { { on(3, 2), on(3, 2), u"SVC"_s, -1 },
               { on(3, 3), on(3, 3), u"SVC"_s, none }, { on(3, 4), on(3, 4), u"SVC"_s, 1 },
               { on(3, 5), on(3, 5), u"SVC"_s, 0 } };
    QTest::newRow("a counting row without an amount: a visit that costs nothing")
        << QList<StoredRow> { { on(3, 2), on(3, 2), u"SVC"_s, 0, none },
               { on(3, 2), on(3, 2), u"PRD"_s, 0, 30 } };
    // Counting every row gives three visits and 70.25. For "INS" alone it is two visits and 10.25,
    // because the group of 3 March keeps only its 7.25.
    QTest::newRow("billed to others, or to nobody")
        << QList<StoredRow> { { on(3, 2), on(3, 2), u"SVC"_s, 0, 40, u"PAT"_s },
               { on(3, 3), on(3, 3), u"SVC"_s, 0, 20, none },
               { on(3, 3), on(3, 3), u"ADJ"_s, 0, 7.25, u"INS"_s },
               { on(3, 4), on(3, 4), u"SVC"_s, 0, 3, u"INS"_s } };
    QTest::newRow("nothing in the period") << QList<StoredRow> { { on(2, 1), on(2, 1) } };
}

// Runs ProcessVisitStamp and countByTheRules over the same rows and compares them, so a change to
// either that alters the rules shows up here.
void tst_modPacewarden::countedOnTheServerAsByTheRules()
{
    QFETCH(QList<StoredRow>, rows);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    Clock::Override clock(Now);
    addProcedures(test);
    // A category whose type is a lower-case "s" and one without a type are
    // no services; NUL has no category, NVN leaves NotVisit unset.
    test.db().execute(u"INSERT INTO \"tblProcedureCategory\" (\"ID\", \"Type\") VALUES "
                      "(31, 's'), (32, NULL)"_s);
    test.db().execute(
        u"INSERT INTO \"tblProcedure\" (\"ID\", \"Category\", \"NotVisit\") "
        "VALUES ('LOW', 31, 0), ('NOC', 32, 0), ('NUL', NULL, 0), ('NVN', 1, NULL)"_s);
    // Codes absent from this map don't count. It must agree with the catalogue rows inserted
    // above, NVN included.
    const QHash<QString, bool> procedures { { u"SVC"_s, true }, { u"ADJ"_s, true },
        { u"NVN"_s, true } };
    for (const StoredRow &row : rows)
        test.db().execute(u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\", \"ID\", "
                          "\"Amount\", \"NotVisit\", \"BillTo\") VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            { Chart, row.dos, row.doe, row.procedure, row.amount, row.notVisit, row.billTo });
    Counter counter;
    counter.type = 1;
    // Limits of 50 visits and 1000 dollars are out of reach for every data row, so what was used
    // is the limit minus the reported remainder.
    counter.visitsAllowed = 50;
    counter.chargeLimit = 1000;
    Db::Recordset counterRow = addCounter(test, counter);
    // These bounds must match the counter: from midnight of the day it was entered, 1 March, to
    // the midnight that ends today, as it has no expiry.
    const QDateTime start = at(3, 1);
    const QDateTime end = at(3, 11);

    // The same stored rows are evaluated twice, first regardless of the payer, then only those
    // billed to "INS".
    for (const bool allRows : { true, false }) {
        const ByTheRules expected
            = countByTheRules(rows, start, end, procedures, u"INS"_s, allRows);
        qint16 visits = 0;
        qint16 days = 0;
        Currency dollars;
        bool usedUp = true;
        bool expired = true;
        bool overLimit = true;
        bool failed = false;
        modPacewarden::ProcessVisitStamp(test.db(), counterRow, visits, days, dollars, usedUp,
            expired, overLimit, u"INS"_s, allRows, &failed);
        QVERIFY(!failed);
        const char *variant = allRows ? "every row" : "billed to INS";
        // Without a row in the period there is no remainder to compare, so both results must be
        // undetermined and the checks below are skipped.
        if (!expected.anyRow) {
            QVERIFY2(visits == modPacewarden::NotDetermined, variant);
            QVERIFY2(dollars == modPacewarden::dollarsNotDetermined(), variant);
            continue;
        }
        QVERIFY2(int(visits) == 50 - expected.visits,
            qPrintable(u"%1: %2 visits remaining"_s.arg(QLatin1String(variant)).arg(visits)));
        QVERIFY2(dollars == Currency::fromUnits(1000) - expected.amount,
            qPrintable(u"%1: %2 remaining"_s.arg(QLatin1String(variant), dollars.toString())));
        QVERIFY(!usedUp);
        QVERIFY(!overLimit);
    }
}

QTEST_MAIN(tst_modPacewarden)
#include "tst_modpacewarden.moc"
