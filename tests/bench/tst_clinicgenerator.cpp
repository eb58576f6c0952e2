// SPDX-License-Identifier: GPL-2.0-or-later
// The benchmark's clinic generator, at a tiny size: the rows it promises, on
// both engines alike.
#include "clinic/clinicgenerator.h"

#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/testdatabase.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

using namespace BenchClinic;

// Fills one database with a tiny generated clinic and then only reads it, so the tests share the
// rows and may run in any order after initTestCase(). Most checks are data rows holding a
// statement, its bound values and the expected result, which scalar() fetches as a single value.
// The expected counts are worked out from the same m_size and m_today that generate() was given,
// so a change of size moves both sides together. The last two tests look inside stored records:
// treatment plans against the catalogues, and the newest records against what storedVisitRecord()
// gives.
class tst_ClinicGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void counts_data();
    void counts();
    void sameRowsOnEveryEngine_data();
    void sameRowsOnEveryEngine();
    void everyRowBelongsToAPatient_data();
    void everyRowBelongsToAPatient();
    void treatmentPlansNameWhatTheCataloguesHold();
    void notedRecordsAreWhatTheirWindowsStore_data();
    void notedRecordsAreWhatTheirWindowsStore();

private:
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // The database is declared after its server so that it is also destroyed first, the order
    // cleanupTestCase() follows explicitly.
    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Db::Database> m_db;
    const ClinicSize m_size = ClinicSize::tiny();
    // A fixed Monday, so that the generated rows and the expectations do not depend on the day the
    // test runs. The alarm and message checks use 1 January 2026 as their limit, which lies before
    // it.
    const QDate m_today { 2026, 3, 9 };
};

// The schema has to exist before generate() can fill it, and the whole clinic is made once because
// no test changes it.
void tst_ClinicGenerator::initTestCase()
{
    m_server = std::make_unique<TestDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_server);
    m_db = m_server->open();
    SchemaSetup::create(*m_db, SchemaSetup::Kind::Public);
    generate(*m_db, m_size, m_today);
}

// The connection closes before the server it was opened from goes away.
void tst_ClinicGenerator::cleanupTestCase()
{
    m_db.reset();
    m_server.reset();
}

// Gives the first column of the first row, or an invalid QVariant when the statement finds no row.
// The callers convert the result, so a missing row reads as 0 or as an empty text.
QVariant tst_ClinicGenerator::scalar(const QString &sql, const QVariantList &values)
{
    Db::Recordset rs = m_db->openRecordset(sql, Db::RecordsetType::Snapshot, values);
    return rs.hasCurrent() ? rs.value(0) : QVariant();
}

