// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "core/schemasetup.h"
#include "patient/modpatient.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querycatalogue.h"
#include "platform/db/recordset.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// The summary lines of the current patient (money due, birthday, missing
// appointment, last visit, referral), the last payments, and the lines of
// the active insurance carriers with the expired-card warning.
class tst_PatientSummary : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot builds the rows for the slot after it, which runs once for every row with a
    // test session of its own.
    void summaryLines_data();
    void summaryLines();
    void lastVisitAndPayments();
    void lastVisitAndPaymentsReadByIndex_data();
    void lastVisitAndPaymentsReadByIndex();
    void referral_data();
    void referral();
    void carrierLines_data();
    void carrierLines();
    void chartWithAnApostrophe();
};

namespace {

// Today in these tests: Friday, 10 April 2026, 10:00.
const QDateTime Now(QDate(2026, 4, 10), QTime(10, 0));

// Midnight, so that dates differ by whole days whatever the hour in Now.
QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

// Counts from the fixed date, not the real one: daysFromToday(-30) is 11 March 2026.
QDateTime daysFromToday(int days)
{
    return QDateTime(Now.date().addDays(days), QTime(0, 0));
}

// Builds the statement from the map, so a row names just the fields it needs. For Chart and Status
// it reads INSERT INTO "table" ("Chart","Status") VALUES (?,?). Table and field names become part
// of the SQL text, while the values are bound and may hold quotes or Null.
void insert(Db::Database &db, const QString &table, const QVariantMap &fields)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // One pass fills the three lists, so the name, the marker and the value of a field share the
    // same place.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        names.append(u'"' + field.key() + u'"');
        marks.append(u"?"_s);
        values.append(field.value());
    }
    db.execute(
        u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(table, names.join(u','), marks.join(u',')),
        values);
}

// Patient "S1", born on the date given (or not), and its financial row.
void addPatient(Db::Database &db, const QVariantMap &personal, const QVariantMap &financial)
{
    // The fixed fields are put in after the caller's, so they win if both give the same one.
    QVariantMap row = personal;
    row.insert(u"Chart"_s, u"S1"_s);
    row.insert(u"First"_s, u"Sam"_s);
    row.insert(u"Last"_s, u"Summary"_s);
    row.insert(u"Status"_s, u"Active"_s);
    insert(db, u"SG_DP"_s, row);
    // No financial fields means no financial row at all, which is a different case from a row of
    // zeros.
    if (financial.isEmpty())
        return;
    // The amounts start at 0 and the caller's fields replace them, so a case states only what
    // matters to it. A Null given by the caller replaces the 0 as well.
    QVariantMap money { { u"Chart"_s, u"S1"_s }, { u"StmtDue"_s, 0 }, { u"CurrentCoPay"_s, 0 },
        { u"CurrentPatient"_s, 0 }, { u"CurrentPatientCollect"_s, 0 } };
    for (auto field = financial.cbegin(); field != financial.cend(); ++field)
        money.insert(field.key(), field.value());
    insert(db, u"tblFinancial"_s, money);
}

void addAppointment(Db::Database &db, const QString &chart, const QDateTime &when)
{
    insert(
        db, u"tblAppointment"_s, { { u"Chart"_s, chart }, { u"Apt"_s, when }, { u"Status"_s, 0 } });
}

// Reads the lines from the session's entry, not from the panel. With no current patient the result
// is an empty list, which then fails the comparison instead of crashing.
QStringList summaryOfCurrent()
{
    const OpenPatientRecord *entry = patientSession().activeEntry();
    return entry ? QStringList(entry->Summary.cbegin(), entry->Summary.cend()) : QStringList();
}

QStringList listItems(const QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->item(row)->text());
    return items;
}

} // namespace

