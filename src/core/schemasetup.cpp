// SPDX-License-Identifier: GPL-2.0-or-later
#include "schemasetup.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querycatalogue.h"
#include "platform/db/searchfold.h"
#include "platform/db/sqldialect.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"

#include <QFile>
#include <QMap>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace SchemaSetup {

namespace {

QString resource(const QString &name)
{
    QFile file(QLatin1String(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw SpinologError(ErrorNumber::FileNotFound,
            u"The schema resource '%1' is missing."_s.arg(name), u"SchemaSetup"_s);
    return QString::fromUtf8(file.readAll());
}

// Charts that differ only in letter case are one chart. A database holding
// such a pair cannot take that rule until someone decides which patient keeps
// the chart: the step is refused, naming them, and the database stays as it was.
void refuseChartsDifferingInCase(Db::Database &database)
{
    Db::Recordset clashes
        = database.openRecordset(u"SELECT MIN(\"Chart\"), MAX(\"Chart\") FROM \"SG_DP\" "
                                 "GROUP BY lower(\"Chart\") HAVING COUNT(*) > 1 ORDER BY 1"_s,
            Db::RecordsetType::Snapshot);
    QStringList pairs;
    for (; !clashes.eof() && pairs.size() < 10; clashes.moveNext())
        pairs.append(
            clashes.value(0).toString() + QLatin1String(" / ") + clashes.value(1).toString());
    if (!pairs.isEmpty())
        throw SpinologError(ErrorNumber::DuplicateKey,
            QLatin1String("These charts differ only in letter case; give one of each pair "
                          "another chart before the database is brought up to date: ")
                + pairs.join(QLatin1String(", ")) + QLatin1Char('.'),
            u"SchemaSetup"_s);
}

// The attendant's users table is made on first use in databases older than
// it, so the right is added only where the table is there already; one made
// later has the column from its definition.
void addCustomizeRight(Db::Database &database)
{
    const QString table = u"tblUser"_s;
    if (database.tableOrdinalPosition(table) < 0
        || database.tableInfo(table).hasColumn(u"AllowCustomize"_s))
        return;
    database.executeScript(
        u"ALTER TABLE \"tblUser\" ADD COLUMN \"AllowCustomize\" INTEGER DEFAULT -1;\n"
        "UPDATE \"tblUser\" SET \"AllowCustomize\" = -1;\n"_s);
}

// The name finders compare last names folded (accents off, upper case) on a
// column the engine keeps, so that the index serves them (qryFDFindName).
void addLastNameFold(Db::Database &database)
{
    if (database.tableInfo(u"SG_DP"_s).hasColumn(u"LastFold"_s))
        return;
    const QStringList statements = Db::searchFoldColumn(
        database.dialect(), u"SG_DP"_s, u"Last"_s, u"LastFold"_s, u"ndxLastFold"_s);
    for (const QString &statement : statements)
        database.execute(statement);
    database.refreshSchema();
}

// A diagnosis set names its counter by the counter's creation stamp, which
// the engine compares as a time where it keeps the text another program
// wrote (the dialect's storedTimeValue): the index on the stamp as stored
// cannot find it there, so the chart's every counter would be read. An
// index on the stamp as compared finds it.
void addCounterStampIndex(Db::Database &database)
{
    const QString stored = u"\"RecordCreated\""_s;
    const QString compared = database.dialect().storedTimeValue(stored);
    if (compared == stored)
        return;
    database.execute(u"CREATE INDEX IF NOT EXISTS \"ndxChartTypeStamp.tblVisitCounter\" ON "
                     "\"tblVisitCounter\" (\"Chart\", \"Type\", "_s
        + compared + u')');
}

// Migration steps: version -> (kind -> script). A step's script may be empty
// for a kind it does not change; a check may refuse the step on a database
// whose rows cannot take it, and a change does what depends on the database
// at hand.
struct Step
{
    int version;
    QString publicScript;
    QString systemScript;
    QString verbiageScript;
    void (*publicCheck)(Db::Database &) = nullptr;
    void (*publicChange)(Db::Database &) = nullptr;
};

const QVector<Step> &steps()
{
    // Version 1 is the schema as it was first released.
    static const QVector<Step> all = {
        { 2,
            u"CREATE UNIQUE INDEX \"ndxChartNoCase.SG_DP\" ON \"SG_DP\" "
            "(lower(\"Chart\"));\n"_s,
            QString(), QString(), &refuseChartsDifferingInCase },
        { 3,
            u"CREATE INDEX \"ndxLastUpper.SG_DP\" ON \"SG_DP\" "
            "(UPPER(COALESCE(\"Last\", '')));\n"_s,
            QString(), QString() },
        // The questionnaire windows' starter lists, where a list is still empty.
        { 4, resource(u"seed/questionnaire-seed.sql"_s), QString(), QString() },
        // The attendant's right to edit the shared catalogues; users that
        // exist keep being allowed what they were allowed before.
        { 5, QString(), QString(), QString(), nullptr, &addCustomizeRight },
        // The physical examination's starter catalogues, where still empty.
        { 6, resource(u"seed/exam-physical-seed.sql"_s), QString(), QString() },
        // The spinal palpation charts, one row a chart and day.
        { 7,
            u"CREATE TABLE IF NOT EXISTS \"tblPalpation\" (\"id\" @AUTONUMBER@, "
            "\"Chart\" VARCHAR(20) NOT NULL, \"ExamDate\" TIMESTAMP NOT NULL, "
            "\"Findings\" TEXT, \"ReplicationModified\" TIMESTAMP);\n"
            "CREATE UNIQUE INDEX IF NOT EXISTS \"ndxChartDate.tblPalpation\" ON "
            "\"tblPalpation\" (\"Chart\", \"ExamDate\");\n"_s,
            QString(), QString() },
        // The diagnosis and treatment plan catalogues, where one is still empty.
        { 8, resource(u"seed/diagnosis-seed.sql"_s), QString(), QString() },
        // The history windows' starter lists, where a list is still empty.
        { 9, resource(u"seed/history-seed.sql"_s), QString(), QString() },
        // The subjective and examination starter lists, where a list is still empty.
        { 10,
            resource(u"seed/subjective-seed.sql"_s) + QLatin1Char('\n')
                + resource(u"seed/exam-seed.sql"_s),
            QString(), QString() },
        // The front desk's open appointments since a date, without walking
        // every appointment on the date index.
        { 11,
            u"CREATE INDEX IF NOT EXISTS \"ndxStatusApt.tblAppointment\" ON "
            "\"tblAppointment\" (\"Status\", \"Apt\");\n"_s,
            QString(), QString() },
        // The ink annotation window's notes with ink or audio, without reading
        // every stored note.
        { 12,
            u"CREATE INDEX IF NOT EXISTS \"ndxAnnotated.SG_DSIRTF\" ON "
            "\"SG_DSIRTF\" (\"NoteDate\", \"Chart\") WHERE "
            "\"NoteAnnotateMask\" <> 0;\n"_s,
            QString(), QString() },
        // The newest charge of a chart by procedure: the patient panel's last
        // visit and payments probe each procedure of their kind instead of
        // walking the chart's charges.
        { 13,
            u"CREATE INDEX IF NOT EXISTS \"ndxChartIDDOS.tblTransaction\" ON "
            "\"tblTransaction\" (\"Chart\", \"ID\", \"DOS\");\n"_s,
            QString(), QString() },
        // The voice notes newest first, as the dictation window lists them.
        { 14,
            u"CREATE INDEX IF NOT EXISTS \"ndxNoteDate.tblVoiceNote\" ON "
            "\"tblVoiceNote\" (\"NoteDate\", \"RecordID\");\n"_s,
            QString(), QString() },
        // Names found whatever their accents and letter case.
        { 15, u"DROP INDEX IF EXISTS \"ndxLastUpper.SG_DP\";\n"_s, QString(), QString(), nullptr,
            &addLastNameFold },
        // The list of a chart's notes reads the index alone, not a row per note.
        { 16,
            u"CREATE INDEX IF NOT EXISTS \"ndxChartNoteList.SG_DSIRTF\" ON \"SG_DSIRTF\" "
            "(\"Chart\", \"NoteDate\", \"UID\", \"Category\", \"EnteredBy\");\n"_s,
            QString(), QString() },
        // The X-ray list pages on through a chart's studies by date, or by
        // region first, instead of reading them all.
        { 17,
            u"DROP INDEX IF EXISTS \"ndxChartDate.tblXray\";\n"
            "CREATE INDEX IF NOT EXISTS \"ndxChartDateID.tblXray\" ON \"tblXray\" "
            "(\"Chart\", \"Date\", \"id\");\n"
            "CREATE INDEX IF NOT EXISTS \"ndxChartAreaDate.tblXray\" ON \"tblXray\" "
            "(\"Chart\", \"Area\", \"Date\", \"id\");\n"_s,
            QString(), QString() },
        // The lists of a chart's earlier visit records read a page at a time
        // from an index that holds every column they show.
        { 18,
            u"CREATE INDEX IF NOT EXISTS \"ndxChartTypeList.SG_DSD\" ON \"SG_DSD\" "
            "(\"Chart\", \"Type\", \"Created\", \"RecordID\", \"EnteredBy\");\n"_s,
            QString(), QString() },
        // The list of a chart's diagnosis sets reads a page at a time from an
        // index that holds every column it shows.
        { 19,
            u"DROP INDEX IF EXISTS \"ndxChartDxDate.tblDXSet\";\n"
            "CREATE INDEX IF NOT EXISTS \"ndxChartDxList.tblDXSet\" ON \"tblDXSet\" "
            "(\"Chart\", \"DxDate\", \"UID\");\n"_s,
            QString(), QString() },
        // A chart's counter of a type found by its creation stamp, as a
        // diagnosis set names it, without reading the chart's other counters.
        { 20,
            u"CREATE INDEX IF NOT EXISTS \"ndxChartTypeCreated.tblVisitCounter\" ON "
            "\"tblVisitCounter\" (\"Chart\", \"Type\", \"RecordCreated\");\n"_s,
            QString(), QString() },
        // The messages window pages on through a chart's messages by due
        // date and key, instead of sorting them all for each page.
        { 21,
            u"DROP INDEX IF EXISTS \"ndxChartDue.tblPatientMessage\";\n"
            "CREATE INDEX IF NOT EXISTS \"ndxChartDueID.tblPatientMessage\" ON "
            "\"tblPatientMessage\" (\"Chart\", \"DueDate\", \"RecordID\");\n"_s,
            QString(), QString() },
        // A diagnosis set's counter found by its stamp as the engine
        // compares it.
        { 22, QString(), QString(), QString(), nullptr, &addCounterStampIndex },
    };
    return all;
}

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

SpinologError newerThanProgram(const Db::Database &database, int at)
{
    return SpinologError(ErrorNumber::CannotOpen,
        u"The database '%1' is at schema version %2, newer than this program knows "
        "(version %3): it was brought up to date by a newer build. Install that build "
        "on this workstation."_s.arg(database.name())
            .arg(at)
            .arg(currentVersion()),
        u"SchemaSetup"_s);
}

} // namespace

int currentVersion()
{
    return steps().isEmpty() ? 1 : steps().last().version;
}

QString versionTable()
{
    return u"MSysSchemaVersion"_s;
}

QString ddl(Kind kind)
{
    switch (kind) {
    case Kind::Public:
        return resource(u"public.sql"_s) + QLatin1Char('\n') + resource(u"verbiage.sql"_s);
    case Kind::System:
        return resource(u"system.sql"_s);
    case Kind::Verbiage:
        return resource(u"verbiage.sql"_s);
    }
    return QString();
}

std::shared_ptr<const Db::QueryCatalogue> catalogue(Kind kind)
{
    static QMap<Kind, std::shared_ptr<const Db::QueryCatalogue>> cache;
    if (auto found = cache.value(kind))
        return found;
    auto built = std::make_shared<Db::QueryCatalogue>();
    switch (kind) {
    case Kind::Public:
        built->addText(resource(u"public-queries.sql"_s));
        built->addText(resource(u"verbiage-queries.sql"_s));
        break;
    case Kind::System:
        built->addText(resource(u"system-queries.sql"_s));
        break;
    case Kind::Verbiage:
        built->addText(resource(u"verbiage-queries.sql"_s));
        break;
    }
    cache.insert(kind, built);
    return built;
}

void attachCatalogue(Db::Database &database, Kind kind)
{
    database.setQueryCatalogue(catalogue(kind));
}

void create(Db::Database &database, Kind kind)
{
    const QString script = ddl(kind)
        + u"\nCREATE TABLE \"%1\" (\"Component\" VARCHAR(20) NOT NULL PRIMARY KEY, "
          "\"Version\" INTEGER NOT NULL);\n"
          "INSERT INTO \"%1\" (\"Component\", \"Version\") VALUES ('%2', %3);\n"_s
              .arg(versionTable(), kindName(kind))
              .arg(currentVersion());
    database.executeScript(script);
    switch (kind) {
    case Kind::Public:
        addLastNameFold(database);
        addCounterStampIndex(database);
        database.executeScript(resource(u"seed/public-seed.sql"_s));
        database.executeScript(resource(u"seed/subjective-seed.sql"_s));
        database.executeScript(resource(u"seed/exam-seed.sql"_s));
        database.executeScript(resource(u"seed/exam-physical-seed.sql"_s));
        database.executeScript(resource(u"seed/questionnaire-seed.sql"_s));
        database.executeScript(resource(u"seed/diagnosis-seed.sql"_s));
        database.executeScript(resource(u"seed/history-seed.sql"_s));
        break;
    case Kind::System:
        database.executeScript(resource(u"seed/system-seed.sql"_s));
        break;
    case Kind::Verbiage:
        break;
    }
    attachCatalogue(database, kind);
}

int version(Db::Database &database)
{
    if (database.tableOrdinalPosition(versionTable()) < 0)
        return 0;
    Db::Recordset rs = database.openRecordset(
        QLatin1String("SELECT \"Version\" FROM \"") + versionTable() + QLatin1Char('"'),
        Db::RecordsetType::Snapshot);
    return rs.eof() ? 0 : rs.value(0).toInt();
}

void migrate(Db::Database &database, Kind kind)
{
    const int at = version(database);
    if (at > currentVersion())
        throw newerThanProgram(database, at);
    for (const Step &step : steps()) {
        if (step.version <= at)
            continue;
        const QString &script = kind == Kind::Public ? step.publicScript
            : kind == Kind::System                   ? step.systemScript
                                                     : step.verbiageScript;
        try {
            Db::Transaction transaction(database);
            // Workstations that open the database at once take the steps in
            // turn: the one that waited finds them done.
            database.lockKey(versionTable());
            if (version(database) >= step.version)
                continue;
            if (kind == Kind::Public && step.publicCheck)
                step.publicCheck(database);
            if (kind == Kind::Public && step.publicChange)
                step.publicChange(database);
            QString all = script;
            all += u"\nUPDATE \"%1\" SET \"Version\" = %2;\n"_s.arg(versionTable())
                       .arg(step.version);
            database.executeScript(all);
            transaction.commit();
        } catch (...) {
            // The step's changes to the schema are undone with it.
            database.refreshSchema();
            throw;
        }
    }
}

void loadDemo(Db::Database &database, Kind kind)
{
    switch (kind) {
    case Kind::Public:
        // The demo's day book is written for 2000-01-03, which stands for today.
        database.executeScript(
            resource(u"demo/public-demo.sql"_s)
                .replace(QLatin1String("2000-01-03"), Clock::today().toString(u"yyyy-MM-dd"_s)));
        break;
    case Kind::System:
        database.executeScript(resource(u"demo/system-demo.sql"_s));
        break;
    case Kind::Verbiage:
        break;
    }
}

} // namespace SchemaSetup
