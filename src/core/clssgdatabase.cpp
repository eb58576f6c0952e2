// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssgdatabase.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "core/schemasetup.h"
#include "core/schemaupgrade.h"
#include "platform/db/workspace.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// Turns the data settings and the current site into the paths of the data files and folders, and
// opens the engine's workspace and the public database. Construction reads the settings into
// members; the path methods compose their result from these at each call, so a new site or a
// Refresh shows in the next path asked for. Where both modes are on, spool mode wins over
// redirected mode. The data session needs a workspace before OpenPublicDatabase can open anything.
const QString Section = u"OptionsDataFile"_s;

// The runtime's error for a use of an object that is not there.

QString setting(const QString &key, const QString &defaultValue = QString())
{
    return Settings::getSetting(Settings::SgoIni, Section, key, defaultValue);
}
} // namespace

clsSGDatabase::clsSGDatabase()
{
    Refresh();
}

void clsSGDatabase::Refresh()
{
    ErrorTrap trap(u"clsSGDatabase"_s, u"Refresh"_s);
    trap.setMessage(u"Unable to read registry entries."_s);
    trap.run(1, [this] { readSettings(); });
}

bool clsSGDatabase::isPlainFolderName(const QString &name)
{
    // "." and ".." would lead to the data folder itself or to its parent instead of a folder
    // inside it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Windows drops dots and spaces at the end of a folder name, so "North." and "North" would be
    // one folder under two site names.
    if (name != name.trimmed() || name.endsWith(QLatin1Char('.')))
        return false;
    // No file system takes a longer name.
    constexpr qsizetype MaxNameBytes = 255;
    // The count of UTF-16 units refuses a very long text before it is converted. The byte count
    // then catches a name such as 200 letters of two bytes each, which makes 400 bytes.
    if (name.size() > MaxNameBytes || name.toUtf8().size() > MaxNameBytes)
        return false;
    static const QString forbidden = u"/\\:*?\"<>|"_s;
    for (const QChar c : name) {
        // Separators would add a level to the path; control characters (below 32, and 127) are
        // refused with them.
        if (c.unicode() < 32 || c.unicode() == 127 || forbidden.contains(c))
            return false;
    }
    return true;
}

bool clsSGDatabase::setSite(const QString &site)
{
    // The empty site is taken: the site's folder is then the public data folder itself, with a
    // doubled separator at its end.
    if (!site.isEmpty() && !isPlainFolderName(site))
        return false;
    m_site = site;
    return true;
}

QString clsSGDatabase::unusableSiteMessage(const QString &site)
{
    return QLatin1String("The site named in this workstation's settings cannot be used: a "
                         "site must be a plain folder name inside the data folder.  Correct "
                         "the setting \"Site\" in section \"OptionsDataFile\" of ")
        + Settings::filePath(Settings::SgoIni) + QLatin1String(".\r\n\r\nSite:  ") + site;
}

// Sets just the two paths and the two modes; site, server and stand-by location stay as they were.
// A later Refresh replaces the values set here with those of the settings.
void clsSGDatabase::useSetUpLayout(const QString &dataPath)
{
    m_publicPath = dataPath;
    m_systemPath = dataPath;
    m_spoolMode = false;
    m_redirectedMode = false;
}

void clsSGDatabase::readSettings()
{
    m_publicPath = setting(u"KestrovanPublicPath"_s);
    m_systemPath = setting(u"KestrovanSystemPath"_s);
    m_standByServer = setting(u"StandByServer"_s);
    // Only exactly "1" switches a mode on.
    m_spoolMode = setting(u"SpoolMode"_s, u"0"_s) == QLatin1String("1");
    m_redirectedMode = setting(u"RedirectedMode"_s, u"0"_s) == QLatin1String("1");

    // Emptied first, so that a Refresh after "PublicServer" was switched off goes back to the
    // site's file.
    m_publicServer.reset();
    if (setting(u"PublicServer"_s, u"0"_s) == QLatin1String("1")) {
        Db::PostgresSettings server;
        server.host = setting(u"PublicServerHost"_s, u"localhost"_s);
        bool ok = false;
        const int port = setting(u"PublicServerPort"_s, u"5432"_s).toInt(&ok);
        // Text that is no number, such as "abc", gives 5432 instead of the 0 that toInt returns
        // for it.
        server.port = ok ? port : 5432;
        server.database = setting(u"PublicServerDatabase"_s, u"kv_pub"_s);
        server.user = setting(u"PublicServerUser"_s, u"QRN"_s);
        // Empty: the password comes from the user's PostgreSQL password file.
        server.password = setting(u"PublicServerPassword"_s);
        m_publicServer = server;
    }
    m_workspaceUser = setting(u"WorkspaceUser"_s, u"QRN"_s);
}

