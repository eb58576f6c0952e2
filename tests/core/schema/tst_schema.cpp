// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/likepattern.h"
#include "core/retryonlock.h"
#include "core/schemasetup.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querycatalogue.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "support/errornumber.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Db;
using SchemaSetup::Kind;

// Checks the database schema against real databases: what a new one of each kind holds, whether
// its saved queries run and take new rows, what the demo data answers, and how old databases are
// migrated. Each test makes its own TestDatabase and fills it through createDatabase(), so no test
// depends on rows left by another. The migration tests start from a current database and take it
// back by hand, dropping an index or column and lowering the stored version, before they call
// SchemaSetup::migrate(). Errors are expected as SpinologError and judged by number. The metatype
// declared here lets a Kind travel as a column of test data.
Q_DECLARE_METATYPE(SchemaSetup::Kind)

namespace {

// The demo script's stand-in for the day of the set-up.

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The far end of the calendar, used as a bound that leaves no record out. Given as both ends of a
// range, as in the walk-in row, it selects practically nothing, which suits a recordset opened
// only to add to. The time is 11:59:59, not 23:59:59, so it must not be taken for the last second
// of the day.
QDateTime noDate()
{
    return at(9999, 12, 31, 11, 59, 59);
}

// Names the kind in failure messages. The switch has no default, so a compiler that checks
// enumerations can point out a Kind added without a name; the empty string is reached only by a
// value outside the three.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Public:
        return u"public"_s;
    case Kind::System:
        return u"system"_s;
    case Kind::Verbiage:
        return u"verbiage"_s;
    }
    return QString();
}

// The tables a workstation reads from its copy of the verbiage: the template
// must hold them and, for the copy to be refreshed, so must the public side.
const QStringList &verbiageTemplateTables()
{
    static const QStringList tables = { "SG_DGI", "tblFormsList", "tblSGVModality" };
    return tables;
}

// The saved queries a verbiage database must have in its catalogue. everySavedQueryRuns() holds
// the same list against the public database, so a query renamed on one side only shows up there.
const QStringList &verbiageTemplateQueries()
{
    static const QStringList queries = {
        "qrySGVGetSOAPCategory",
        "qrySGVGetTBSections",
        "qrySGVGetTBSectionForms",
        "qrySGVGetAdjective",
        "qrySGVGetAggravate",
        "qrySGVGetARSuperSet",
        "qrySGVGetFrequency",
        "qrySGVGetGrade",
        "qrySGVGetImprove",
        "qrySGVGetStatus",
        "qrySGVGetCareStatus",
        "qrySGVGetRegion",
        "qrySGVGetVisitStatus",
        "qrySGVGetONTests",
        "qrySGVGetONTestsByGroup",
        "qrySGVGetROMTable",
        "qrySGVGetROMTableFormat",
        "qrySGVFindingRelation",
    };
    return queries;
}

// A typed sample value for a parameter of a saved query; an invalid variant
// when the test knows no sample (a new parameter name must be added here).
QVariant sampleParameter(const QString &query, const QString &parameter)
{
    // Samples for a parameter that needs another value in one query than elsewhere, looked up
    // first. The key is the query name as written, a dot and the parameter in lower case:
    // "Created" of qryLogItem is found as "qryLogItem.created", and a key with a capital after the
    // dot would never match.
    static const QHash<QString, QVariant> byQuery = {
        { "qryLogGlossary.type", 1 },
        { "qryProviderPersonal.id", u"AQ"_s },
        { "qryVisit.id", 1 },
        { "qryAction.id", 0 },
        { "qryPatientToDo.userid", u"7"_s },
        { "qryLogItem.created", at(2024, 6, 14, 10, 20) },
        { "qryInsuranceAdjuster.created", at(2024, 3, 4, 8, 47, 52) },
        { "qryFDFindChart.status", u"%"_s },
        { "qryPatientApptSched.datelo", at(2024, 1, 1) },
        { "qryGetVoiceNotes.viewer", u"PLD"_s },
    };
    // Samples by parameter name alone, for every query without an entry of its own above. The
    // values have to fit the type the query compares with, since PostgreSQL is stricter than
    // SQLite about comparing unlike types. The table is static, so the current times in it are
    // those of the first call.
    static const QHash<QString, QVariant> byName = {
        { "owner", u"*PUBLIC"_s },
        { "sectionname", u"DAILY NOTES"_s },
        { "groupid", u"*"_s },
        { "tableid", u"CERV"_s },
        { "category", 1 },
        { "chart", u"2024-00001"_s },
        { "mychart", u"2024-00001"_s },
        { "refby", u"2024-00002"_s },
        { "type", u"PC"_s },
        { "created", noDate() },
        { "duedate", QDateTime::currentDateTime() },
        { "datelo", QDateTime::currentDateTime() },
        { "datehi", QDateTime(QDate(9999, 12, 31), QTime(0, 0)) },
        { "statuslo", 0 },
        { "statushi", 0 },
        { "from", at(2024, 1, 1, 0, 0, 1) },
        { "thru", at(2024, 12, 31, 23, 59, 59) },
        { "providerid", u"*"_s },
        { "daycode", 2 },
        { "carrierid", u"BSM"_s },
        { "last", u"o%"_s },
        { "lastfrom", u"O"_s },
        { "lastto", LikePattern::startsWithRange(u"O").to },
        { "first", u"%"_s },
        { "status", u"Active"_s },
        { "status2", u"PRN"_s },
        { "status3", u"New Patient"_s },
        { "page", 0 },
    };
    // Parameter names differ in letter case between queries, so the lookup is done in lower case;
    // the query name keeps its own.
    const QString name = parameter.toLower();
    const QVariant specific = byQuery.value(query + QLatin1Char('.') + name);
    if (specific.isValid())
        return specific;
    if (byName.contains(name))
        return byName.value(name);
    // Numbered parameters such as CODE1 to CODE8 all get the same diagnosis code, as only the type
    // matters here.
    if (name.startsWith(QLatin1String("code")))
        return u"839.0"_s;
    // Numbered charts take their last character as the last digit: "chart2" gives "2024-00002".
    // Plain "chart" never gets here because the table above answers it first; otherwise it would
    // become "2024-0000t".
    if (name.startsWith(QLatin1String("chart")))
        return QVariant(u"2024-0000"_s + name.right(1));
    return QVariant();
}