void tst_PatientSummary::summaryLines_data()
{
    // personal and financial are fields for addPatient(), appointment says whether one lies ahead,
    // and lines are the four summary lines expected.
    QTest::addColumn<QVariantMap>("personal");
    QTest::addColumn<QVariantMap>("financial");
    QTest::addColumn<bool>("appointment");
    QTest::addColumn<QStringList>("lines");

    const QVariantMap none;
    const QString noVisit = u"Last Treatment Visit:  N/A"_s;
    const QString noAppointment = u"NO APPOINTMENT SCHEDULED"_s;
    // Fills up with empty strings to four lines, the fixed length of the summary.
    const auto lines = [](const QStringList &given) {
        QStringList four = given;
        while (four.size() < 4)
            four.append(QString());
        return four;
    };
    const auto born = [](const QDateTime &date) { return QVariantMap { { u"DOB"_s, date } }; };

    // The last-visit line appears even when there is no visit; the other kinds of line appear only
    // with something to tell.
    QTest::newRow("nothing to say") << none << none << true << lines({ noVisit });
    // 11 March to 10 April is 30 days.
    QTest::newRow("due, past due for 30 days")
        << none << QVariantMap { { u"StmtDue"_s, 45 }, { u"PastDueDate"_s, daysFromToday(-30) } }
        << true << lines({ u"Due: $45.00     30 day(s)"_s, noVisit });
    // The statement and the co-pay are added: 10 + 2.50 = 12.50. A date still ahead is counted
    // too, as a negative number of days.
    QTest::newRow("past-due date ahead")
        << none
        << QVariantMap { { u"StmtDue"_s, 10 }, { u"CurrentCoPay"_s, u"2.5"_s },
               { u"PastDueDate"_s, daysFromToday(5) } }
        << true << lines({ u"Due: $12.50     -5 day(s)"_s, noVisit });
    // 10 - 10 = 0, so the line is left out, day count and all.
    QTest::newRow("nothing due whatever the date")
        << none
        << QVariantMap { { u"StmtDue"_s, 10 }, { u"CurrentCoPay"_s, -10 },
               { u"PastDueDate"_s, daysFromToday(-30) } }
        << true << lines({ noVisit });
    // Null + 20 must come to 20, not Null. Without a past-due date the line ends after the amount.
    QTest::newRow("a Null amount counts as 0")
        << none << QVariantMap { { u"StmtDue"_s, QVariant() }, { u"CurrentCoPay"_s, 20 } } << true
        << lines({ u"Due: $20.00"_s, noVisit });
    // With CurrentPatientCollect at -1 the current portion is added: 5 + 1000 = 1,005.
    QTest::newRow("current patient portion collected")
        << none
        << QVariantMap { { u"StmtDue"_s, 5 }, { u"CurrentPatient"_s, 1000 },
               { u"CurrentPatientCollect"_s, -1 } }
        << true << lines({ u"Due: $1,005.00"_s, noVisit });
    // CurrentPatientCollect stays at the 0 that addPatient() puts in, so the 1000 is not counted
    // and nothing is due.
    QTest::newRow("current patient portion not collected")
        << none << QVariantMap { { u"CurrentPatient"_s, 1000 } } << true << lines({ noVisit });
    // The age is the one reached on this year's birthday, even before the day: 2026 - 1981 = 45.
    QTest::newRow("birthday in 3 days") << born(day(1981, 4, 13)) << none << true
                                        << lines({ u"BD: 45 years old in 3 days"_s, noVisit });
    QTest::newRow("birthday tomorrow") << born(day(1981, 4, 11)) << none << true
                                       << lines({ u"BD: 45 years old tomorrow"_s, noVisit });
    QTest::newRow("birthday today") << born(day(1981, 4, 10)) << none << true
                                    << lines({ u"BD: 45 years old today"_s, noVisit });
    QTest::newRow("birthday yesterday") << born(day(1981, 4, 9)) << none << true
                                        << lines({ u"BD: 45 years old yesterday"_s, noVisit });
    // 27 March is 14 days back and, in the next row, 24 April is 14 days ahead. Both ends belong
    // to the window.
    QTest::newRow("birthday 14 days ago") << born(day(2000, 3, 27)) << none << true
                                          << lines({ u"BD: 26 years old 14 days ago"_s, noVisit });
    QTest::newRow("birthday in 14 days") << born(day(1990, 4, 24)) << none << true
                                         << lines({ u"BD: 36 years old in 14 days"_s, noVisit });
    // One day beyond the window, so there is no line.
    QTest::newRow("birthday in 15 days")
        << born(day(1990, 4, 25)) << none << true << lines({ noVisit });
    QTest::newRow("no date of birth")
        << born(day(9999, 12, 31)) << none << true << lines({ noVisit });
    QTest::newRow("no appointment") << none << none << false << lines({ noAppointment, noVisit });
    // Five lines would apply: money due, birthday, missing appointment, last visit and referral.
    // They are placed in that order, so the fifth finds no room.
    QTest::newRow("four lines at most: the referral gives way")
        << QVariantMap { { u"DOB"_s, day(1981, 4, 12) }, { u"ReferralType"_s, 0 },
               { u"ReferredBy"_s, u"2024-00001"_s } }
        << QVariantMap { { u"StmtDue"_s, 45 } } << false
        << lines({ u"Due: $45.00"_s, u"BD: 45 years old in 2 days"_s, noAppointment, noVisit });
}