// Each row pairs a counting statement with a number computed from the size. Day ranges are
// half-open, from midnight up to but not including the next midnight, so an appointment at any
// time of the day counts and one at the following midnight does not.
void tst_ClinicGenerator::counts_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("expected");
    const int types = int(visitTypes().size());
    QTest::newRow("patients") << u"SELECT COUNT(*) FROM \"SG_DP\""_s << QVariantList()
                              << m_size.patients;
    // A history visit writes one record per window type, so both histories add their visits times
    // this number to the ordinary visit records. With 10 and 40 visits and 3 types that would be
    // 150 more rows.
    const int windowTypes = int(chartWindowTypes().size());
    const int shortHistory = chartHistoryVisits(m_size, Growth::Tenth);
    const int longHistory = chartHistoryVisits(m_size, Growth::Tenfold);
    QTest::newRow("visit records")
        << u"SELECT COUNT(*) FROM \"SG_DSD\""_s << QVariantList()
        << m_size.visitRecords + (shortHistory + longHistory) * windowTypes;
    // The ordinary patients' rows of these charts all lie before 2023: from
    // then on, the history's own rows alone, a visit a day to the end of 2025.
    const QDate since(2023, 1, 1);
    // Both histories are checked with the same five statements, which share one list of bound
    // values: the chart and the first day counted.
    for (const Growth growth : { Growth::Tenth, Growth::Tenfold }) {
        const QString chart = chartHistoryChart(growth);
        // From 1 January 2023 to 1 January 2026 is 365 + 366 + 365 = 1096 days, so at one visit a
        // day no more than 1096 visits can fall in the range. A shorter history is expected whole,
        // a longer one is cut to 1096.
        const int visits
            = std::min(chartHistoryVisits(m_size, growth), int(since.daysTo(QDate(2026, 1, 1))));
        const QByteArray name = growth == Growth::Tenth ? "short history" : "long history";
        const QVariantList values { chart, QDateTime(since, QTime(0, 0)) };
        QTest::newRow(QByteArray(name + ": a window record of each type a visit").constData())
            << u"SELECT COUNT(DISTINCT \"Created\") FROM \"SG_DSD\" WHERE \"Chart\" = ? "
               "AND \"Created\" >= ? AND \"Type\" = 'ROM'"_s
            << values << visits;
        // Table and column names cannot be bound as parameters, so they are put into the
        // statement's text; the chart and the date are still bound.
        for (const auto &[table, date] :
            { std::pair { "SG_DSIRTF", "NoteDate" }, std::pair { "tblDXSet", "DxDate" },
                std::pair { "tblXray", "Date" }, std::pair { "tblPalpation", "ExamDate" } })
            QTest::newRow(QByteArray(name + ": one a visit in " + table).constData())
                << u"SELECT COUNT(*) FROM \"%1\" WHERE \"Chart\" = ? AND \"%2\" >= ?"_s.arg(
                       QLatin1StringView(table), QLatin1StringView(date))
                << values << visits;
    }
    // The small growth day never has fewer appointments than there are providers. With 3 providers
    // and 20 appointments today, a tenth would be 2, so 3 are expected.
    const int tenthDay = std::max(m_size.providers, m_size.appointmentsToday / 10);
    const int tenfoldDay = m_size.appointmentsToday * 10;
    QTest::newRow("appointments, today's and the growth days' included")
        << u"SELECT COUNT(*) FROM \"tblAppointment\""_s << QVariantList()
        << m_size.appointments + m_size.appointmentsToday + tenthDay + tenfoldDay;
    QTest::newRow("the day with ten times today's appointments")
        << u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Apt\" >= ? AND \"Apt\" < ?"_s
        << QVariantList { QDateTime(growthDay(Growth::Tenfold, m_today), QTime(0, 0)),
               QDateTime(growthDay(Growth::Tenfold, m_today).addDays(1), QTime(0, 0)) }
        << tenfoldDay;
    // 8 January 2019 is a Tuesday, an ordinary working day, and one provider's appointments on it
    // must fill the daily number exactly.
    QTest::newRow("a day of one provider")
        << u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Provider\" = ? AND "
           "\"Apt\" >= ? AND \"Apt\" < ?"_s
        << QVariantList { providerIds(m_size).last(), QDateTime(QDate(2019, 1, 8), QTime(0, 0)),
               QDateTime(QDate(2019, 1, 9), QTime(0, 0)) }
        << m_size.appointmentsPerDay;
    // The range runs from Saturday 12 January to the start of Monday 14 January 2019, so it covers
    // both weekend days and nothing of the Monday.
    QTest::newRow("no appointment on a weekend")
        << u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Apt\" >= ? AND \"Apt\" < ?"_s
        << QVariantList { QDateTime(QDate(2019, 1, 12), QTime(0, 0)),
               QDateTime(QDate(2019, 1, 14), QTime(0, 0)) }
        << 0;
    // One template row per provider, weekday and slot: 2 providers with 8 appointments a day would
    // give 2 * 5 * 8 = 80 rows.
    QTest::newRow("every provider's template, Monday to Friday")
        << u"SELECT COUNT(*) FROM \"tblProviderSchedule\""_s << QVariantList()
        << m_size.providers * 5 * m_size.appointmentsPerDay;
    // The text pattern leaves out any message of this chart that is worded otherwise, so only the
    // office messages are compared with their number.
    QTest::newRow("the office patient's own messages")
        << u"SELECT COUNT(*) FROM \"tblPatientMessage\" WHERE \"Chart\" = ? "
           "AND \"Description\" LIKE 'Call about the claim %'"_s
        << QVariantList { officePatientChart() } << m_size.officeMessages;
    QTest::newRow("the office patient's own C-4 reports")
        << u"SELECT COUNT(*) FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ? "
           "AND \"NYC4WCBCaseNo\" LIKE 'W%'"_s
        << QVariantList { officePatientChart() } << m_size.officeReports;
    // The join pairs each charge with the chart's counter of type 2, so a second such counter
    // would count the charges twice. Every one of the three charges a visit must lie on or after
    // the counter's entry date and before today to reach the expected number.
    QTest::newRow("the big patient's diagnosis counter covers all its charges")
        << u"SELECT COUNT(*) FROM \"tblTransaction\" t JOIN \"tblVisitCounter\" c "
           "ON c.\"Chart\" = t.\"Chart\" AND c.\"Type\" = 2 WHERE t.\"Chart\" = ? "
           "AND t.\"DOS\" >= c.\"EnteredOn\" AND t.\"DOS\" < ?"_s
        << QVariantList { bigPatientChart(), QDateTime(m_today, QTime(0, 0)) }
        << 3 * m_size.bigPatientVisits;
    // Counts the charges dated before their policy's counter was entered, so a single charge
    // outside the counter makes the result more than 0. The counter is matched on both its owner
    // and its creation value, not on the owner alone.
    QTest::newRow("the long history's policy counter covers every charge")
        << u"SELECT COUNT(*) FROM \"tblTransaction\" t JOIN \"tblThirdParty\" p "
           "ON p.\"Chart\" = t.\"Chart\" JOIN \"tblVisitCounter\" c ON c.\"Owner\" = "
           "p.\"RecordID\" AND c.\"RecordCreated\" = p.\"CounterId\" AND c.\"Type\" = 1 "
           "WHERE t.\"Chart\" = ? AND t.\"DOS\" < c.\"EnteredOn\""_s
        << QVariantList { historyPatientChart(Growth::Tenfold) } << 0;
    QTest::newRow("the long history: three charges a visit")
        << u"SELECT COUNT(*) FROM \"tblTransaction\" WHERE \"Chart\" = ? AND \"LineNo\" > 1"_s
        << QVariantList { historyPatientChart(Growth::Tenfold) }
        << 2 * grown(m_size.bigPatientVisits, Growth::Tenfold);
    // The division drops the remainder: 2 to 5 patients give 1 expired counter, and the sixth
    // brings the second.
    QTest::newRow("ordinary counters: one in four expired")
        << u"SELECT COUNT(*) FROM \"tblVisitCounter\" WHERE \"Type\" = 2 AND "
           "\"ExpiresOn\" < ?"_s
        << QVariantList { QDateTime(m_today, QTime(0, 0)) } << (m_size.patients + 2) / 4;
    QTest::newRow("today's appointments, all waiting")
        << u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Apt\" >= ? AND "
           "\"Apt\" < ? AND \"Status\" = 0"_s
        << QVariantList { QDateTime(m_today, QTime(0, 0)),
               QDateTime(m_today.addDays(1), QTime(0, 0)) }
        << m_size.appointmentsToday;
    // The big patient's extra sets come from an integer division, one for every ten full visits:
    // 12 visits add 1. The histories add one set for each visit.
    QTest::newRow("a diagnosis set each, more for the big patient")
        << u"SELECT COUNT(*) FROM \"tblDXSet\""_s << QVariantList()
        << m_size.patients + m_size.bigPatientVisits / 10 + shortHistory + longHistory;
    // An ordinary appointment brings one charge, and a visit of the big patient or of its tenth
    // and tenfold versions brings three. Today's appointments and those of the growth days are
    // left out of this sum, although the appointment total above includes them.
    QTest::newRow("charges") << u"SELECT COUNT(*) FROM \"tblTransaction\""_s << QVariantList()
                             << m_size.appointments
            + 3
                * (grown(m_size.bigPatientVisits, Growth::Tenth) + m_size.bigPatientVisits
                    + grown(m_size.bigPatientVisits, Growth::Tenfold));
    // The joins multiply: a chart with one row in each table gives one result row, and the big
    // patient's six policies give six. That is five more than the number of patients. A missing
    // row would drop its patient from the result, and a duplicate would add to it.
    QTest::newRow("the General window's rows: financial, policy and user-defined, one each; "
                  "the big patient's six policies")
        << u"SELECT COUNT(*) FROM \"SG_DP\" p "
           "JOIN \"tblFinancial\" f ON f.\"Chart\" = p.\"Chart\" "
           "JOIN \"tblThirdParty\" t ON t.\"Chart\" = p.\"Chart\" "
           "JOIN \"tblUserDefinedData\" u ON u.\"Chart\" = p.\"Chart\""_s
        << QVariantList() << m_size.patients + 5;
    // Two charts are set aside, the big patient's and the long history's, and any other chart that
    // reaches the big patient's number of records, visits times types, is an error. The subquery
    // is given a name because some engines refuse one without.
    QTest::newRow("no other patient but the long history has as many visit records")
        << u"SELECT COUNT(*) FROM (SELECT \"Chart\" FROM \"SG_DSD\" WHERE \"Chart\" <> ? "
           "AND \"Chart\" <> ? GROUP BY \"Chart\" HAVING COUNT(*) >= ?) busy"_s
        << QVariantList { bigPatientChart(), chartHistoryChart(Growth::Tenfold),
               m_size.bigPatientVisits * types }
        << 0;
    // The office messages are made at three sizes, a tenth, the plain number and tenfold, and all
    // three add to the ordinary messages.
    QTest::newRow("pop-up messages")
        << u"SELECT COUNT(*) FROM \"tblPatientMessage\""_s << QVariantList()
        << m_size.messages + grown(m_size.officeMessages, Growth::Tenth) + m_size.officeMessages
            + grown(m_size.officeMessages, Growth::Tenfold);
    // The messages must satisfy all the conditions at once, so one that is not yet due on 1
    // January 2026 would bring the count below eight.
    QTest::newRow("the average patient: eight pop-up messages, all due")
        << u"SELECT COUNT(*) FROM \"tblPatientMessage\" WHERE \"Chart\" = ? "
           "AND \"SG\" <> 0 AND \"Status\" = 0 AND \"DueDate\" <= ?"_s
        << QVariantList { averagePatientChart(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)) } << 8;
    QTest::newRow("projects") << u"SELECT COUNT(*) FROM \"tblAction\""_s << QVariantList()
                              << m_size.actions;
    QTest::newRow("the average patient's 200 projects")
        << u"SELECT COUNT(*) FROM \"tblAction\" WHERE \"Chart\" = ?"_s
        << QVariantList { averagePatientChart() } << 200;
    // Both conditions matter: alarms that are due for another user and later alarms of this user
    // are left out.
    QTest::newRow("ten alarms have come for one user")
        << u"SELECT COUNT(*) FROM \"tblAction\" WHERE \"Alarm\" <= ? "
           "AND \"Responsible\" = ?"_s
        << QVariantList { QDateTime(QDate(2026, 1, 1), QTime(0, 0)), alarmUser() } << 10;
}