// Runs every saved query of the catalogue once with every parameter Null and
// once with typed samples; returns one line per failure.
QStringList runEveryQuery(Database &db, Kind kind)
{
    // Collects instead of stopping: the try block is inside the loop, so one broken query adds its
    // line and the rest still run. A query that fails with Nulls is not tried with samples, since
    // the exception skips the second half.
    QStringList failures;
    const auto catalogue = SchemaSetup::catalogue(kind);
    for (const QString &name : catalogue->names()) {
        try {
            // No parameter is set on this definition, which is how the Null round is made. The
            // typed round takes a fresh definition, so nothing carries over from one to the other.
            QueryDef nulls = db.queryDef(name);
            Recordset rs = nulls.openRecordset(RecordsetType::Snapshot);
            rs.close();

            QueryDef typed = db.queryDef(name);
            for (const QString &parameter : typed.parameterNames()) {
                const QVariant value = sampleParameter(name, parameter);
                // A missing sample is reported but does not end the query: the invalid variant is
                // still set, and the query runs with it like a Null.
                if (!value.isValid())
                    failures.append(name + u": no sample for parameter "_s + parameter);
                typed.setParameter(parameter, value);
            }
            Recordset sampled = typed.openRecordset(RecordsetType::Snapshot);
            // Walks to the end, so that an error raised on a later row is caught as well as one
            // raised on opening.
            while (!sampled.eof())
                sampled.moveNext();
        } catch (const SpinologError &error) {
            failures.append(name + u": "_s + QString::number(error.number()) + QLatin1Char(' ')
                + error.description());
        }
    }
    return failures;
}

// Gives the first column of the first row as a number, and 0 both for no row and for a Null there.
// The values are bound in order to the question marks of the statement.
int countRows(Database &db, const QString &sql, const QVariantList &values = {})
{
    Recordset rs = db.openRecordset(sql, RecordsetType::Snapshot, values);
    return rs.eof() ? 0 : rs.value(0).toInt();
}

} // namespace

// Qt Test runs the private slots one after another on a single object. The class keeps no data
// members, so the slots can be run alone or in any order.
class tst_Schema : public QObject
{
    Q_OBJECT

private slots:
    // A slot ending in _data is no test of its own: Qt Test calls it before the slot of the same
    // name, which then runs once for each row it added.
    void createsEachKind_data();
    void createsEachKind();
    void everySavedQueryRuns_data();
    void everySavedQueryRuns();
    void ordinalLayouts_data();
    void ordinalLayouts();
    void verbiageTablesCanBeCopied();
    void updatableQueriesTakeNewRows_data();
    void updatableQueriesTakeNewRows();
    void soapDataBoundAndOrder();
    void diagnosisDetailKeepsCodeOrder();
    void handheldQueueHoldsUidOnce();
    void demoClinic();
    void statesAreSeeded();
    void migrationMakesChartsCaseBlind_data();
    void migrationMakesChartsCaseBlind();
    void migrationGivesUsersTheCustomizeRight();
    void migrationIndexesOpenAppointments();
    void migrationAddsIndexes_data();
    void migrationAddsIndexes();
    void counterStampIndexWhereStampsCompareAsTimes();
    void migrationRefusesNewerDatabase();
    void migrationWaitsForAnotherWorkstation();

private:
    // Kept out of the slots section, or Qt Test would take it for a test.
    std::unique_ptr<Database> createDatabase(TestDatabase &test, Kind kind);
};

// Opens the test's database and builds the schema of the given kind in it, without demo rows.
// Callers check the TestDatabase with SPINOLOG_REQUIRE_DATABASE first and declare it ahead of the
// returned pointer, so the connection is closed before the TestDatabase goes.
std::unique_ptr<Database> tst_Schema::createDatabase(TestDatabase &test, Kind kind)
{
    auto db = test.open();
    SchemaSetup::create(*db, kind);
    return db;
}

void tst_Schema::createsEachKind_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("public") << Kind::Public;
    QTest::newRow("system") << Kind::System;
    QTest::newRow("verbiage") << Kind::Verbiage;
}

// Checks what all kinds share, then what sets them apart. The differences are tested both ways: a
// table must be present in the kinds that own it and absent from the others, so a table put into
// the wrong script is noticed too.
void tst_Schema::createsEachKind()
{
    QFETCH(Kind, kind);
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, kind);

    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    const QStringList tables = db->tableNames();
    // A single table could be the version table alone, which would mean the script of this kind
    // added nothing.
    QVERIFY(tables.size() > 1);
    for (const QString &table : tables) {
        const TableInfo info = db->tableInfo(table);
        QVERIFY2(!info.primaryKey.isEmpty(), qPrintable(table + u" has no primary key"_s));
        // The version table is exempt from the rule on names, but not from the one on primary keys
        // above.
        if (table != SchemaSetup::versionTable())
            QVERIFY2(!table.startsWith(QLatin1String("MSys")), qPrintable(table));
    }

    // The verbiage tables live in the public database too; the system
    // database holds the state codes.
    if (kind == Kind::Public || kind == Kind::Verbiage) {
        for (const QString &table : verbiageTemplateTables())
            QVERIFY2(tables.contains(table), qPrintable(table));
    }
    if (kind == Kind::System)
        QVERIFY(tables.contains(u"tblState"_s));
    else
        QVERIFY(!tables.contains(u"tblState"_s));
    if (kind == Kind::Public) {
        for (const char *table :
            { "SG_DP", "SG_DSD", "tblThirdParty", "tblAppointment", "tblGeneral" })
            QVERIFY2(tables.contains(QLatin1String(table)), table);
    } else {
        QVERIFY(!tables.contains(u"SG_DP"_s));
    }
}

// Takes over the three kinds from the other data slot, so a kind added there is covered here as
// well.
void tst_Schema::everySavedQueryRuns_data()
{
    createsEachKind_data();
}

