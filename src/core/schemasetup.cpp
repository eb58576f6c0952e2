// SPDX-License-Identifier: GPL-2.0-or-later
#include "schemasetup.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querycatalogue.h"
#include "platform/db/searchfold.h"
#include "platform/error/spinologerror.h"

#include <QFile>
#include <QMap>
#include <QStringList>

namespace SchemaSetup {

namespace {

QString resource(const QString &name)
{
    QFile file(QLatin1String(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw SpinologError(ErrorNumber::FileNotFound,
                            QStringLiteral("The schema resource '%1' is missing.").arg(name),
                            QStringLiteral("SchemaSetup"));
    return QString::fromUtf8(file.readAll());
}

// Charts that differ only in letter case are one chart. A database holding
// such a pair cannot take that rule until someone decides which patient keeps
// the chart: the step is refused, naming them, and the database stays as it was.
void refuseChartsDifferingInCase(Db::Database &database)
{
    Db::Recordset clashes = database.openRecordset(
        QStringLiteral("SELECT MIN(\"Chart\"), MAX(\"Chart\") FROM \"SG_DP\" "
                       "GROUP BY lower(\"Chart\") HAVING COUNT(*) > 1 ORDER BY 1"),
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
            QStringLiteral("SchemaSetup"));
}

// The attendant's users table is made on first use in databases older than
// it, so the right is added only where the table is there already; one made
// later has the column from its definition.
void addCustomizeRight(Db::Database &database)
{
    const QString table = QStringLiteral("tblUser");
    if (database.tableOrdinalPosition(table) < 0
        || database.tableInfo(table).hasColumn(QStringLiteral("AllowCustomize")))
        return;
    database.executeScript(QStringLiteral(
        "ALTER TABLE \"tblUser\" ADD COLUMN \"AllowCustomize\" INTEGER DEFAULT -1;\n"
        "UPDATE \"tblUser\" SET \"AllowCustomize\" = -1;\n"));
}

// The name finders compare last names folded (accents off, upper case) on a
// column the engine keeps, so that the index serves them (qryFDFindName).
void addLastNameFold(Db::Database &database)
{
    if (database.tableInfo(QStringLiteral("SG_DP")).hasColumn(QStringLiteral("LastFold")))
        return;
    const QStringList statements = Db::searchFoldColumn(database.dialect(),
        QStringLiteral("SG_DP"), QStringLiteral("Last"), QStringLiteral("LastFold"),
        QStringLiteral("ndxLastFold"));
    for (const QString &statement : statements)
        database.execute(statement);
    database.refreshSchema();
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
            QStringLiteral("CREATE UNIQUE INDEX \"ndxChartNoCase.SG_DP\" ON \"SG_DP\" "
                           "(lower(\"Chart\"));\n"),
            QString(), QString(), &refuseChartsDifferingInCase },
        { 3,
            QStringLiteral("CREATE INDEX \"ndxLastUpper.SG_DP\" ON \"SG_DP\" "
                           "(UPPER(COALESCE(\"Last\", '')));\n"),
            QString(), QString() },
        // The questionnaire windows' starter lists, where a list is still empty.
        { 4, resource(QStringLiteral("seed/questionnaire-seed.sql")), QString(), QString() },
        // The attendant's right to edit the shared catalogues; users that
        // exist keep being allowed what they were allowed before.
        { 5, QString(), QString(), QString(), nullptr, &addCustomizeRight },
        // The physical examination's starter catalogues, where still empty.
        { 6, resource(QStringLiteral("seed/exam-physical-seed.sql")), QString(), QString() },
        // The spinal palpation charts, one row a chart and day.
        { 7,
            QStringLiteral("CREATE TABLE IF NOT EXISTS \"tblPalpation\" (\"id\" @AUTONUMBER@, "
                           "\"Chart\" VARCHAR(20) NOT NULL, \"ExamDate\" TIMESTAMP NOT NULL, "
                           "\"Findings\" TEXT, \"ReplicationModified\" TIMESTAMP);\n"
                           "CREATE UNIQUE INDEX IF NOT EXISTS \"ndxChartDate.tblPalpation\" ON "
                           "\"tblPalpation\" (\"Chart\", \"ExamDate\");\n"),
            QString(), QString() },
        // The diagnosis and treatment plan catalogues, where one is still empty.
        { 8, resource(QStringLiteral("seed/diagnosis-seed.sql")), QString(), QString() },
        // The history windows' starter lists, where a list is still empty.
        { 9, resource(QStringLiteral("seed/history-seed.sql")), QString(), QString() },
        // The subjective and examination starter lists, where a list is still empty.
        { 10,
            resource(QStringLiteral("seed/subjective-seed.sql")) + QLatin1Char('\n')
                + resource(QStringLiteral("seed/exam-seed.sql")),
            QString(), QString() },
        // The front desk's open appointments since a date, without walking
        // every appointment on the date index.
        { 11,
            QStringLiteral("CREATE INDEX IF NOT EXISTS \"ndxStatusApt.tblAppointment\" ON "
                           "\"tblAppointment\" (\"Status\", \"Apt\");\n"),
            QString(), QString() },
        // The ink annotation window's notes with ink or audio, without reading
        // every stored note.
        { 12,
            QStringLiteral("CREATE INDEX IF NOT EXISTS \"ndxAnnotated.SG_DSIRTF\" ON "
                           "\"SG_DSIRTF\" (\"NoteDate\", \"Chart\") WHERE "
                           "\"NoteAnnotateMask\" <> 0;\n"),
            QString(), QString() },
        // The newest charge of a chart by procedure: the patient panel's last
        // visit and payments probe each procedure of their kind instead of
        // walking the chart's charges.
        { 13,
            QStringLiteral("CREATE INDEX IF NOT EXISTS \"ndxChartIDDOS.tblTransaction\" ON "
                           "\"tblTransaction\" (\"Chart\", \"ID\", \"DOS\");\n"),
            QString(), QString() },
        // The voice notes newest first, as the dictation window lists them.
        { 14,
            QStringLiteral("CREATE INDEX IF NOT EXISTS \"ndxNoteDate.tblVoiceNote\" ON "
                           "\"tblVoiceNote\" (\"NoteDate\", \"RecordID\");\n"),
            QString(), QString() },
        // Names found whatever their accents and letter case.
        { 15, QStringLiteral("DROP INDEX IF EXISTS \"ndxLastUpper.SG_DP\";\n"), QString(),
            QString(), nullptr, &addLastNameFold },
    };
    return all;
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Public:
        return QStringLiteral("public");
    case Kind::System:
        return QStringLiteral("system");
    case Kind::Verbiage:
        return QStringLiteral("verbiage");
    }
    return QString();
}

} // namespace