void tst_ClinicGenerator::counts()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, expected);
    QCOMPARE(scalar(sql, values).toInt(), expected);
}

void tst_ClinicGenerator::sameRowsOnEveryEngine_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    // The expected value is a QVariant because some rows expect a moment and others a text; the
    // test chooses its comparison by the type held here.
    QTest::addColumn<QVariant>("expected");
    // Visit 11 (the last) of the big patient: day 22, the tenth type nine minutes on.
    QTest::newRow("the big patient's newest assessment")
        << u"SELECT MAX(\"Created\") FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'ASMT'"_s
        << QVariantList { bigPatientChart() }
        << QVariant(QDateTime(QDate(2019, 1, 29), QTime(8, 9)));
    QTest::newRow("names keep their accents")
        << u"SELECT \"First\" FROM \"SG_DP\" WHERE \"Chart\" = '100023'"_s << QVariantList()
        << QVariant(u"Anaïs"_s);
    QTest::newRow("today's first appointment")
        << u"SELECT MIN(\"Apt\") FROM \"tblAppointment\" WHERE \"Status\" = 0"_s << QVariantList()
        << QVariant(QDateTime(m_today, QTime(8, 0)));
    QTest::newRow("the average patient is on file")
        << u"SELECT \"Status\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s
        << QVariantList { averagePatientChart() } << QVariant(u"Active"_s);
}