// Holds the catalogue to the list of verbiage queries, then runs everything in it. Only the public
// database is filled with demo data first; the other kinds run on what their own script puts in.
void tst_Schema::everySavedQueryRuns()
{
    QFETCH(Kind, kind);
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, kind);

    const QStringList names = SchemaSetup::catalogue(kind)->names();
    if (kind == Kind::Verbiage) {
        for (const QString &query : verbiageTemplateQueries())
            QVERIFY2(names.contains(query), qPrintable(query));
    }
    if (kind == Kind::Public) {
        // The public database offers the verbiage queries as well.
        for (const QString &query : verbiageTemplateQueries())
            QVERIFY2(db->hasQuery(query), qPrintable(query));
        // Loaded before the queries run, so that samples such as chart "2024-00001" meet real rows
        // and values are read, not just empty results.
        SchemaSetup::loadDemo(*db, Kind::Public);
    }

    const QStringList failures = runEveryQuery(*db, kind);
    // All failures go into one message, a line each, so a single run shows every broken query of
    // the kind.
    QVERIFY2(failures.isEmpty(),
        qPrintable(kindName(kind) + u":\n"_s + failures.join(QLatin1Char('\n'))));
}

// Code that reads these tables by column number depends on the layout, so a column inserted ahead
// of such a block would shift it. Each row gives the table, the zero-based number of the first
// column and the names expected from there on.
void tst_Schema::ordinalLayouts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("columns");

    QStringList plan;
    QStringList procedures;
    QStringList statuses;
    // Builds eight names per group, ending in 0 to 7. Starting at column 11, PlanID0 is expected
    // at 11 and PlanID7 at 18.
    for (int i = 0; i < 8; ++i) {
        plan.append(u"PlanID%1"_s.arg(i));
        procedures.append(u"PID%1"_s.arg(i));
        statuses.append(u"PlanStatus%1"_s.arg(i));
    }
    QTest::newRow("appointment plan ids at 11 to 18") << "tblAppointment" << 11 << plan;
    QTest::newRow("plan ids at 4 to 11") << "tblPlan" << 4 << plan;
    // The statuses follow directly on the plan ids of the same table, which end at 11, so one
    // column more or less in the first block breaks this row too.
    QTest::newRow("plan statuses at 12 to 19") << "tblPlan" << 12 << statuses;
    QTest::newRow("modality procedures at 11 to 18") << "tblSGVModality" << 11 << procedures;
}

void tst_Schema::ordinalLayouts()
{
    QFETCH(QString, table);
    QFETCH(int, first);
    QFETCH(QStringList, columns);
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);

    // Positions are taken from the table as the engine reports it: for the statuses of tblPlan, i
    // = 3 looks at column 12 + 3 = 15 and wants "PlanStatus3" there.
    const TableInfo info = db->tableInfo(table);
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(info.columns.at(first + i).name, columns.at(i));
    // The fields read by name are there too.
    for (const char *column : { "Chart", "ReplicationModified" }) {
        // The modality table is left out of this check; the other two tables must have both
        // columns.
        if (table != QLatin1String("tblSGVModality"))
            QVERIFY2(info.hasColumn(QLatin1String(column)), column);
    }
}

// Compares every table of a new verbiage database with its namesake in a new public one. The
// public side may hold more tables, but a table found only on the verbiage side fails the test.
void tst_Schema::verbiageTablesCanBeCopied()
{
    TestDatabase verbiageTest;
    SPINOLOG_REQUIRE_DATABASE(verbiageTest);
    auto verbiage = createDatabase(verbiageTest, Kind::Verbiage);
    TestDatabase publicTest;
    SPINOLOG_REQUIRE_DATABASE(publicTest);
    auto pub = createDatabase(publicTest, Kind::Public);

    const QStringList publicTables = pub->tableNames();
    for (const QString &table : verbiage->tableNames()) {
        // The version table describes its own database and is not part of the copy.
        if (table == SchemaSetup::versionTable())
            continue;
        const TableInfo local = verbiage->tableInfo(table);
        QVERIFY2(!local.primaryKey.isEmpty(), qPrintable(table));
        // Needed beside the key: a table without this column cannot show which rows have changed.
        QVERIFY2(local.hasReplicationModified(), qPrintable(table));
        // The copy is matched on the local primary key, with the fields of the
        // public table: both sides must agree.
        QVERIFY2(publicTables.contains(table), qPrintable(table));
        const TableInfo shared = pub->tableInfo(table);
        QCOMPARE(shared.primaryKey, local.primaryKey);
        // The counts are compared first. QCOMPARE leaves the function on a mismatch, so the loop
        // below never reads past the end of the shorter list. The names must agree position by
        // position, which makes the column order part of the rule.
        QCOMPARE(shared.columns.size(), local.columns.size());
        for (int i = 0; i < local.columns.size(); ++i)
            QCOMPARE(shared.columns.at(i).name, local.columns.at(i).name);
    }
    // Each copy numbers its own work restrictions: they cannot be the key.
    QVERIFY(!verbiage->tableInfo(u"tblSGVWorkRestrictions"_s).primaryKey.contains(u"RecordID"_s));
}

