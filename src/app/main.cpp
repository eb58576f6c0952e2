// SPDX-License-Identifier: GPL-2.0-or-later
#include "infocommand.h"
#include "setupcommand.h"

#include "shell/frmmdi.h"
#include "shell/modmain.h"
#include "shell/shellsession.h"

#include <QApplication>
#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    // glibc then reads the zone file once rather than at every local-time
    // conversion, which dates read from the databases make by the thousand.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    const QStringList arguments = argumentsOf(argc, argv);
    if (isInfoCommand(arguments))
        return runInfoCommand(arguments);
    if (isSetupCommand(arguments)) {
        QCoreApplication app(argc, argv);
        return runSetupCommand(arguments);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Spinolog"_s);
    ShellSession shell;
    const StartRoad road = Main(arguments.mid(1).join(QLatin1Char(' ')));
    if (road != StartRoad::Normal)
        return road == StartRoad::SecondInstance ? 0 : 1;
    frmMDI *main = shell.mainWindow();
    if (!main || !main->isVisible())
        return 1;
    return app.exec();
}