void tst_ClinicGenerator::sameRowsOnEveryEngine()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QVariant, expected);
    const QVariant actual = scalar(sql, values);
    // An engine may return the result of MIN or MAX on a date column as text, so a moment is
    // compared after conversion to QDateTime. Everything else is compared as text.
    if (expected.typeId() == QMetaType::QDateTime)
        QCOMPARE(actual.toDateTime(), expected.toDateTime());
    else
        QCOMPARE(actual.toString(), expected.toString());
}

void tst_ClinicGenerator::everyRowBelongsToAPatient_data()
{
    QTest::addColumn<QString>("table");
    for (const char *table : { "SG_DSD", "tblAppointment", "tblDXSet", "tblTransaction" })
        QTest::newRow(table) << QString::fromLatin1(table);
}

void tst_ClinicGenerator::everyRowBelongsToAPatient()
{
    QFETCH(QString, table);
    // A row whose chart is NULL counts as an orphan too, because the comparison in the subquery is
    // then never true. NOT IN would have passed over such a row.
    QCOMPARE(scalar(u"SELECT COUNT(*) FROM \"%1\" r WHERE NOT EXISTS "
                    "(SELECT 1 FROM \"SG_DP\" p WHERE p.\"Chart\" = r.\"Chart\")"_s.arg(table))
                 .toInt(),
        0);
}