// Each row names a query, the parameters to open it with and the fields of a record to add. The
// parameters need not match the new record: the patient row opens with an empty chart and then
// adds "2024-00042". What counts is that the query can be opened for writing and covers the fields
// set.
void tst_Schema::updatableQueriesTakeNewRows_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<QVariantMap>("row");

    const QString chart = u"2024-00042"_s;
    QTest::newRow("patient") << "qryPatientPersonal" << QVariantMap { { "Chart", "" } }
                             << QVariantMap { { "Chart", chart }, { "Last", "Tremaine" },
                                    { "DOB", at(1970, 5, 4) } };
    QTest::newRow("financial") << "qryPatientFinancial" << QVariantMap { { "Chart", "" } }
                               << QVariantMap { { "Chart", chart }, { "PatBal", 12.5 } };
    QTest::newRow("policy") << "qrySGVPatientInsurance" << QVariantMap { { "Chart", "" } }
                            << QVariantMap { { "Chart", chart }, { "SubFirst", "Ida" },
                                   { "UsePatInfo", true } };
    QTest::newRow("visit record") << "qrySGVGetSoapData"
                                  << QVariantMap { { "Chart", chart }, { "Type", "PC" },
                                         { "Created", noDate() } }
                                  << QVariantMap { { "Chart", chart }, { "Type", "PC" },
                                         { "Created", at(2024, 3, 1, 9) }, { "Data", "<1:x>" },
                                         { "DesktopUsed", "*PUBLIC" } };
    QTest::newRow("check list") << "qrySGVCheckList"
                                << QVariantMap { { "Type", "WC_ACTIVITIES" },
                                       { "Owner", "*PUBLIC" } }
                                << QVariantMap { { "Type", "WC_ACTIVITIES" },
                                       { "Description", "Lifting" } };
    QTest::newRow("preference") << "qrySGVGetPreference" << QVariantMap { { "Owner", "pld" } }
                                << QVariantMap { { "Owner", "pld" }, { "id", "AUTOOPEN" },
                                       { "Data", "Subjective|ROM|" } };
    // The range from noDate() to noDate() and status 0 to 0 finds no appointment, yet the one
    // added is dated 2024 with status 7. The selection limits what is read, not what may be added.
    QTest::newRow("walk-in appointment")
        << "qryPatientApptSched"
        << QVariantMap { { "Chart", chart }, { "DateLO", noDate() }, { "DateHI", noDate() },
               { "StatusLO", 0 }, { "StatusHI", 0 } }
        << QVariantMap { { "Chart", chart }, { "Apt", at(2024, 3, 1, 9) }, { "Status", 7 },
               { "Remarks", "Walk in" } };
    // Created is given as Null here, so the recordset opens empty and serves only for the new
    // entry.
    QTest::newRow("log entry") << "qryLogItem" << QVariantMap { { "Created", QVariant() } }
                               << QVariantMap { { "Created", at(2024, 3, 1, 9, 30) },
                                      { "Chart", chart }, { "Category", 1 } };
    QTest::newRow("action") << "qryAction" << QVariantMap { { "id", 0 } }
                            << QVariantMap { { "id", 4711 }, { "Chart", chart },
                                   { "Description", "Call back" } };
    QTest::newRow("message") << "qryPatientMessage" << QVariantMap { { "Chart", chart } }
                             << QVariantMap { { "Chart", chart }, { "Description", "Bring X-rays" },
                                    { "SG", true } };
    QTest::newRow("voice note") << "qryPersonalVoiceNotes" << QVariantMap { { "Owner", "pld" } }
                                << QVariantMap { { "Chart", "" }, { "Owner", "pld" },
                                       { "FileName", "20240301090000.wav" } };
    QTest::newRow("coverage plan")
        << "qryCoverages" << QVariantMap { { "CarrierID", "XYZ" } }
        << QVariantMap { { "CarrierID", "XYZ" }, { "Description", "Basic" } };
    QTest::newRow("user-defined data")
        << "qryUserDefinedData" << QVariantMap { { "Chart", chart }, { "Page", 0 } }
        << QVariantMap { { "Chart", chart }, { "Page", 0 }, { "Bool0", 1 } };
    QTest::newRow("x-ray study") << "qryAllXrays" << QVariantMap { { "MyChart", chart } }
                                 << QVariantMap { { "Chart", chart }, { "Area", "CERVICAL" },
                                        { "Date", at(2024, 2, 1) } };
}

// Takes one record through its whole life in a single recordset: added, found again by its
// bookmark, edited and deleted. The database has no demo data, so the keys in the rows cannot
// collide with clinic records.
void tst_Schema::updatableQueriesTakeNewRows()
{
    QFETCH(QString, query);
    QFETCH(QVariantMap, parameters);
    QFETCH(QVariantMap, row);
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);

    try {
        QueryDef def = db->queryDef(query);
        // QVariantMap is sorted by key, so parameters and fields are set in the order of their
        // names, not in the order the data row lists them.
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            def.setParameter(it.key(), it.value());
        // A Dynaset is the kind that can be written through; the read-only tests of this file use
        // Snapshot or ForwardOnly.
        Recordset rs = def.openRecordset(RecordsetType::Dynaset);
        rs.addNew();
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            rs.setValue(it.key(), it.value());
        rs.update();
        // The bookmark must be there right after update(), as it is the only way used here to get
        // back to the new row.
        QVERIFY(rs.lastModified().isValid());

        // The new row is reached through the same recordset, edited and deleted.
        rs.setBookmark(rs.lastModified());
        // No field is changed between edit() and update(): saving an untouched record has to work
        // as well, and the recordset must still stand on it for the deletion that follows.
        rs.edit();
        rs.update();
        rs.remove();
    } catch (const SpinologError &error) {
        // QFAIL works by returning from the function, so it stands in the test itself and not in a
        // helper.
        QFAIL(qPrintable(QString::number(error.number()) + QLatin1Char(' ') + error.description()));
    }
}

// Covers the four rules of the visit record query: only the exact chart and type, nothing later
// than the bound, newest first, and undated records last and only under the open bound.
void tst_Schema::soapDataBoundAndOrder()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    const QString insert
        = u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") VALUES (?, ?, ?, ?)"_s;
    db->execute(insert, { "100", "PC", at(2024, 3, 1, 9), "first" });
    db->execute(insert, { "100", "PC", QVariant(), "undated" });
    db->execute(insert, { "100", "PC", at(2024, 3, 5, 9), "newest" });
    // Same chart, type and time as the row before, so only the order of entry can tell the two
    // apart; the later one must come first.
    db->execute(insert, { "100", "PC", at(2024, 3, 5, 9), "newest, added later" });
    db->execute(insert, { "100", "ASMT", at(2024, 3, 6, 9), "other type" });
    // Chart "1000" begins with "100" and would turn up if the query compared only the beginning.
    db->execute(insert, { "1000", "PC", at(2024, 3, 6, 9), "other chart" });

    // Runs the query with the given bound for Created and lists the Data texts in the order they
    // come. The definition is made anew for each call, so no earlier bound remains.
    const auto dataOf = [&](const QVariant &bound) {
        QueryDef def = db->queryDef(u"qrySGVGetSoapData"_s);
        def.setParameter(u"Chart"_s, u"100"_s);
        def.setParameter(u"Type"_s, u"PC"_s);
        def.setParameter(u"Created"_s, bound);
        Recordset rs = def.openRecordset(RecordsetType::Dynaset);
        QStringList data;
        for (; !rs.eof(); rs.moveNext())
            data.append(rs.value(u"Data"_s).toString());
        return data;
    };
    // noDate() acts as "no bound", which is why the undated record appears here and in none of the
    // calls below.
    QCOMPARE(
        dataOf(noDate()), QStringList({ "newest, added later", "newest", "first", "undated" }));
    // The bound itself counts: records of exactly 9:00 on March 5 are included, while the undated
    // one is gone.
    QCOMPARE(dataOf(at(2024, 3, 5, 9)), QStringList({ "newest, added later", "newest", "first" }));
    // Midnight of March 4 lies between the two dates, so only the record of March 1 is left. A
    // bound before all of them gives an empty list.
    QCOMPARE(dataOf(at(2024, 3, 4)), QStringList({ "first" }));
    QCOMPARE(dataOf(at(2024, 2, 1)), QStringList());
}

