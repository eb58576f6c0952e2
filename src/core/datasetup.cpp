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
#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace DataSetup {

namespace {

const QString Section = u"OptionsDataFile"_s;

const QString Source = u"DataSetup"_s;

// What a set-up made: when it fails part-way, its files go, then the folders
// it made, deepest first, as far as they are empty. What was there before it
// began is never touched.
class MadeNow
{
public:
    MadeNow() = default;
    ~MadeNow()
    {
        if (!m_done)
            undo();
    }
    MadeNow(const MadeNow &) = delete;
    MadeNow &operator=(const MadeNow &) = delete;

    void addFile(const QString &path) { m_files.append(path); }
    void addFolder(const QString &path) { m_folders.append(path); }
    // The set-up is complete: everything stays.
    void keep() { m_done = true; }

private:
    void undo()
    {
        for (auto file = m_files.crbegin(); file != m_files.crend(); ++file)
            QFile::remove(*file);
        // Made parents first, so the deepest come last; rmdir leaves a
        // folder that holds anything.
        for (auto folder = m_folders.crbegin(); folder != m_folders.crend(); ++folder)
            QDir().rmdir(*folder);
    }

    QStringList m_files;
    QStringList m_folders;
    bool m_done = false;
};

// Data folders hold every patient's record: readable by their owner only.
void makeFolder(const QString &path, MadeNow &made)
{
    QStringList missing;
    for (QString folder = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString above = QFileInfo(folder).path();
        if (above == folder)
            break;
        folder = above;
    }
    const bool complete = PrivateFiles::makeFolder(path);
    for (const QString &folder : std::as_const(missing)) {
        if (QFileInfo(folder).isDir())
            made.addFolder(folder);
    }
    if (!complete)
        throw SpinologError(
            ErrorNumber::PathNotFound, u"Unable to create the folder '%1'."_s.arg(path), Source);
}

void saveSettings(const Settings::Entries &entries)
{
    if (!Settings::saveSettings(Settings::SgoIni, Section, entries))
        throw SpinologError(ErrorNumber::PermissionDenied,
            u"Unable to write the settings file '%1'."_s.arg(Settings::filePath(Settings::SgoIni)),
            Source);
}

void restrictFile(const QString &path)
{
    if (!PrivateFiles::restrictFile(path))
        throw SpinologError(ErrorNumber::PermissionDenied,
            u"Unable to make the file '%1' private."_s.arg(path), Source);
}

SpinologError foreignTables(const QString &name)
{
    return SpinologError(ErrorNumber::CannotOpen,
        u"The database '%1' holds tables of another program; "
        "choose an empty database."_s.arg(name),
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

// The journals of a database being built (and, with `file`, the file itself).
void removeBuilding(const QString &building, bool file = true)
{
    for (const char *suffix : { "-wal", "-shm", "-journal" })
        QFile::remove(building + QLatin1String(suffix));
    if (file)
        QFile::remove(building);
}

// The settings file must be writable before anything is made: a set-up
// that could not record where the data went would leave the workstation
// pointing at its old clinic with a new one half-made.
void checkSettingsWritable()
{
    const QString path = Settings::filePath(Settings::SgoIni);
    const QFileInfo file(path);
    QFileInfo folder(file.absolutePath());
    // The nearest folder that exists is where the settings folder will be made.
    while (
        !folder.exists() && !folder.isRoot() && folder.absoluteFilePath() != folder.absolutePath())
        folder = QFileInfo(folder.absolutePath());
    if ((file.exists() && !file.isWritable()) || (folder.exists() && !folder.isWritable()))
        throw SpinologError(ErrorNumber::PermissionDenied,
            u"The settings file '%1' cannot be written: its folder or the file is "
            "read-only."_s.arg(path),
            Source);
}

// A SQLite database is built under a temporary name and renamed into place
// when complete, so that a failure never leaves a half-made database behind.
void createSqlite(
    const QString &path, SchemaSetup::Kind kind, bool demo, Result &result, MadeNow &made)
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
            u"Unable to create the database '%1'."_s.arg(path), Source);
    try {
        Db::OpenOptions options;
        options.create = true;
        auto database = Db::Database::openSqlite(building, options);
        SchemaSetup::create(*database, kind);
        if (demo)
            SchemaSetup::loadDemo(*database, kind);
        database->execute(u"PRAGMA journal_mode = DELETE"_s);
        database->close();
    } catch (...) {
        // Nothing half-made stays: the file and its journals go.
        removeBuilding(building);
        throw;
    }
    removeBuilding(building, false);
    // An empty file found in its place goes; rename() does not replace.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(building);
        throw SpinologError(ErrorNumber::PermissionDenied,
            u"Unable to replace the empty database '%1'."_s.arg(path), Source);
    }
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw SpinologError(ErrorNumber::PermissionDenied,
            u"Unable to create the database '%1'."_s.arg(path), Source);
    }
    made.addFile(path);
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

