// SPDX-License-Identifier: GPL-2.0-or-later
#include "userattendant.h"

#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/modlogs.h"
#include "core/msgbox.h"
#include "core/schemaupgrade.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/widgets/modaldialog.h"
#include "shell/frmlogon.h"

#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Signs users in against the public database and answers what the signed-in user may do. create()
// opens that database, on a server or as a file, and hands out an attendant only when the schema
// check passes and there are users. The first call of UserName(), SiteName() or AllowStart()
// brings up the log-on through ensureSignedIn(), and signIn() stores the user and the rights
// together. An empty m_user means nobody is signed in, and the rights are then refused.
// ChangeUser() signs in anew and emits UserChange on success.
QString setupAdvice()
{
    return u"Run \"spinolog --setup DIR\" (or ./run.sh) first."_s;
}

} // namespace

UserAttendant::UserAttendant(std::unique_ptr<Db::Database> database, QString site)
    : m_database(std::move(database))
    , m_site(std::move(site))
{ }

UserAttendant::~UserAttendant() = default;

QString UserAttendant::siteSetting()
{
    // Without an entry the site is "Main". The entry can hold other text, so create() checks the
    // name before using it.
    return Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Site"_s, u"Main"_s);
}

std::unique_ptr<UserAttendant> UserAttendant::create()
{
    clsSGDatabase environment;
    const QString site = siteSetting();
    // The site becomes a folder of the data paths: a name that is not a plain
    // folder name (one that climbs out of the data folder, say) is refused
    // before anyone signs in, and the user is told what to mend.
    if (!environment.setSite(site) || site.isEmpty()) {
        MsgBox(clsSGDatabase::unusableSiteMessage(site), MsgBoxStyle::Critical);
        return nullptr;
    }
    std::unique_ptr<Db::Database> database;
    // A configured server comes first; the data folder and the database file are looked at only
    // without one.
    if (const auto server = environment.PublicServer()) {
        try {
            database = Db::Database::openPostgres(*server);
        } catch (const SpinologError &error) {
            MsgBox(operationFailedText(QLatin1String("Unable to reach the users of the public "
                                                     "database ")
                           + environment.publicDatabaseName() + QLatin1Char('.'),
                       error.number(), error.description()),
                MsgBoxStyle::Exclamation);
            return nullptr;
        }
    } else {
        if (environment.PublicPath().isEmpty()) {
            MsgBox(QLatin1String("No data folder is set up for this workstation.\r\n\r\n")
                    + setupAdvice(),
                MsgBoxStyle::Critical);
            return nullptr;
        }
        const QString path = environment.FullPublicPathName();
        // Tested before opening, so that a missing file, or a folder of that name, gets a message
        // with the attempted path and not a database error.
        if (!QFileInfo(path).isFile()) {
            MsgBox(QLatin1String("Unable to reach the users of the public database.  Attempted "
                                 "database path:  ")
                    + path + QLatin1Char('.'),
                MsgBoxStyle::Exclamation);
            return nullptr;
        }
        try {
            database = Db::Database::openSqlite(path);
        } catch (const SpinologError &error) {
            MsgBox(operationFailedText(QLatin1String("Unable to reach the users of the public "
                                                     "database ")
                           + path + QLatin1Char('.'),
                       error.number(), error.description()),
                MsgBoxStyle::Exclamation);
            return nullptr;
        }
    }
    // The users are read as this build keeps them.
    if (!SchemaUpgrade::openedUpToDate(
            *database, SchemaSetup::Kind::Public, { environment.FullPublicPath(), site }))
        return nullptr;
    try {
        AttendantUsers users(*database);
        // The table is asked for first, so hasUsers() never queries a table that is not there. In
        // both cases no log-on could succeed, so the user gets the set-up advice and no dialog.
        if (!users.tableExists() || !users.hasUsers()) {
            MsgBox(
                QLatin1String("Nobody can sign in yet: the public database has no users.\r\n\r\n")
                    + setupAdvice()
                    + QLatin1String("  The set-up asks for the first administrator."),
                MsgBoxStyle::Exclamation);
            return nullptr;
        }
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(
                   u"Unable to read the users."_s, error.number(), error.description()),
            MsgBoxStyle::Exclamation);
        return nullptr;
    }
    // The attendant takes over the open database; a return before this point destroys whatever had
    // been opened.
    auto attendant = std::make_unique<UserAttendant>(std::move(database), site);
    // Set before the attendant is handed out, because logRefusal() needs the folder from the first
    // log-on.
    attendant->setApplicationLogFolder(environment.FullPublicPath());
    return attendant;
}