// The query must return diagnoses in the order of the eight code parameters. The rows are stored
// as 739.1, 847.0, 723.1 and the codes are asked for as 847.0, 723.1, 739.1, so neither storage
// order nor sorting by code would give the expected answer.
void tst_Schema::diagnosisDetailKeepsCodeOrder()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    for (const char *id : { "739.1", "847.0", "723.1" })
        db->execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"Brief\", \"ICD\") VALUES (?, ?, ?)"_s,
            QVariantList { QString::fromLatin1(id), QString(u"Brief "_s + QString::fromLatin1(id)),
                QString::fromLatin1(id) });

    QueryDef def = db->queryDef(u"qryPatDXDetail"_s);
    // The blanks stand for unused places. One lies between two codes, to show that a gap yields no
    // row and does not cut off the codes behind it.
    const QStringList codes = { "847.0", "", "723.1", "739.1", "", "", "", "" };
    // The list counts from 0 and the parameters from 1, so codes.at(0) goes to CODE1 and the last
    // blank to CODE8.
    for (int i = 0; i < codes.size(); ++i)
        def.setParameter(u"CODE%1"_s.arg(i + 1), codes.at(i));
    Recordset rs = def.openRecordset(RecordsetType::Snapshot);
    QStringList ids;
    for (; !rs.eof(); rs.moveNext())
        ids.append(rs.value(u"id"_s).toString());
    QCOMPARE(ids, QStringList({ "847.0", "723.1", "739.1" }));
}

// Each queue may hold a UID once. The same insert is run twice per table: the first must succeed,
// the second must fail with DuplicateKey and not with some other error.
void tst_Schema::handheldQueueHoldsUidOnce()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    for (const char *queue : { "tblQZFindingChanges", "tblQZPersonalChanges", "tblQZPatDXChanges",
             "tblQZPatDXDeletions", "tblQZInkNoteChanges", "tblQZInkNoteDeletions" }) {
        const QString sql = u"INSERT INTO \"%1\" (\"UID\") VALUES (?)"_s.arg(QLatin1String(queue));
        db->execute(sql, { 17 });
        QCOMPARE(errorNumberOf([&] { db->execute(sql, { 17 }); }), ErrorNumber::DuplicateKey);
    }
}