std::optional<Db::PostgresSettings> serverOfArgument(const QString &text)
{
    static const QRegularExpression pattern(u"^(/[^:]*|[^:/]+)(?::(\\d{1,5}))?/(\\w+)$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    Db::PostgresSettings server;
    server.host = match.captured(1);
    server.port = match.captured(2).isEmpty() ? 5432 : match.captured(2).toInt();
    server.database = match.captured(3);
    if (server.port < 1 || server.port > 65535)
        return std::nullopt;
    return server;
}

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
            u"The site name '%1' is not a plain folder name."_s.arg(options.site), Source);
    // A site setting the program would refuse at start-up is refused now,
    // with the same message, rather than left for the next start.
    const QString siteSetting = Settings::getSetting(Settings::SgoIni, Section, u"Site"_s);
    if (!siteSetting.isEmpty() && !clsSGDatabase::isPlainFolderName(siteSetting))
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            clsSGDatabase::unusableSiteMessage(siteSetting), Source);
    checkSettingsWritable();
    // The server is reached, and its database made, before anything is
    // written: a set-up that cannot reach it leaves the workstation as it was.
    if (options.publicServer)
        createOnServer(*options.publicServer, options.demo, result);

    // From here on a failure takes away what this set-up made.
    MadeNow made;
    const QString dataPath = QDir(options.folder).absoluteFilePath(u"Data"_s);
    makeFolder(dataPath, made);

    clsSGDatabase environment;
    environment.useSetUpLayout(dataPath);
    environment.setSite(options.site);
    const QStringList folders { environment.FullPublicPath(), environment.InformationPath(),
        environment.DocumentPath(), environment.NarrativePath(), environment.VoiceNotePath(),
        QString(environment.FullPublicRootPath() + QLatin1String("Data/Common/Upgrade Templates")),
        QString(environment.VerbiageRoot() + options.site) };
    for (const QString &folder : folders)
        makeFolder(folder, made);

    const QString workgroup = environment.WorkgroupFilePathName();
    if (!QFileInfo::exists(workgroup)) {
        QFile file(workgroup);
        if (!PrivateFiles::createFile(workgroup) || !file.open(QIODevice::WriteOnly)
            || file.write("[Workgroup]\nWorkspace=Kestrovan\n") < 0 || !file.flush()) {
            file.close();
            QFile::remove(workgroup);
            throw SpinologError(ErrorNumber::PermissionDenied,
                u"Unable to create the file '%1'."_s.arg(workgroup), Source);
        }
        made.addFile(workgroup);
        result.created.append(workgroup);
    }

    if (!options.publicServer)
        createSqlite(environment.FullPublicPathName(), SchemaSetup::Kind::Public, options.demo,
            result, made);
    createSqlite(
        environment.SystemPathName(), SchemaSetup::Kind::System, options.demo, result, made);
    createSqlite(verbiageTemplatePath(environment.FullPublicRootPath()),
        SchemaSetup::Kind::Verbiage, false, result, made);

    // Only now that everything is made do the settings point at it, in one
    // write of the file.
    Settings::Entries settings { { u"KestrovanPublicPath"_s, dataPath },
        { u"KestrovanSystemPath"_s, dataPath }, { u"SpoolMode"_s, u"0"_s },
        { u"RedirectedMode"_s, u"0"_s } };
    if (options.publicServer) {
        const Db::PostgresSettings &server = *options.publicServer;
        settings += { { u"PublicServer"_s, u"1"_s }, { u"PublicServerHost"_s, server.host },
            { u"PublicServerPort"_s, QString::number(server.port) },
            { u"PublicServerDatabase"_s, server.database },
            { u"PublicServerUser"_s, server.user } };
    } else {
        settings.append({ u"PublicServer"_s, u"0"_s });
    }
    saveSettings(settings);
    made.keep();
    return result;
}

} // namespace DataSetup