// Every stored plan, "<care><visit><M:R, R~M:R~><message>", names a care and a
// visit status of the catalogues (or none) and active modalities and regions
// that exist: the plan window opens on it without a word.
void tst_ClinicGenerator::treatmentPlansNameWhatTheCataloguesHold()
{
    // Reads the first column of every row as text, in the order the engine returns it; the lists
    // serve only for lookups, so no ORDER BY is needed.
    const auto ids = [this](const QString &sql) {
        QStringList result;
        for (Db::Recordset rs = m_db->openRecordset(sql, Db::RecordsetType::Snapshot); !rs.eof();
             rs.moveNext())
            result.append(rs.value(0).toString());
        return result;
    };
    const QStringList careStatuses = ids(u"SELECT \"ID\" FROM \"tblSGVCareStatus\""_s);
    const QStringList visitStatuses = ids(u"SELECT \"ID\" FROM \"tblSGVVisitStatus\""_s);
    const QStringList regions = ids(u"SELECT \"ID\" FROM \"tblSGVRegion\""_s);
    // A modality whose inactive mark is NULL counts as active, so a plan may name it.
    const QStringList modalities = ids(u"SELECT \"ID\" FROM \"tblSGVModality\" "
                                       "WHERE COALESCE(\"Inactive\", 0) = 0"_s);
    const QStringList plans
        = ids(u"SELECT DISTINCT \"Data\" FROM \"SG_DSD\" WHERE \"Type\" = 'P'"_s);
    // Without any plan the loop below would check nothing and the test would pass.
    QVERIFY(!plans.isEmpty());
    // Takes a plan apart into four bracketed fields and captures the first three; no field may
    // contain an angle bracket. From "<C><V><M:R, S~N:T~><text>" the captures are "C", "V" and
    // "M:R, S~N:T~".
    static const QRegularExpression layout(u"^<([^<>]*)><([^<>]*)><([^<>]*)><[^<>]*>$"_s);
    for (const QString &plan : plans) {
        const QRegularExpressionMatch fields = layout.match(plan);
        QVERIFY2(fields.hasMatch(), qPrintable(plan));
        // Blanks around the value are removed first, so a field holding only blanks means that no
        // status was chosen.
        const QString care = fields.captured(1).trimmed();
        const QString visit = fields.captured(2).trimmed();
        QVERIFY2(care.isEmpty() || careStatuses.contains(care), qPrintable(plan));
        QVERIFY2(visit.isEmpty() || visitStatuses.contains(visit), qPrintable(plan));
        // Each group ends with a tilde, so a plain split would leave an empty part at the end,
        // which the size check below would reject. "M:R, S~N:T~" becomes "M:R, S" and "N:T".
        const QStringList groups = fields.captured(3).split(u'~', Qt::SkipEmptyParts);
        QVERIFY2(!groups.isEmpty(), qPrintable(plan));
        for (const QString &group : groups) {
            const QStringList parts = group.split(u':');
            // Checked before the parts are used: in a group without a colon, first() and last()
            // would be the same text.
            QCOMPARE(parts.size(), 2);
            QVERIFY2(modalities.contains(parts.first()), qPrintable(plan));
            // The separator is a comma followed by one blank. "R,S" without the blank stays one
            // piece and fails the lookup as an unknown region.
            for (const QString &region : parts.last().split(u", "_s))
                QVERIFY2(regions.contains(region), qPrintable(plan));
        }
    }
}