QString clsSGDatabase::SpoolPath() const
{
    // The system path without its last four characters ("Data"), then "Spool".
    // A shorter system path gives no spool folder: the caller's trap reports it.
    if (m_systemPath.size() < 4)
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            u"Invalid procedure call or argument"_s, u"clsSGDatabase"_s);
    // "/srv/Data" gives "/srv/Spool". The four characters are cut without being compared, so the
    // system path must end in "Data" with no separator after it.
    return m_systemPath.chopped(4) + QLatin1String("Spool");
}

QString clsSGDatabase::StandByServerPath() const
{
    return m_standByServer + QLatin1String("/Kestrovan StandBy Location");
}

// In spool mode this throws when the system path is too short, and so do the path methods built on
// it; callers need a trap around them.
QString clsSGDatabase::modeBase() const
{
    if (m_spoolMode)
        return SpoolPath();
    if (m_redirectedMode)
        return StandByServerPath();
    return QString();
}

QString clsSGDatabase::FullPublicPathName() const
{
    // The folder already ends with "/", so the file name follows directly.
    return FullPublicPath() + publicDatabaseFileName();
}

QString clsSGDatabase::FullPublicPath() const
{
    // With public path "/srv/Data" and site "North" the standard mode gives "/srv/Data/North/".
    return SiteRootPath() + m_site + QLatin1Char('/');
}

QString clsSGDatabase::SiteRootPath() const
{
    // The modes replace the public path altogether: in spool mode a system path "/srv/Data" gives
    // "/srv/Spool/Data/".
    if (m_spoolMode || m_redirectedMode)
        return modeBase() + QLatin1String("/Data/");
    return m_publicPath + QLatin1Char('/');
}

QString clsSGDatabase::FullPublicRootPath() const
{
    if (m_spoolMode || m_redirectedMode)
        return modeBase() + QLatin1Char('/');
    // The public path's parent: drop the last five characters ("/Data") when
    // the text is long enough.
    const QString withSeparator = m_publicPath + QLatin1Char('/');
    // With the separator added, "/srv/Data/" loses "Data/" and leaves "/srv/", so the result still
    // ends with a separator. Six characters are the least that leave one over: "/Data/" gives "/".
    return withSeparator.size() >= 6 ? withSeparator.chopped(5) : withSeparator;
}

QString clsSGDatabase::InformationPath() const
{
    if (m_spoolMode || m_redirectedMode)
        return modeBase() + QLatin1String("/Data/Common/Information/");
    // The root ends with "/", so "Data" has none in front here, while modeBase() above ends
    // without one.
    return FullPublicRootPath() + QLatin1String("Data/Common/Information/");
}

QString clsSGDatabase::DocumentPath() const
{
    if (m_spoolMode || m_redirectedMode)
        return modeBase() + QLatin1String("/Data/Common/Documents/");
    return FullPublicRootPath() + QLatin1String("Data/Common/Documents/");
}

QString clsSGDatabase::NarrativePath() const
{
    if (m_spoolMode || m_redirectedMode)
        return modeBase() + QLatin1String("/Data/Common/Narrative Templates/");
    // Built on the public path itself, not on its parent, so the last folder of that path may have
    // any name here.
    return m_publicPath + QLatin1String("/Common/Narrative Templates/");
}

QString clsSGDatabase::VoiceNotePath() const
{
    // Voice notes belong to one site; the information, document and narrative folders lie under
    // "Common" and do not depend on the site.
    return FullPublicPath() + QLatin1String("VoiceNotes/");
}

QString clsSGDatabase::SystemPathName() const
{
    // The system files stay under the system path in spool and redirected mode too.
    return m_systemPath + QLatin1Char('/') + systemDatabaseFileName();
}

QString clsSGDatabase::WorkgroupFilePathName() const
{
    return m_systemPath + QLatin1Char('/') + workgroupFileName();
}

QString clsSGDatabase::VerbiageRoot() const
{
    return m_systemPath + QLatin1String("/Verbiage/");
}

QString clsSGDatabase::VerbiagePathName() const
{
    return VerbiageRoot() + m_site + QLatin1Char('/') + verbiageDatabaseFileName();
}