UserAttendant::LogOnRunner UserAttendant::setLogOnRunner(LogOnRunner runner)
{
    // The earlier runner goes back to the caller, who can restore it later.
    return std::exchange(m_logOnRunner, std::move(runner));
}

void UserAttendant::logRefusal(const AttendantUsers &users, const QString &name) const
{
    // The name as typed, never the password.
    QString event = u"Log-on refused: "_s + name;
    // Asked after the refused attempt, so a lock that this very attempt brought about shows in its
    // own log line.
    if (const std::optional<QDateTime> until = users.lockedUntil(name))
        event += u"; locked until "_s + LogTime(*until);
    // The main window writes its starts and stops to the same log.
    WriteApplicationLogEvent(m_logFolder, u"Spinolog.log"_s, m_site, event);
}

bool UserAttendant::signIn(QWidget *owner, const QString &caption)
{
    AttendantUsers users(*m_database);
    // The dialog's results go into locals first. The members change only after it was accepted, so
    // a cancelled dialog leaves the user and the rights untouched.
    AttendantRights rights;
    QString signedName;
    // The functions given to the dialog hold references to users, rights and signedName, which are
    // declared before it and so outlive it. A refused attempt returns false to the dialog and is
    // logged.
    ModalDialog<frmLogOn> dialog(
        [&](const QString &name, const QString &password) {
            const AttendantUsers::LogOn result = users.logOn(name, password);
            if (result.accepted) {
                // The name kept is the one logOn() gives back, not the one typed.
                signedName = result.name;
                rights = result.rights;
            } else {
                logRefusal(users, name);
            }
            return result.accepted;
        },
        m_site, owner, [&](const QString &name) { return users.lockedUntil(name); });
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    // Gone with its owner while it ran: not signed in.
    if (dialog.exec(m_logOnRunner) != ModalResult::Accepted || signedName.isEmpty())
        return false;
    // Set together, so the rights always belong to the user named beside them.
    m_user = signedName;
    m_rights = rights;
    return true;
}

void UserAttendant::ensureSignedIn()
{
    if (m_asked)
        return;
    // Set before the dialog runs, so a call that arrives from its event loop does not open a
    // second one. A cancelled log-on is not repeated either: later calls find m_user empty.
    m_asked = true;
    signIn(nullptr, QString());
}

QString UserAttendant::UserName()
{
    ensureSignedIn();
    return m_user;
}

QString UserAttendant::SiteName()
{
    ensureSignedIn();
    // The site is known from the start but is given out only with a user, so the two appear
    // together or not at all.
    return m_user.isEmpty() ? QString() : m_site;
}

bool UserAttendant::AllowStart()
{
    ensureSignedIn();
    if (m_user.isEmpty())
        return false;
    // The message appears at each call made without the right, not only at the first.
    if (!m_rights.AllowStart)
        MsgBox(u"%1 may not start %2.  Please ask your system administrator."_s.arg(
                   m_user, AppInfo::title()),
            MsgBoxStyle::Exclamation, u"User Security"_s);
    return m_rights.AllowStart;
}

bool UserAttendant::AllowNewPatient()
{
    // Unlike AllowStart(), this does not bring up the log-on: before anyone has signed in the
    // answer is just false. The three rights below work the same way.
    return !m_user.isEmpty() && m_rights.AllowNewPatient;
}

bool UserAttendant::AllowPatientEdit()
{
    return !m_user.isEmpty() && m_rights.AllowPatientEdit;
}

bool UserAttendant::AllowCompleteMessage()
{
    return !m_user.isEmpty() && m_rights.AllowCompleteMessage;
}

bool UserAttendant::AllowCustomize()
{
    return !m_user.isEmpty() && m_rights.AllowCustomize;
}

void UserAttendant::ChangeUser(QWidget *owner)
{
    // Counts as having asked, so after a cancelled change a later UserName() does not open the
    // log-on by itself.
    m_asked = true;
    const QString previous = m_user;
    const AttendantRights previousRights = m_rights;
    if (!signIn(owner, AppInfo::title() + QLatin1String(" - Change User"))) {
        // A cancelled or failed change keeps the former user signed in with their own rights, and
        // no UserChange goes out.
        m_user = previous;
        m_rights = previousRights;
        return;
    }
    // The rights are those of the new log-on; the event tells the program.
    Q_EMIT UserChange(m_user);
}
