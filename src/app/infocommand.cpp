// SPDX-License-Identifier: GPL-2.0-or-later
#include "infocommand.h"

#include "core/appinfo.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool asks(const QStringList &arguments, std::initializer_list<QLatin1StringView> names)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        for (const QLatin1StringView name : names) {
            if (arguments.at(i) == name)
                return true;
        }
    }
    return false;
}

bool asksVersion(const QStringList &arguments)
{
    return asks(arguments, { QLatin1StringView("--version"), QLatin1StringView("-v") });
}

bool asksHelp(const QStringList &arguments)
{
    return asks(arguments,
        { QLatin1StringView("--help"), QLatin1StringView("-h"), QLatin1StringView("-?") });
}

QString usage()
{
    return AppInfo::title() + u' ' + AppInfo::version()
        + u", the clinic's charts, notes, appointments and accounts.\n"
          "\n"
          "Usage:\n"
          "  spinolog [-NOSPLASH] [-QUIETRUN_ALL]\n"
          "      Starts the program and asks who signs in.\n"
          "  spinolog --setup DIR [--demo] [--public-server HOST:PORT/DATABASE USER]\n"
          "           [--admin-from-stdin]\n"
          "      Writes this workstation's settings, creates the data folder DIR with its\n"
          "      databases and, when there is no user yet, the first administrator.\n"
          "  spinolog --help      Shows this text.\n"
          "  spinolog --version   Shows the program's version.\n"
          "\n"
          "-NOSPLASH starts without the splash window; -QUIETRUN_ALL starts without the\n"
          "log-on where the workstation setting AllowQuietRun (section OptionsDataFile)\n"
          "allows it.\n"_s;
}

} // namespace

bool isInfoCommand(const QStringList &arguments)
{
    return asksHelp(arguments) || asksVersion(arguments);
}

int runInfoCommand(const QStringList &arguments)
{
    const QString text
        = asksHelp(arguments) ? usage() : AppInfo::title() + u' ' + AppInfo::version() + u'\n';
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
    return 0;
}