int clsSGDatabase::TableOrdinalPosition(const Db::Database &db, const QString &tableName)
{
    // Set before the trapped call, so that a failing lookup gives the same -1 as an absent table.
    int position = -1;
    ErrorTrap trap(u"clsSGDatabase"_s, u"TableOrdinalPosition"_s);
    trap.run(1, [&] { position = db.tableOrdinalPosition(tableName); });
    return position;
}

void clsSGDatabase::InitializeDBEngine(std::unique_ptr<Db::Workspace> &Workspace) const
{
    ErrorTrap trap(u"clsSGDatabase"_s, u"InitializeDBEngine"_s);
    trap.setMessage(
        u"Unable to initialize database engine.  Please reboot system and try again."_s);
    trap.run(10, [&] {
        const QString workgroup = WorkgroupFilePathName();
        if (!QFileInfo(workgroup).isFile()) {
            MsgBox(QLatin1String("Unable to locate file:  ") + workgroup
                    + QLatin1String(".  Please check system folder path."),
                MsgBoxStyle::Exclamation);
            return;
        }
        Workspace = std::make_unique<Db::Workspace>(u"Kestrovan"_s, m_workspaceUser);
    });
    // When the constructor throws, the assignment never happens and an earlier workspace would
    // still be there; it is dropped so that the caller cannot go on with it.
    if (trap.failed())
        Workspace.reset();
}

QString clsSGDatabase::publicDatabaseName() const
{
    // The password is left out because OpenPublicDatabase puts this name into the message the user
    // sees.
    if (m_publicServer)
        return u"postgresql://%1@%2:%3/%4"_s.arg(m_publicServer->user, m_publicServer->host)
            .arg(m_publicServer->port)
            .arg(m_publicServer->database);
    return FullPublicPathName();
}

Db::Database *clsSGDatabase::OpenPublicDatabase() const
{
    DataSession &session = dataSession();
    Db::Database *opened = nullptr;
    ErrorTrap trap(u"clsSGDatabase"_s, u"OpenPublicDatabase"_s);
    const auto failureText = [](const QString &name) -> QString {
        return QLatin1String("Unable to open database.  The network hardware associated with this "
                             "computer is not working, or the database paths are not correctly "
                             "defined.  Attempted database path:  ")
            + name + QLatin1Char('.');
    };
    // Composing the name can itself throw (SpoolPath), so a message without a path is set first
    // and replaced once the name is known.
    trap.setMessage(failureText(QString()));
    trap.run(10, [&] {
        const QString name = publicDatabaseName();
        trap.setMessage(failureText(name));
        // A server has no file to look for. With path and site both empty the name is
        // "//kv_pub.mdb": that return leaves gPublicDB as it was, while a missing file closes the
        // database held there.
        if (!m_publicServer) {
            // Nothing configured: neither a public path nor a site.
            if (name == QLatin1String("//") + publicDatabaseFileName())
                return;
            if (!QFileInfo::exists(name)) {
                session.gPublicDB.reset();
                return;
            }
        }
        // Thrown inside the trap, so a missing workspace ends as a reported failure and not as a
        // null dereference below.
        if (!session.gWorkspace)
            throw ObjectNotSetError(u"clsSGDatabase"_s);
        // The earlier database is closed before the next is opened; if opening throws, the session
        // holds none instead of the wrong one.
        session.gPublicDB.reset();
        session.gPublicDB = m_publicServer ? session.gWorkspace->openPostgres(*m_publicServer)
                                           : session.gWorkspace->openDatabase(name);
        // A refusal here is no failure of the trap: the database is closed again and the caller
        // gets nullptr without this method's message.
        if (!SchemaUpgrade::openedUpToDate(
                *session.gPublicDB, SchemaSetup::Kind::Public, { FullPublicPath(), m_site })) {
            session.gPublicDB.reset();
            return;
        }
        SchemaSetup::attachCatalogue(*session.gPublicDB, SchemaSetup::Kind::Public);
        // Assigned last, so that every earlier exit leaves the result null. The session keeps
        // ownership: the pointer is good only until gPublicDB is reset or replaced.
        opened = session.gPublicDB.get();
    });
    // A step after the opening may have thrown with gPublicDB already filled; a database only
    // partly prepared must not stay in the session.
    if (trap.failed()) {
        session.gPublicDB.reset();
        return nullptr;
    }
    return opened;
}