void tst_PatientSummary::summaryLines()
{
    QFETCH(QVariantMap, personal);
    QFETCH(QVariantMap, financial);
    QFETCH(bool, appointment);
    QFETCH(QStringList, lines);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The clock has to be fixed before the patient is opened, because the day counts and ages are
    // worked out then.
    Clock::Override clock(Now);
    // A case without financial fields still gets a row of zeros here; carrierLines() covers a
    // patient with no such row.
    addPatient(
        test.db(), personal, financial.isEmpty() ? QVariantMap { { u"StmtDue"_s, 0 } } : financial);
    // Ten days ahead of the fixed clock, so the missing-appointment line stays away.
    if (appointment)
        addAppointment(test.db(), u"S1"_s, Now.addDays(10));
    QVERIFY(OpenPatient(u"S1"_s, false));
    QCOMPARE(summaryOfCurrent(), lines);
    // The panel shows all four, empty ones included.
    QCOMPARE(listItems(test.panel().cAlert()), lines);
}

void tst_PatientSummary::lastVisitAndPayments()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    Db::Database &db = test.db();
    const QString chart = u"2024-00006"_s; // Kenji Harada
    // Keeps the missing-appointment line out, so that the last visit stands second, below the
    // money due.
    addAppointment(db, chart, Now.addDays(3));
    QVERIFY(OpenPatient(chart, false));
    // No visit and no payment on file.
    QCOMPARE(summaryOfCurrent().value(1), u"Last Treatment Visit:  N/A"_s);
    // With no payment the caption stands alone, its two trailing spaces included.
    QCOMPARE(test.panel().cActPat(6)->text(), u"Last Pat. Pymt:  "_s);
    QCOMPARE(test.panel().cActPat(7)->text(), u"Last Ins. Pymt:  "_s);

    // Adds one charge or payment line for the chart; the code decides whether it counts as a
    // visit, a patient payment or an insurance payment.
    const auto transaction = [&](const QDateTime &dos, const QString &code) {
        insert(db, u"tblTransaction"_s,
            { { u"Chart"_s, chart }, { u"DOS"_s, dos }, { u"DOE"_s, dos }, { u"ID"_s, code },
                { u"LineNo"_s, 1 } });
    };
    // Two visits, of which the later one, 9 March, must be found. The lines after them are later
    // or of another kind and must not move that date.
    transaction(day(2026, 3, 2), u"98940"_s);
    transaction(day(2026, 3, 9), u"98941"_s);
    transaction(day(2026, 3, 16), u"97010"_s); // hot packs: not a visit
    transaction(day(2026, 3, 9), u"PPAY"_s);
    transaction(day(2026, 3, 20), u"IPAY"_s);
    // A visit's charge marked as no visit of its own, later than the visits.
    insert(db, u"tblTransaction"_s,
        { { u"Chart"_s, chart }, { u"DOS"_s, day(2026, 3, 12) }, { u"DOE"_s, day(2026, 3, 12) },
            { u"ID"_s, u"98940"_s }, { u"LineNo"_s, 2 }, { u"NotVisit"_s, -1 } });
    // The patient stays open: a refresh alone has to pick up the new transactions.
    RefreshPatientPanel();
    // 16 March is not a visit and 12 March is marked NotVisit, so 9 March remains. Month and day
    // are written without leading zeros.
    QCOMPARE(summaryOfCurrent(),
        (QStringList { u"Due: $20.00"_s, u"Last Treatment Visit:  3/9/2026"_s,
            u"Referred by:  Lydia Ostrander"_s, QString() }));
    QCOMPARE(test.panel().cActPat(6)->text(), u"Last Pat. Pymt:  3/9/2026"_s);
    QCOMPARE(test.panel().cActPat(7)->text(), u"Last Ins. Pymt:  3/20/2026"_s);
}

