// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/database.h"

#include <QString>

#include <memory>
#include <optional>

namespace Db {
class Database;
class Workspace;
} // namespace Db

// Where this workstation's data live: the data settings (section
// "OptionsDataFile" of "sgo.ini"), read once, the current site, and every data
// file and folder name composed from them in the standard, spool or
// redirected mode. Names are composed with "/" and keep the folder and file
// names of the data layout; no member checks that a path exists.
class clsSGDatabase
{
public:
    clsSGDatabase();

    // Reads the data settings again (the site is left as it is).
    void Refresh();

    QString PublicPath() const { return m_publicPath; }
    QString SystemPath() const { return m_systemPath; }
    QString Site() const { return m_site; }
    // The site becomes part of paths: only a plain folder name (or the empty
    // text) is taken. False, and the site unchanged, otherwise.
    bool setSite(const QString &site);
    static bool isPlainFolderName(const QString &name);
    // What the user is told about a site setting that is not a plain folder
    // name, at start-up and by the set-up.
    static QString unusableSiteMessage(const QString &site);
    // The layout the set-up makes, before the settings say so: the public
    // and system data in `dataPath`, in standard mode.
    void useSetUpLayout(const QString &dataPath);
    bool SpoolMode() const { return m_spoolMode; }
    bool RedirectMode() const { return m_redirectedMode; }

    QString SpoolPath() const;
    QString StandByServerPath() const;

    QString FullPublicPathName() const;
    QString FullPublicPath() const;
    QString SiteRootPath() const;
    QString FullPublicRootPath() const;
    QString InformationPath() const;
    QString DocumentPath() const;
    QString NarrativePath() const;
    QString VoiceNotePath() const;

    QString SystemPathName() const;
    QString WorkgroupFilePathName() const;
    QString VerbiageRoot() const;
    QString VerbiagePathName() const;

    // The position of the table among the database's tables, by exact name; -1 when absent.
    static int TableOrdinalPosition(const Db::Database &db, const QString &tableName);

    // Starts the engine's workspace "Kestrovan" into `Workspace`, after
    // checking that the workgroup file exists (a message says when it does
    // not, and `Workspace` stays as it was). On an error `Workspace` is empty.
    void InitializeDBEngine(std::unique_ptr<Db::Workspace> &Workspace) const;
    // Opens the public database through the data session's workspace and
    // keeps it in gPublicDB. Without a configured path, or when the file does
    // not exist, nothing is said and the result is nullptr; an error is
    // reported (the path is named) and the result is nullptr too.
    Db::Database *OpenPublicDatabase() const;
    // The public database as the user knows it: the file, or the server's
    // database (without credentials).
    QString publicDatabaseName() const;

    // The engine's workspace user (a setting, "QRN" by default).
    QString workspaceUser() const { return m_workspaceUser; }
    // The public database on a PostgreSQL server instead of the site's file,
    // when the settings name one ("PublicServer" = "1").
    std::optional<Db::PostgresSettings> PublicServer() const { return m_publicServer; }

    static QString publicDatabaseFileName() { return QStringLiteral("kv_pub.mdb"); }
    static QString systemDatabaseFileName() { return QStringLiteral("kv_sys.mdb"); }
    static QString verbiageDatabaseFileName() { return QStringLiteral("kv_verb.mdb"); }
    static QString workgroupFileName() { return QStringLiteral("Kestrovan.mdw"); }

private:
    void readSettings();
    // The base of the public data in spool or redirected mode, empty in standard mode.
    QString modeBase() const;

    QString m_publicPath;
    QString m_systemPath;
    QString m_site;
    QString m_standByServer;
    bool m_spoolMode = false;
    bool m_redirectedMode = false;
    std::optional<Db::PostgresSettings> m_publicServer;
    QString m_workspaceUser;
};