// Holds the demo clinic to fixed numbers and names, and uses it to test queries whose order or
// filter matters. A change to the demo script is likely to need a change here as well.
void tst_Schema::demoClinic()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    SchemaSetup::loadDemo(*db, Kind::Public);

    QCOMPARE(countRows(*db, u"SELECT COUNT(*) FROM \"SG_DP\""_s), 12);
    QCOMPARE(
        countRows(*db, u"SELECT COUNT(*) FROM \"tblProvider\" WHERE \"Status\" = 'Active'"_s), 2);
    QCOMPARE(countRows(*db, u"SELECT COUNT(*) FROM \"tblFormsList\""_s), 22);
    // Counts patients without a financial record; 0 means that every one of them has it.
    QCOMPARE(countRows(*db,
                 u"SELECT COUNT(*) FROM \"SG_DP\" p WHERE NOT EXISTS "
                 "(SELECT 1 FROM \"tblFinancial\" f WHERE f.\"Chart\" = p.\"Chart\")"_s),
        0);
    // Counts policies whose plan is missing or belongs to another carrier. The carrier is part of
    // the match, so a plan id that exists under a different company still counts as an error.
    QCOMPARE(countRows(*db,
                 u"SELECT COUNT(*) FROM \"tblThirdParty\" t WHERE NOT EXISTS "
                 "(SELECT 1 FROM \"tblCoverage\" c WHERE c.\"RecordID\" = t.\"CoverageID\" "
                 "AND c.\"CarrierID\" = t.\"id\")"_s),
        0);
    QCOMPARE(
        countRows(*db, u"SELECT COUNT(*) FROM \"tblReferralType\" WHERE \"id\" IN (0, 1000)"_s), 2);

    // Today's book of every provider, in time order, and of one provider.
    const QDate today = Clock::today();
    // The range runs from one second after midnight to one second before the next, on the day the
    // demo data was loaded. The provider "*" stands for all of them.
    const auto appointments = [&](const QString &provider) {
        QueryDef def = db->queryDef(u"qryApt"_s);
        def.setParameter(u"From"_s, QDateTime(today, QTime(0, 0, 1)));
        def.setParameter(u"Thru"_s, QDateTime(today, QTime(23, 59, 59)));
        def.setParameter(u"ProviderID"_s, provider);
        Recordset rs = def.openRecordset(RecordsetType::ForwardOnly);
        QList<QDateTime> times;
        for (; !rs.eof(); rs.moveNext())
            times.append(rs.value(u"Apt"_s).toDateTime());
        return times;
    };
    const QList<QDateTime> all = appointments(u"*"_s);
    QCOMPARE(all.size(), 12);
    // The rows are kept as the query returns them, so this tests the order in the query itself.
    QVERIFY(std::is_sorted(all.cbegin(), all.cend()));
    QCOMPARE(all.first(), QDateTime(today, QTime(9, 0)));
    // Fewer than the 12 of the whole book, which shows that the provider filter takes effect.
    QCOMPARE(appointments(u"AQ"_s).size(), 7);

    // The day template of a Monday, and the next appointment of a patient.
    QueryDef schedule = db->queryDef(u"qryAptProvSched"_s);
    schedule.setParameter(u"ProviderID"_s, u"*"_s);
    schedule.setParameter(u"DayCode"_s, 2);
    Recordset monday = schedule.openRecordset(RecordsetType::Snapshot);
    // The count is read with the last row reached. moveFirst() then has to go back, or the time
    // compared below would be that of the last slot of the day.
    monday.moveLast();
    QCOMPARE(monday.recordCount(), 24);
    monday.moveFirst();
    QCOMPARE(monday.value(u"Time"_s).toDateTime().time(), QTime(9, 0));

    QueryDef next = db->queryDef(u"qryPatientApptSched"_s);
    next.setParameter(u"Chart"_s, u"2024-00001"_s);
    // The range starts at today's midnight and has no real end, and both status bounds are 0. The
    // first row is then the patient's earliest appointment of that status from today on.
    next.setParameter(u"DateLO"_s, QDateTime(today, QTime(0, 0)));
    next.setParameter(u"DateHI"_s, QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    next.setParameter(u"StatusLO"_s, 0);
    next.setParameter(u"StatusHI"_s, 0);
    Recordset nextRs = next.openRecordset(RecordsetType::Snapshot);
    QVERIFY(!nextRs.eof());
    QCOMPARE(nextRs.value(u"Apt"_s).toDateTime(), QDateTime(today, QTime(9, 0)));

    // Finding patients by name: letter case ignored, status filter.
    const auto findName = [&](const QString &last, const QString &status) {
        QueryDef def = db->queryDef(u"qryFDFindName"_s);
        // The start of the last name is handed to LikePattern, which sets it up for the query,
        // while the first name and the status are plain patterns where "%" lets everything
        // through.
        LikePattern::setStartsWith(def, u"Last"_s, last);
        def.setParameter(u"First"_s, u"%"_s);
        def.setParameter(u"Status"_s, status);
        // The two further statuses are set to a blank, so that the status asked for is the only
        // one that selects.
        def.setParameter(u"Status2"_s, u" "_s);
        def.setParameter(u"Status3"_s, u" "_s);
        Recordset rs = def.openRecordset(RecordsetType::Snapshot);
        QStringList names;
        for (; !rs.eof(); rs.moveNext())
            names.append(rs.value(u"Last"_s).toString());
        return names;
    };
    // A lower-case "o" must find names with a capital O, in alphabetical order.
    QCOMPARE(findName(u"o"_s, u"%"_s), QStringList({ "Okonkwo-Reyes", "Ostrander" }));
    // An empty last name puts no limit on the names, so the status alone decides; it too is
    // matched without regard to letter case.
    QCOMPARE(findName(QString(), u"inactive"_s), QStringList({ "Finchley" }));

    // A policy's adjuster comes with its plan and carrier; counting is never Null.
    QueryDef adjuster = db->queryDef(u"qryInsuranceAdjuster"_s);
    adjuster.setParameter(u"Chart"_s, u"2024-00004"_s);
    // The policy is found by its time of creation to the second, so this value has to equal the
    // one in the demo data exactly.
    adjuster.setParameter(u"Created"_s, at(2024, 3, 4, 8, 47, 52));
    Recordset policy = adjuster.openRecordset(RecordsetType::Snapshot);
    QVERIFY(!policy.eof());
    QCOMPARE(policy.value(u"tblCoverage.AdjusterLast"_s).toString(), u"Kostova"_s);
    QCOMPARE(policy.value(u"Company"_s).toString(), u"Northgate Workers' Comp Fund"_s);
    QCOMPARE(policy.value(u"NoPacewarden"_s).toInt(), 0);

    // A patient's policies, primary first.
    QueryDef insurance = db->queryDef(u"qrySGVPatientInsurance"_s);
    insurance.setParameter(u"Chart"_s, u"2024-00006"_s);
    Recordset policies = insurance.openRecordset(RecordsetType::Dynaset);
    // The recordset stands on its first row when opened, so the first policy is read without a
    // move. Lower ZOrder values come first.
    QCOMPARE(policies.value(u"ZOrder"_s).toInt(), 0);
    policies.moveNext();
    QCOMPARE(policies.value(u"ZOrder"_s).toInt(), 1);

    // The windows of the vertical menu's sections.
    QueryDef forms = db->queryDef(u"qrySGVGetTBSectionForms"_s);
    forms.setParameter(u"SectionName"_s, u"EXAMS"_s);
    forms.setParameter(u"Owner"_s, u"*PUBLIC"_s);
    Recordset exams = forms.openRecordset(RecordsetType::Snapshot);
    QCOMPARE(exams.value(u"Name"_s).toString(), u"OrthoNeuro"_s);
    QCOMPARE(
        countRows(*db, u"SELECT COUNT(*) FROM \"tblSGVTBSections\" WHERE \"Owner\" = '*PUBLIC'"_s),
        3);
}

// Uses a system database without loadDemo(), so the states can only have come from the set-up
// itself.
void tst_Schema::statesAreSeeded()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    // The states come with every system database, demo or not.
    auto db = createDatabase(test, Kind::System);
    QCOMPARE(countRows(*db, u"SELECT COUNT(*) FROM \"tblState\""_s), 51);
    Recordset rs
        = db->openRecordset(u"SELECT \"StateCode\" FROM \"tblState\" ORDER BY \"StateCode\""_s,
            RecordsetType::Snapshot);
    // With the codes sorted, the first one shows that they are filled in: an empty code would sort
    // ahead of "AK".
    QCOMPARE(rs.value(u"StateCode"_s).toString(), u"AK"_s);
}

// The clash is the pair of charts that the error message must name. It is written with the
// capitals first, although "ab-1" is inserted before "AB-1"; the text is searched for as it
// stands.
void tst_Schema::migrationMakesChartsCaseBlind_data()
{
    QTest::addColumn<QStringList>("charts");
    QTest::addColumn<QString>("clash"); // empty when the step can run
    QTest::newRow("distinct charts") << QStringList { "ab-1", "AB-2", "2024-00001" } << QString();
    QTest::newRow("two charts one in letter case")
        << QStringList { "ab-1", "cd-2", "AB-1" } << u"AB-1 / ab-1"_s;
}