void tst_PatientSummary::lastVisitAndPaymentsReadByIndex_data()
{
    // query is the saved query's name, index the index its plan must use, and sorts how many
    // sorting steps the plan may have.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("sorts"); // the chart's policies in their order
    // Each procedure of the kind is looked up on its own.
    QTest::newRow("last visit by procedure")
        << u"qryPatientLastVisit"_s << u"ndxChartIDDOS.tblTransaction"_s << 0;
    QTest::newRow("last patient payment by procedure")
        << u"qryPatientLastPatientPayment"_s << u"ndxChartIDDOS.tblTransaction"_s << 0;
    QTest::newRow("last insurance payment by procedure")
        << u"qryPatientLastInsurancePayment"_s << u"ndxChartIDDOS.tblTransaction"_s << 0;
    // The one sort allowed puts the policies in order; the dates read beside them must not add
    // another.
    QTest::newRow("the panel's rows: the dates beside the policies")
        << u"qryPatientPanel"_s << u"ndxChartIDDOS.tblTransaction"_s << 1;
}

// The panel reads these at every refresh: a chart with thousands of charges
// must not have them all read and sorted.
void tst_PatientSummary::lastVisitAndPaymentsReadByIndex()
{
    QFETCH(QString, query);
    QFETCH(QString, index);
    QFETCH(int, sorts);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // EXPLAIN QUERY PLAN and the wording searched for below belong to SQLite.
    if (test.db().engine() != Db::Engine::Sqlite)
        QSKIP("the plan of a few rows says nothing on PostgreSQL");
    // The plan is taken from the query as the catalogue holds it, so a change to the saved text is
    // tested here without copying it.
    const Db::QueryCatalogue::Query *saved
        = SchemaSetup::catalogue(SchemaSetup::Kind::Public)->find(query);
    QVERIFY(saved);
    // The saved SQL is turned into a form with positional markers, and parameters has one entry
    // for each value to bind.
    const Db::PositionalSql positional = Db::toPositional(saved->sql);
    // The chart at each of its markers.
    const QVariantList charts(positional.parameters.size(), u"2024-00006"_s);
    // This asks SQLite how it would run the query without running it, so the chart needs no
    // transactions.
    Db::Recordset plan = test.db().openRecordset(
        u"EXPLAIN QUERY PLAN "_s + positional.sql, Db::RecordsetType::Snapshot, charts);
    QStringList steps;
    // The fourth column of the plan, counted from 0 as 3, is the text describing the step.
    for (; !plan.eof(); plan.moveNext())
        steps.append(plan.value(3).toString());
    const QString joined = steps.join(u" | "_s);
    QVERIFY2(joined.contains(index), qPrintable(joined));
    // SQLite names a temporary B-tree in each step that sorts without the help of an index. The
    // number must match exactly, and a failure prints the whole plan.
    QVERIFY2(joined.count(u"TEMP B-TREE"_s) == sorts, qPrintable(joined));
}

void tst_PatientSummary::referral_data()
{
    // type decides which field is read: 0 looks up the patient in referredBy, 1000 the attorney in
    // attorney.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("referredBy");
    QTest::addColumn<QString>("attorney");
    QTest::addColumn<QString>("line");
    QTest::newRow("another patient")
        << 0 << u"2024-00001"_s << QString() << u"Referred by:  Lydia Ostrander"_s;
    // A chart with no patient behind it leaves the line empty instead of showing the bare number.
    QTest::newRow("a patient not on file") << 0 << u"NOBODY"_s << QString() << QString();
    QTest::newRow("no referring patient") << 0 << QString() << QString() << QString();
    QTest::newRow("an active attorney")
        << 1000 << QString() << u"A200"_s << u"Represented by: Pellinore & Vask, Attorneys"_s;
    QTest::newRow("an attorney no longer active") << 1000 << QString() << u"A299"_s << QString();
    // Both fields are filled with values that give a line under their own type, so this shows that
    // another type reads neither.
    QTest::newRow("another kind of referral") << 2 << u"2024-00001"_s << u"A200"_s << QString();
}