int currentVersion()
{
    return steps().isEmpty() ? 1 : steps().last().version;
}

QString versionTable()
{
    return QStringLiteral("MSysSchemaVersion");
}

QString ddl(Kind kind)
{
    switch (kind) {
    case Kind::Public:
        return resource(QStringLiteral("public.sql")) + QLatin1Char('\n') + resource(QStringLiteral("verbiage.sql"));
    case Kind::System:
        return resource(QStringLiteral("system.sql"));
    case Kind::Verbiage:
        return resource(QStringLiteral("verbiage.sql"));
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
        built->addText(resource(QStringLiteral("public-queries.sql")));
        built->addText(resource(QStringLiteral("verbiage-queries.sql")));
        break;
    case Kind::System:
        built->addText(resource(QStringLiteral("system-queries.sql")));
        break;
    case Kind::Verbiage:
        built->addText(resource(QStringLiteral("verbiage-queries.sql")));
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
    const QString script = ddl(kind) + QStringLiteral(
                               "\nCREATE TABLE \"%1\" (\"Component\" VARCHAR(20) NOT NULL PRIMARY KEY, "
                               "\"Version\" INTEGER NOT NULL);\n"
                               "INSERT INTO \"%1\" (\"Component\", \"Version\") VALUES ('%2', %3);\n")
                               .arg(versionTable(), kindName(kind))
                               .arg(currentVersion());
    database.executeScript(script);
    switch (kind) {
    case Kind::Public:
        addLastNameFold(database);
        database.executeScript(resource(QStringLiteral("seed/public-seed.sql")));
        database.executeScript(resource(QStringLiteral("seed/subjective-seed.sql")));
        database.executeScript(resource(QStringLiteral("seed/exam-seed.sql")));
        database.executeScript(resource(QStringLiteral("seed/exam-physical-seed.sql")));
        database.executeScript(resource(QStringLiteral("seed/questionnaire-seed.sql")));
        database.executeScript(resource(QStringLiteral("seed/diagnosis-seed.sql")));
        database.executeScript(resource(QStringLiteral("seed/history-seed.sql")));
        break;
    case Kind::System:
        database.executeScript(resource(QStringLiteral("seed/system-seed.sql")));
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
    for (const Step &step : steps()) {
        if (step.version <= at)
            continue;
        const QString &script = kind == Kind::Public ? step.publicScript
            : kind == Kind::System                   ? step.systemScript
                                                     : step.verbiageScript;
        if (kind == Kind::Public && step.publicCheck)
            step.publicCheck(database);
        if (kind == Kind::Public && step.publicChange)
            step.publicChange(database);
        QString all = script;
        all += QStringLiteral("\nUPDATE \"%1\" SET \"Version\" = %2;\n").arg(versionTable()).arg(step.version);
        database.executeScript(all);
    }
}

void loadDemo(Db::Database &database, Kind kind)
{
    switch (kind) {
    case Kind::Public:
        // The demo's day book is written for 2000-01-03, which stands for today.
        database.executeScript(resource(QStringLiteral("demo/public-demo.sql"))
                                   .replace(QLatin1String("2000-01-03"),
                                       Clock::today().toString(QStringLiteral("yyyy-MM-dd"))));
        break;
    case Kind::System:
        database.executeScript(resource(QStringLiteral("demo/system-demo.sql")));
        break;
    case Kind::Verbiage:
        break;
    }
}

} // namespace SchemaSetup