// Tests the step that makes charts unique whatever their letter case, once where it can run and
// once where existing charts stand in its way.
void tst_Schema::migrationMakesChartsCaseBlind()
{
    QFETCH(QStringList, charts);
    QFETCH(QString, clash);
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    // A database of the first release: the rule is not there yet.
    db->execute(u"DROP INDEX \"ndxChartNoCase.SG_DP\""_s);
    // The version goes back to 1 along with the dropped index, so migrate() takes the step again.
    // The index has to be gone before the charts go in, or the clashing one would already be
    // refused by the insert.
    db->execute(u"UPDATE \"%1\" SET \"Version\" = 1"_s.arg(SchemaSetup::versionTable()));
    db->refreshSchema();
    const QString insert = u"INSERT INTO \"SG_DP\" (\"Chart\") VALUES (?)"_s;
    for (const QString &chart : std::as_const(charts))
        db->execute(insert, { chart });

    if (!clash.isEmpty()) {
        try {
            SchemaSetup::migrate(*db, Kind::Public);
            // Reached only if migrate() did not throw. QFAIL returns from the test, so it is not
            // mistaken for the expected error.
            QFAIL("the step ran over charts that differ only in letter case");
        } catch (const SpinologError &error) {
            QCOMPARE(error.number(), ErrorNumber::DuplicateKey);
            QVERIFY2(error.description().contains(clash), qPrintable(error.description()));
        }
        // A refused step must leave no trace: the version is still 1, and all charts are there,
        // both of the clashing pair included.
        QCOMPARE(SchemaSetup::version(*db), 1);
        QCOMPARE(countRows(*db, u"SELECT COUNT(*) FROM \"SG_DP\""_s), int(charts.size()));
        return;
    }
    SchemaSetup::migrate(*db, Kind::Public);
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    // "Ab-1" differs from the stored "ab-1" only in letter case and must now be refused. The
    // insert after it shows that a chart new in every spelling still goes in.
    QCOMPARE(errorNumberOf([&] { db->execute(insert, { u"Ab-1"_s }); }), ErrorNumber::DuplicateKey);
    db->execute(insert, { u"ab-3"_s });
}

// Takes a database back to version 4, without the column for the right, and adds a user there.
// After the migration that user must hold the right, so that nobody loses by the upgrade what they
// could do before.
void tst_Schema::migrationGivesUsersTheCustomizeRight()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    // A database from before the right: its users keep what they may do.
    db->execute(u"ALTER TABLE \"tblUser\" DROP COLUMN \"AllowCustomize\""_s);
    db->execute(u"UPDATE \"%1\" SET \"Version\" = 4"_s.arg(SchemaSetup::versionTable()));
    db->refreshSchema();
    db->execute(u"INSERT INTO \"tblUser\" (\"Name\", \"PasswordHash\") "
                "VALUES ('frontdesk', 'x')"_s);

    SchemaSetup::migrate(*db, Kind::Public);
    // The column was added after the schema was last read, so it is read again before the column
    // is queried.
    db->refreshSchema();
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    // The right is stored as -1 for yes. The only user counted is the one added above, so the
    // result is 1.
    QCOMPARE(
        countRows(*db, u"SELECT COUNT(*) FROM \"tblUser\" WHERE \"AllowCustomize\" = -1"_s), 1);
    // Run over a database that has the column already, the step changes nothing.
    db->execute(u"UPDATE \"%1\" SET \"Version\" = 4"_s.arg(SchemaSetup::versionTable()));
    // Only the version was set back this time. A step that added the column without looking for it
    // first would fail here.
    SchemaSetup::migrate(*db, Kind::Public);
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
}

// Drops the index of open appointments, goes back to version 10 and expects the migration to make
// it again.
void tst_Schema::migrationIndexesOpenAppointments()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    const QString index = u"ndxStatusApt.tblAppointment"_s;
    // Each engine keeps its list of indexes in a catalogue of its own. The index name is bound as
    // a value, so its dot needs no quoting, unlike in the DROP INDEX statement.
    const QString count = db->engine() == Db::Engine::Sqlite
        ? u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"_s
        : u"SELECT COUNT(*) FROM pg_indexes WHERE indexname = ?"_s;
    // Checked on the new database first: both ways to the schema, set-up and migration, must lead
    // to the same index.
    QCOMPARE(countRows(*db, count, { index }), 1);
    db->execute(u"DROP INDEX \"%1\""_s.arg(index));
    db->execute(u"UPDATE \"%1\" SET \"Version\" = 10"_s.arg(SchemaSetup::versionTable()));
    db->refreshSchema();

    SchemaSetup::migrate(*db, Kind::Public);
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    QCOMPARE(countRows(*db, count, { index }), 1);
}

// "before" is the last version without the index: with 12, the step to version 13 has to make it.
// An index added later needs a row here with the version it was added after.
void tst_Schema::migrationAddsIndexes_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("before");
    QTest::newRow("newest charge of a chart by procedure")
        << u"ndxChartIDDOS.tblTransaction"_s << 12;
    QTest::newRow("voice notes by date") << u"ndxNoteDate.tblVoiceNote"_s << 13;
    QTest::newRow("annotated notes") << u"ndxAnnotated.SG_DSIRTF"_s << 11;
    QTest::newRow("chart's note list") << u"ndxChartNoteList.SG_DSIRTF"_s << 15;
    QTest::newRow("X-ray list by date") << u"ndxChartDateID.tblXray"_s << 16;
    QTest::newRow("X-ray list by region") << u"ndxChartAreaDate.tblXray"_s << 16;
    QTest::newRow("visit record lists") << u"ndxChartTypeList.SG_DSD"_s << 17;
    QTest::newRow("diagnosis set list") << u"ndxChartDxList.tblDXSet"_s << 18;
    QTest::newRow("counter of a diagnosis set") << u"ndxChartTypeCreated.tblVisitCounter"_s << 19;
    QTest::newRow("messages list") << u"ndxChartDueID.tblPatientMessage"_s << 20;
}