void tst_PatientSummary::referral()
{
    QFETCH(int, type);
    QFETCH(QString, referredBy);
    QFETCH(QString, attorney);
    QFETCH(QString, line);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    Db::Database &db = test.db();
    // The inactive attorney is added here, so that the row for A299 fails on the status and not
    // because the attorney is missing.
    insert(db, u"tblAttorney"_s,
        { { u"ID"_s, u"A299"_s }, { u"Status"_s, u"Inactive"_s },
            { u"Name"_s, u"Retired Firm"_s } });
    addPatient(db,
        { { u"ReferralType"_s, type }, { u"ReferredBy"_s, referredBy }, { u"AttyID"_s, attorney } },
        { { u"StmtDue"_s, 0 } });
    // With an appointment ahead and nothing due, the last visit comes first and the referral
    // second.
    addAppointment(db, u"S1"_s, Now.addDays(1));
    QVERIFY(OpenPatient(u"S1"_s, false));
    // A referral that gives no text leaves the same empty string as the unused lines, so the cases
    // with and without one share this comparison.
    QCOMPARE(summaryOfCurrent(),
        (QStringList { u"Last Treatment Visit:  N/A"_s, line, QString(), QString() }));
}

void tst_PatientSummary::carrierLines_data()
{
    QTest::addColumn<QVariantList>("policies"); // carrier, rank, status, co-pay, its type, end
    // alarms is the number of warning sounds expected from opening the patient once.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("alarms");

    const QVariant null;
    // Packs one policy in the order in which carrierLines() unpacks it. The QVariant around the
    // list keeps the policy a single element of the outer list.
    const auto policy
        = [](const QString &carrier, const QVariant &rank, int status, const QVariant &coPay,
              const QVariant &coPayType, const QVariant &ends) {
              return QVariant(QVariantList { carrier, rank, status, coPay, coPayType, ends });
          };
    // Status 0 is not active, so even a policy of the first rank gives no line.
    QTest::newRow("no active policy")
        << QVariantList { policy(u"BSM"_s, 0, 0, 20, 0, null) } << QStringList() << 0;
    // The active policy is the only line shown, yet it reads Secondary, because its ZOrder is 1.
    QTest::newRow("rank follows ZOrder, not the position")
        << QVariantList { policy(u"BSM"_s, 0, 0, 20, 0, null), policy(u"CRW"_s, 1, 1, 20, 0, null) }
        << QStringList { u"20%; Crestway Insurance Company (CRW); Secondary;"_s } << 0;
    // Given as 3, 2, 0, 4 and listed as 0, 2, 3, 4. The missing rank 1 is not closed up, so
    // Tertiary follows Primary. Co-pay type 1 puts a dollar sign before the amount and type 0 a
    // percent sign after it; 12.5 is not padded to two decimals.
    QTest::newRow("ranks in order, amounts as they are")
        << QVariantList { policy(u"NGV"_s, 3, 1, 0, 1, null),
               policy(u"CRW"_s, 2, 1, u"12.5"_s, 1, null), policy(u"BSM"_s, 0, 1, 15, 1, null),
               policy(u"HRB"_s, 4, 1, 10, 0, null) }
        << QStringList { u"$15; Bluestem Mutual Health (BSM); Primary;"_s,
               u"$12.5; Crestway Insurance Company (CRW); Tertiary;"_s,
               u"$0; Northgate Workers' Comp Fund (NGV); Quaternary;"_s,
               u"10%; Harborline Casualty (HRB); 5+ Active;"_s }
        << 0;
    // A Null rank comes before rank 1 and reads as 5+ Active. A Null type is shown in dollars, and
    // a Null co-pay leaves the percent sign without a number.
    QTest::newRow("no rank, no co-pay type, no co-pay")
        << QVariantList { policy(u"BSM"_s, null, 1, 15, null, null),
               policy(u"CRW"_s, 1, 1, null, 0, null) }
        << QStringList { u"$15; Bluestem Mutual Health (BSM); 5+ Active;"_s,
               u"%; Crestway Insurance Company (CRW); Secondary;"_s }
        << 0;
    // The panel reads its policies beside the chart's dates: a policy whose
    // carrier row is gone gives no line, as none gives none.
    QTest::newRow("a policy whose carrier is gone is left out")
        << QVariantList { policy(u"GONE"_s, 0, 1, 15, 1, null),
               policy(u"BSM"_s, 1, 1, 15, 1, null) }
        << QStringList { u"$15; Bluestem Mutual Health (BSM); Secondary;"_s } << 0;
    QTest::newRow("ended yesterday: verify the card")
        << QVariantList { policy(u"CRW"_s, 0, 1, 15, 1, daysFromToday(-1)) }
        << QStringList { u"VERIFY INS. CARD: $15; Crestway Insurance Company (CRW); Primary;"_s }
        << 1;
    // The last day already counts as expired: an end on 10 April is flagged, one on 11 April is
    // not.
    QTest::newRow("ends today: verify the card, tomorrow: still in force")
        << QVariantList { policy(u"CRW"_s, 0, 1, 15, 1, daysFromToday(0)),
               policy(u"BSM"_s, 1, 1, 15, 1, daysFromToday(1)) }
        << QStringList { u"VERIFY INS. CARD: $15; Crestway Insurance Company (CRW); Primary;"_s,
               u"$15; Bluestem Mutual Health (BSM); Secondary;"_s }
        << 1;
    // Each expired policy sounds its own alarm, and its rank and amount are still shown after the
    // warning.
    QTest::newRow("two expired: two alarms")
        << QVariantList { policy(u"CRW"_s, 0, 1, 15, 1, day(2025, 12, 31)),
               policy(u"BSM"_s, 1, 1, 20, 0, day(2026, 1, 31)) }
        << QStringList { u"VERIFY INS. CARD: $15; Crestway Insurance Company (CRW); Primary;"_s,
               u"VERIFY INS. CARD: 20%; Bluestem Mutual Health (BSM); Secondary;"_s }
        << 2;
}

