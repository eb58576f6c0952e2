// SPDX-License-Identifier: GPL-2.0-or-later
#include "setupcommand.h"

#include "core/datasetup.h"
#include "platform/error/spinologerror.h"

#include <QRegularExpression>
#include <QTextStream>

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
    err() << "Usage: spinolog --setup DIR [--demo] [--public-server HOST:PORT/DATABASE USER]\n"
             "Creates the data folder DIR/Data with the public, system and verbiage template\n"
             "databases and points this user's settings at it. Existing databases are kept.\n"
             "--demo fills new databases with a demo clinic. --public-server keeps the public\n"
             "database on a PostgreSQL server (the password comes from ~/.pgpass).\n";
    err().flush();
    return 2;
}

} // namespace

bool isSetupCommand(const QStringList &arguments)
{
    return arguments.contains(QLatin1String("--setup"));
}

int runSetupCommand(const QStringList &arguments)
{
    DataSetup::Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--setup") && i + 1 < arguments.size()) {
            options.folder = arguments.at(++i);
        } else if (argument == QLatin1String("--demo")) {
            options.demo = true;
        } else if (argument == QLatin1String("--public-server") && i + 2 < arguments.size()) {
            static const QRegularExpression pattern(QStringLiteral("^([^:/]+)(?::(\\d+))?/(\\w+)$"));
            const QRegularExpressionMatch match = pattern.match(arguments.at(++i));
            if (!match.hasMatch())
                return usage();
            Db::PostgresSettings server;
            server.host = match.captured(1);
            server.port = match.captured(2).isEmpty() ? 5432 : match.captured(2).toInt();
            server.database = match.captured(3);
            server.user = arguments.at(++i);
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
        return 0;
    } catch (const SpinologError &error) {
        err() << "Unable to set up the data folder.\n" << error.number() << " - " << error.description() << '\n';
        err().flush();
        return 1;
    }
}
