// SPDX-License-Identifier: GPL-2.0-or-later
#include "setupcommand.h"

#include "core/clssgdatabase.h"
#include "core/datasetup.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "shell/attendantusers.h"

#include <QTextStream>

#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage()
{
    err() << "Usage: spinolog --setup DIR [--demo] [--public-server HOST[:PORT]/DATABASE USER]\n"
             "                [--admin-from-stdin]\n"
             "Creates the data folder DIR/Data with the public, system and verbiage template\n"
             "databases and points this user's settings at it. Existing databases are kept.\n"
             "--demo fills new databases with a demo clinic. --public-server keeps the public\n"
             "database on a PostgreSQL server (the password comes from ~/.pgpass); HOST is\n"
             "a host name or the folder of the server's socket.\n"
             "When the public database has no user yet, the first administrator is created:\n"
             "its name and password are asked on the terminal, or read from two lines of\n"
             "standard input (name, then password) when it is not a terminal or with\n"
             "--admin-from-stdin.\n";
    err().flush();
    return 2;
}

// Overwrites a password copy before it goes.
void wipe(std::string &secret)
{
    volatile char *bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        bytes[i] = 0;
    secret.clear();
}

bool readLine(std::string &line)
{
    if (!std::getline(std::cin, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// Reads a line from the terminal without showing what is typed.
bool readHidden(const char *prompt, std::string &line)
{
    std::cerr << prompt << std::flush;
    termios saved {};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const bool read = readLine(line);
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << '\n';
    return read;
}

struct Administrator
{
    QString name;
    std::string password;
    ~Administrator() { wipe(password); }
};

// Two lines of standard input: the name, then the password.
bool administratorFromInput(Administrator &admin)
{
    std::string name;
    if (!readLine(name) || !readLine(admin.password)) {
        err() << "No administrator on standard input: give its name and password on two lines.\n";
        return false;
    }
    admin.name = QString::fromUtf8(name.c_str()).trimmed();
    return true;
}

bool administratorFromTerminal(Administrator &admin)
{
    err() << "The public database has no user yet. Choose the first administrator.\n";
    err().flush();
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::cerr << "Administrator's user name: " << std::flush;
        std::string name;
        if (!readLine(name))
            return false;
        admin.name = QString::fromUtf8(name.c_str()).trimmed();
        if (const QString problem = AttendantUsers::nameProblem(admin.name); !problem.isEmpty()) {
            err() << problem << '\n';
            err().flush();
            continue;
        }
        std::string again;
        if (!readHidden("Password: ", admin.password) || !readHidden("Password again: ", again))
            return false;
        const bool same = admin.password == again;
        wipe(again);
        if (!same) {
            err() << "The two passwords differ.\n";
        } else if (const QString problem
                   = AttendantUsers::passwordProblem(QString::fromUtf8(admin.password.c_str()));
                   !problem.isEmpty()) {
            err() << problem << '\n';
        } else {
            return true;
        }
        err().flush();
        wipe(admin.password);
    }
    return false;
}

std::unique_ptr<Db::Database> openPublicDatabase(const DataSetup::Options &options)
{
    if (options.publicServer)
        return Db::Database::openPostgres(*options.publicServer);
    clsSGDatabase environment;
    environment.setSite(options.site);
    return Db::Database::openSqlite(environment.FullPublicPathName());
}

// The first administrator, when the public database has no user; 0 when
// there is one now (or was), 1 when none could be made.
int ensureAdministrator(const DataSetup::Options &options, bool fromInput)
{
    auto database = openPublicDatabase(options);
    AttendantUsers users(*database);
    users.ensureTable();
    if (users.hasUsers()) {
        out() << "kept    the users of the public database\n";
        out().flush();
        return 0;
    }
    Administrator admin;
    if (!(fromInput ? administratorFromInput(admin) : administratorFromTerminal(admin))) {
        err() << "No administrator was created; run the set-up again to create one.\n";
        err().flush();
        return 1;
    }
    const QString password = QString::fromUtf8(admin.password.c_str());
    QString problem = AttendantUsers::nameProblem(admin.name);
    if (problem.isEmpty())
        problem = AttendantUsers::passwordProblem(password);
    if (!problem.isEmpty()) {
        err() << problem << "\nNo administrator was created.\n";
        err().flush();
        return 1;
    }
    users.addUser(admin.name, password, AttendantRights::all());
    out() << "created administrator " << admin.name << '\n';
    out().flush();
    return 0;
}

} // namespace

bool isSetupCommand(const QStringList &arguments)
{
    return arguments.contains(QLatin1String("--setup"));
}

int runSetupCommand(const QStringList &arguments)
{
    DataSetup::Options options;
    bool adminFromInput = !isatty(STDIN_FILENO);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--setup") && i + 1 < arguments.size()) {
            options.folder = arguments.at(++i);
        } else if (argument == QLatin1String("--demo")) {
            options.demo = true;
        } else if (argument == QLatin1String("--admin-from-stdin")) {
            adminFromInput = true;
        } else if (argument == QLatin1String("--public-server") && i + 2 < arguments.size()) {
            std::optional<Db::PostgresSettings> server
                = DataSetup::serverOfArgument(arguments.at(++i));
            if (!server)
                return usage();
            server->user = arguments.at(++i);
            options.publicServer = server;
        } else {
            return usage();
        }
    }
    if (options.folder.isEmpty())
        return usage();
    try {
        const DataSetup::Result result = DataSetup::run(options);
        for (const QString &made : result.created)
            out() << "created " << made << '\n';
        for (const QString &kept : result.kept)
            out() << "kept    " << kept << '\n';
        out().flush();
    } catch (const SpinologError &error) {
        err() << "Unable to set up the data folder.\n"
              << error.number() << " - " << error.description() << '\n';
        err().flush();
        return 1;
    }
    try {
        return ensureAdministrator(options, adminFromInput);
    } catch (const SpinologError &error) {
        err() << "Unable to create the first administrator.\n"
              << error.number() << " - " << error.description() << '\n';
        err().flush();
        return 1;
    }
}