// The big patient is checked for every visit type, the histories only for the chart window types,
// which are the ones counted for their visits in counts_data().
void tst_ClinicGenerator::notedRecordsAreWhatTheirWindowsStore_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("the big patient") << bigPatientChart() << visitTypes();
    QTest::newRow("the short history") << chartHistoryChart(Growth::Tenth) << chartWindowTypes();
    QTest::newRow("the long history") << chartHistoryChart(Growth::Tenfold) << chartWindowTypes();
}

// The records a visit's note states: the newest of each type as its window
// stores it, and a palpation chart at the last visit, so that the note of
// these charts is a full one.
void tst_ClinicGenerator::notedRecordsAreWhatTheirWindowsStore()
{
    QFETCH(QString, chart);
    QFETCH(QStringList, types);
    int stored = 0;
    // A type for which storedVisitRecord() gives an empty text has nothing to compare and is
    // passed over; the others are counted in stored.
    for (const QString &type : std::as_const(types)) {
        const QString data = storedVisitRecord(type);
        if (data.isEmpty())
            continue;
        ++stored;
        // Only the newest record of the type is read, and it must match character for character.
        // Older records of the chart may differ.
        QCOMPARE(scalar(u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
                        "ORDER BY \"Created\" DESC LIMIT 1"_s,
                     { chart, type })
                     .toString(),
            data);
    }
    // Guards against a check that skips nearly everything: at least five types must have been
    // compared.
    QVERIFY(stored >= 5);
    // The chart's last palpation, by exam date, must hold exactly these findings; an earlier one
    // would not be noticed here.
    QCOMPARE(scalar(u"SELECT \"Findings\" FROM \"tblPalpation\" WHERE \"Chart\" = ? "
                    "ORDER BY \"ExamDate\" DESC LIMIT 1"_s,
                 { chart })
                 .toString(),
        u"L4=~TS|L5=PR~FT|Sacrum=~F|"_s);
    // The test the orthopaedic record names is in the catalogue.
    QCOMPARE(
        scalar(u"SELECT COUNT(*) FROM \"tblSGVONTests\" WHERE \"id\" = 'ON-SLR'"_s).toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_ClinicGenerator)
#include "tst_clinicgenerator.moc"
