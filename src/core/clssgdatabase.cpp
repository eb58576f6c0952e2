// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssgdatabase.h"

#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"

namespace {
const QString Section = QStringLiteral("OptionsDataFile");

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
    m_publicPath = setting(QStringLiteral("KestrovanPublicPath"));
    m_systemPath = setting(QStringLiteral("KestrovanSystemPath"));
    m_standByServer = setting(QStringLiteral("StandByServer"));
    // Only exactly "1" switches a mode on.
    m_spoolMode = setting(QStringLiteral("SpoolMode"), QStringLiteral("0")) == QLatin1String("1");
    m_redirectedMode = setting(QStringLiteral("RedirectedMode"), QStringLiteral("0")) == QLatin1String("1");

    m_publicServer.reset();
    if (setting(QStringLiteral("PublicServer"), QStringLiteral("0")) == QLatin1String("1")) {
        Db::PostgresSettings server;
        server.host = setting(QStringLiteral("PublicServerHost"), QStringLiteral("localhost"));
        bool ok = false;
        const int port = setting(QStringLiteral("PublicServerPort"), QStringLiteral("5432")).toInt(&ok);
        server.port = ok ? port : 5432;
        server.database = setting(QStringLiteral("PublicServerDatabase"), QStringLiteral("kv_pub"));
        server.user = setting(QStringLiteral("PublicServerUser"), QStringLiteral("QRN"));
        // Empty: the password comes from the user's PostgreSQL password file.
        server.password = setting(QStringLiteral("PublicServerPassword"));
        m_publicServer = server;
    }
}

QString clsSGDatabase::SpoolPath() const
{
    // The system path without its last four characters ("Data"), then "Spool".
    // A shorter system path gives no spool folder: the caller's trap reports it.
    if (m_systemPath.size() < 4)
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
                            QStringLiteral("Invalid procedure call or argument"),
                            QStringLiteral("clsSGDatabase"));
    return m_systemPath.chopped(4) + QLatin1String("Spool");
}

QString clsSGDatabase::StandByServerPath() const
{
    return m_standByServer + QLatin1String("/Kestrovan StandBy Location");
}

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
    return FullPublicPath() + publicDatabaseFileName();
}

QString clsSGDatabase::FullPublicPath() const
{
    return SiteRootPath() + m_site + QLatin1Char('/');
}

QString clsSGDatabase::SiteRootPath() const
{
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
    return withSeparator.size() >= 6 ? withSeparator.chopped(5) : withSeparator;
}

QString clsSGDatabase::InformationPath() const
{
    if (m_spoolMode || m_redirectedMode)
        return modeBase() + QLatin1String("/Data/Common/Information/");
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
    return m_publicPath + QLatin1String("/Common/Narrative Templates/");
}

QString clsSGDatabase::VoiceNotePath() const
{
    return FullPublicPath() + QLatin1String("VoiceNotes/");
}

QString clsSGDatabase::SystemPathName() const
{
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
    return db.tableOrdinalPosition(tableName);
}