// A database of the version before an index was added gets it from the
// migration, and a database that has it keeps one.
void tst_Schema::migrationAddsIndexes()
{
    QFETCH(QString, index);
    QFETCH(int, before);
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    const QString count = db->engine() == Db::Engine::Sqlite
        ? u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"_s
        : u"SELECT COUNT(*) FROM pg_indexes WHERE indexname = ?"_s;
    QCOMPARE(countRows(*db, count, { index }), 1);
    const QString setVersion
        = u"UPDATE \"%1\" SET \"Version\" = ?"_s.arg(SchemaSetup::versionTable());
    // First round: the version goes back but the index stays, as in a database that has it
    // already. The step must neither fail on the existing index nor make a second one.
    db->execute(setVersion, { before });
    db->refreshSchema();
    SchemaSetup::migrate(*db, Kind::Public);
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    QCOMPARE(countRows(*db, count, { index }), 1);

    // Second round: now the index is really missing. The same version is set again, because the
    // first migration raised it to the current one.
    db->execute(u"DROP INDEX \"%1\""_s.arg(index));
    db->execute(setVersion, { before });
    db->refreshSchema();
    SchemaSetup::migrate(*db, Kind::Public);
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    QCOMPARE(countRows(*db, count, { index }), 1);
}

// Where the engine compares a counter's creation stamp as a time (SQLite),
// the diagnosis set's counter is found on an index of that time, made with
// a new database and by the migration; PostgreSQL finds it on the stamp's
// own index.
void tst_Schema::counterStampIndexWhereStampsCompareAsTimes()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    // Must come before the checks below, which read sqlite_master, a table only SQLite has.
    if (db->engine() != Db::Engine::Sqlite)
        QSKIP("PostgreSQL compares the stamps as stored");
    const QString index = u"ndxChartTypeStamp.tblVisitCounter"_s;
    const QString count = u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"_s;
    QCOMPARE(countRows(*db, count, { index }), 1);
    // The name alone would not show what the index is built on. SQLite keeps the text of the
    // CREATE INDEX statement, and this looks in it for the expression on the stamp, so an index on
    // the bare column does not pass.
    QVERIFY(countRows(*db, u"SELECT COUNT(*) FROM sqlite_master WHERE name = ? AND sql LIKE ?"_s,
                { index, u"%julianday(\"RecordCreated\")%"_s })
        == 1);

    db->execute(u"DROP INDEX \"%1\""_s.arg(index));
    // The last version without this index; together with the drop above it makes the database look
    // as it did then.
    db->execute(u"UPDATE \"%1\" SET \"Version\" = ?"_s.arg(SchemaSetup::versionTable()), { 21 });
    db->refreshSchema();
    SchemaSetup::migrate(*db, Kind::Public);
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    QCOMPARE(countRows(*db, count, { index }), 1);
}

// A database a newer build brought up to date is left as it is.
void tst_Schema::migrationRefusesNewerDatabase()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    // Taken from the current version, not written as a number, so the test stays one ahead when
    // steps are added.
    const int newer = SchemaSetup::currentVersion() + 1;
    db->execute(u"UPDATE \"%1\" SET \"Version\" = ?"_s.arg(SchemaSetup::versionTable()), { newer });
    try {
        SchemaSetup::migrate(*db, Kind::Public);
        QFAIL("a database newer than the program was taken");
    } catch (const SpinologError &error) {
        // Refused as a database that cannot be opened, with a message that has to say why.
        QCOMPARE(error.number(), ErrorNumber::CannotOpen);
        QVERIFY2(error.description().contains(u"newer"_s), qPrintable(error.description()));
    }
    // The version must stay at the newer number; setting it down to the current one would make the
    // newer build repeat its steps.
    QCOMPARE(SchemaSetup::version(*db), newer);
}

// Two workstations that open an old database at once take the steps in
// turn: while one holds the upgrade, the other's step fails as a locked row
// does and changes nothing; once it is free the steps run.
void tst_Schema::migrationWaitsForAnotherWorkstation()
{
    TestDatabase test;
    SPINOLOG_REQUIRE_DATABASE(test);
    auto db = createDatabase(test, Kind::Public);
    const QString index = u"ndxChartTypeList.SG_DSD"_s;
    const QString count = db->engine() == Db::Engine::Sqlite
        ? u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"_s
        : u"SELECT COUNT(*) FROM pg_indexes WHERE indexname = ?"_s;
    db->execute(u"DROP INDEX \"%1\""_s.arg(index));
    db->execute(u"UPDATE \"%1\" SET \"Version\" = 17"_s.arg(SchemaSetup::versionTable()));
    db->refreshSchema();

    Db::OpenOptions quick;
    // Gives up after 200 ms, so that the expected lock error does not hold up the test run.
    quick.lockTimeoutMs = 200;
    auto other = test.open(quick);
    auto waiting = test.open(quick);
    // This connection was opened on a finished database and not through SchemaSetup::create(), so
    // the catalogue is attached to it here.
    SchemaSetup::attachCatalogue(*waiting, Kind::Public);
    {
        Db::Transaction holding(*other);
        // Locks the name of the version table, the key on which the workstations take turns. The
        // lock lasts as long as the transaction around it.
        other->lockKey(SchemaSetup::versionTable());
        const int number = errorNumberOf([&] { SchemaSetup::migrate(*waiting, Kind::Public); });
        // Asks whether the number is one of those for a locked record, as callers that retry on a
        // lock do, and does not insist on a single one.
        QVERIFY2(isRecordLocked(number), qPrintable(QString::number(number)));
        // Gives the key back. The transaction must be over before the second attempt below, or
        // that would fail in the same way.
        holding.rollback();
    }
    // Read through the first connection: the failed attempt must have left both the version and
    // the missing index as they were.
    QCOMPARE(SchemaSetup::version(*db), 17);
    QCOMPARE(countRows(*db, count, { index }), 0);

    // The same connection tries again, which also shows that the failed attempt left it in working
    // order.
    SchemaSetup::migrate(*waiting, Kind::Public);
    QCOMPARE(SchemaSetup::version(*db), SchemaSetup::currentVersion());
    QCOMPARE(countRows(*db, count, { index }), 1);
}

// The guiless main makes a QCoreApplication only, so the tests run without a display. The moc file
// is included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_Schema)
#include "tst_schema.moc"
