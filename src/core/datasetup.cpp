// SPDX-License-Identifier: GPL-2.0-or-later
#include "datasetup.h"

#include "core/clssgdatabase.h"
#include "core/schemasetup.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/system/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataSetup {

namespace {

const QString Section = QStringLiteral("OptionsDataFile");

const QString Source = QStringLiteral("DataSetup");

// Data folders hold every patient's record: readable by their owner only.
void makeFolder(const QString &path)
{
    if (!PrivateFiles::makeFolder(path))
        throw SpinologError(ErrorNumber::PathNotFound,
            QStringLiteral("Unable to create the folder '%1'.").arg(path), Source);
}

void saveSetting(const QString &key, const QString &value)
{
    if (!Settings::saveSetting(Settings::SgoIni, Section, key, value))
        throw SpinologError(ErrorNumber::PermissionDenied,
            QStringLiteral("Unable to write the settings file '%1'.")
                .arg(Settings::filePath(Settings::SgoIni)),
            Source);
}

void restrictFile(const QString &path)
{
    if (!PrivateFiles::restrictFile(path))
        throw SpinologError(ErrorNumber::PermissionDenied,
            QStringLiteral("Unable to make the file '%1' private.").arg(path), Source);
}

SpinologError foreignTables(const QString &name)
{
    return SpinologError(ErrorNumber::CannotOpen,
        QStringLiteral("The database '%1' holds tables of another program; "
                       "choose an empty database.")
            .arg(name),
        Source);
}

// An existing database is kept when it is one of ours (it records its schema
// version) and is brought to the current schema. One without any table (an
// empty or 0-byte file left by a failed copy, say) is made afresh; one with
// tables of another program is never touched.
bool keepExisting(Db::Database &database, SchemaSetup::Kind kind)
{
    if (SchemaSetup::version(database) > 0) {
        SchemaSetup::migrate(database, kind);
        return true;
    }
    if (!database.tableNames().isEmpty())
        throw foreignTables(database.name());
    return false;
}

// A SQLite database is built under a temporary name and renamed into place
// when complete, so that a failure never leaves a half-made database behind.
void createSqlite(const QString &path, SchemaSetup::Kind kind, bool demo, Result &result)
{
    if (QFileInfo::exists(path)) {
        auto database = Db::Database::openSqlite(path);
        const bool kept = keepExisting(*database, kind);
        database->close();
        if (kept) {
            restrictFile(path);
            // Journal files left by a crash hold the same data.
            for (const char *suffix : { "-wal", "-shm", "-journal" }) {
                if (QFileInfo::exists(path + QLatin1String(suffix)))
                    restrictFile(path + QLatin1String(suffix));
            }
            result.kept.append(path);
            return;
        }
    }
    const QString building = path + QLatin1String(".new");
    QFile::remove(building);
    if (!PrivateFiles::createFile(building))
        throw SpinologError(ErrorNumber::PermissionDenied,
            QStringLiteral("Unable to create the database '%1'.").arg(path), Source);
    try {
        Db::OpenOptions options;
        options.create = true;
        auto database = Db::Database::openSqlite(building, options);
        SchemaSetup::create(*database, kind);
        if (demo)
            SchemaSetup::loadDemo(*database, kind);
        database->execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        database->close();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    QFile::remove(building + QLatin1String("-wal"));
    QFile::remove(building + QLatin1String("-shm"));
    // An empty file found in its place goes; rename() does not replace.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(building);
        throw SpinologError(ErrorNumber::PermissionDenied,
            QStringLiteral("Unable to replace the empty database '%1'.").arg(path), Source);
    }
    if (!QFile::rename(building, path))
        throw SpinologError(ErrorNumber::PermissionDenied,
            QStringLiteral("Unable to create the database '%1'.").arg(path), Source);
    result.created.append(path);
}

void createOnServer(const Db::PostgresSettings &server, bool demo, Result &result)
{
    auto database = Db::Database::openPostgres(server);
    const QString name = database->name();
    if (keepExisting(*database, SchemaSetup::Kind::Public)) {
        result.kept.append(name);
        return;
    }
    SchemaSetup::create(*database, SchemaSetup::Kind::Public);
    if (demo)
        SchemaSetup::loadDemo(*database, SchemaSetup::Kind::Public);
    result.created.append(name);
}

} // namespace

QString verbiageTemplatePath(const QString &fullPublicRootPath)
{
    return fullPublicRootPath + QLatin1String("Data/Common/Upgrade Templates/BlankVerb.mdb");
}

Result run(const Options &options)
{
    Result result;
    // The site becomes a folder name: nothing that climbs out of the data folder.
    if (!clsSGDatabase::isPlainFolderName(options.site))
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            QStringLiteral("The site name '%1' is not a plain folder name.").arg(options.site),
            Source);
    // The server is reached, and its database made, before anything is
    // written: a set-up that cannot reach it leaves the workstation as it was.
    if (options.publicServer)
        createOnServer(*options.publicServer, options.demo, result);

    const QString dataPath = QDir(options.folder).absoluteFilePath(QStringLiteral("Data"));
    makeFolder(dataPath);

    saveSetting(QStringLiteral("KestrovanPublicPath"), dataPath);
    saveSetting(QStringLiteral("KestrovanSystemPath"), dataPath);
    saveSetting(QStringLiteral("SpoolMode"), QStringLiteral("0"));
    saveSetting(QStringLiteral("RedirectedMode"), QStringLiteral("0"));
    if (options.publicServer) {
        const Db::PostgresSettings &server = *options.publicServer;
        saveSetting(QStringLiteral("PublicServer"), QStringLiteral("1"));
        saveSetting(QStringLiteral("PublicServerHost"), server.host);
        saveSetting(QStringLiteral("PublicServerPort"), QString::number(server.port));
        saveSetting(QStringLiteral("PublicServerDatabase"), server.database);
        saveSetting(QStringLiteral("PublicServerUser"), server.user);
    } else {
        saveSetting(QStringLiteral("PublicServer"), QStringLiteral("0"));
    }

    clsSGDatabase environment;
    environment.setSite(options.site);
    const QStringList folders { environment.FullPublicPath(), environment.InformationPath(),
        environment.DocumentPath(), environment.NarrativePath(), environment.VoiceNotePath(),
        QString(environment.FullPublicRootPath() + QLatin1String("Data/Common/Upgrade Templates")),
        QString(environment.VerbiageRoot() + options.site) };
    for (const QString &folder : folders)
        makeFolder(folder);

    const QString workgroup = environment.WorkgroupFilePathName();
    if (!QFileInfo::exists(workgroup)) {
        QFile file(workgroup);
        if (!PrivateFiles::createFile(workgroup) || !file.open(QIODevice::WriteOnly)
            || file.write("[Workgroup]\nWorkspace=Kestrovan\n") < 0)
            throw SpinologError(ErrorNumber::PermissionDenied,
                QStringLiteral("Unable to create the file '%1'.").arg(workgroup), Source);
        result.created.append(workgroup);
    }

    if (!options.publicServer)
        createSqlite(
            environment.FullPublicPathName(), SchemaSetup::Kind::Public, options.demo, result);
    createSqlite(environment.SystemPathName(), SchemaSetup::Kind::System, options.demo, result);
    createSqlite(verbiageTemplatePath(environment.FullPublicRootPath()),
        SchemaSetup::Kind::Verbiage, false, result);
    return result;
}

} // namespace DataSetup