void tst_PatientSummary::carrierLines()
{
    QFETCH(QVariantList, policies);
    QFETCH(QStringList, lines);
    QFETCH(int, alarms);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    // With no financial fields there is no financial row, so the carrier lines must come out
    // without one.
    addPatient(test.db(), {}, {});
    for (const QVariant &policy : std::as_const(policies)) {
        // The places are those of the policy helper: carrier, rank, status, co-pay, its type and
        // end date.
        const QVariantList p = policy.toList();
        insert(test.db(), u"tblThirdParty"_s,
            { { u"Chart"_s, u"S1"_s }, { u"id"_s, p[0] }, { u"ZOrder"_s, p[1] },
                { u"Status"_s, p[2] }, { u"CoPay"_s, p[3] }, { u"CoPayType"_s, p[4] },
                { u"InsTerDate"_s, p[5] } });
    }
    QVERIFY(OpenPatient(u"S1"_s, false));
    QCOMPARE(listItems(test.panel().cListActiveCarriers()), lines);
    // Counted before the second refresh below, so that the number belongs to opening the patient
    // alone.
    QCOMPARE(test.alarms().size(), alarms);
    if (alarms)
        QVERIFY(test.alarms().first().endsWith(u"/Alarm.wav"_s));
    // An expired card is told by the line and the sound; it must not stop the user with a message.
    QVERIFY(test.prompts().isEmpty());

    // The next refresh lists them afresh.
    RefreshPatientPanel();
    // The same lines again, neither doubled nor lost.
    QCOMPARE(listItems(test.panel().cListActiveCarriers()), lines);
}

// An apostrophe would end a quoted text in SQL. Opening the patient and reading the policies must
// both find the chart with it, which they do when the chart is passed as a value.
void tst_PatientSummary::chartWithAnApostrophe()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Clock::Override clock(Now);
    // The last name has an apostrophe as well, so the name is tried along with the chart.
    insert(test.db(), u"SG_DP"_s,
        { { u"Chart"_s, u"O'1"_s }, { u"First"_s, u"Ann"_s }, { u"Last"_s, u"O'Hara"_s } });
    insert(test.db(), u"tblThirdParty"_s,
        { { u"Chart"_s, u"O'1"_s }, { u"id"_s, u"BSM"_s }, { u"ZOrder"_s, 0 }, { u"Status"_s, 1 },
            { u"CoPay"_s, 20 }, { u"CoPayType"_s, 1 } });
    // There is no financial row and no appointment for this chart; only the policy is needed for
    // the line below.
    QVERIFY(OpenPatient(u"O'1"_s, false));
    QCOMPARE(listItems(test.panel().cListActiveCarriers()),
        QStringList { u"$20; Bluestem Mutual Health (BSM); Primary;"_s });
    // A query that failed on the apostrophe could otherwise go unnoticed behind a message to the
    // user.
    QVERIFY(test.prompts().isEmpty());
}

// Supplies main() for this test program; the moc file below completes the Q_OBJECT class declared
// in this source file.
QTEST_MAIN(tst_PatientSummary)
#include "tst_patientsummary.moc"
