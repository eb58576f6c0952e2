// SPDX-License-Identifier: GPL-2.0-or-later
#include "setupcommand.h"

#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/modlogs.h"
#include "core/modsgocommonfunctions.h"
#include "core/modverbexport.h"
#include "core/msgbox.h"
#include "platform/system/singleinstance.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Opens the public data, makes the local verbiage copy where it is missing
// and opens the desktop data; false when a step failed (it has said why).
bool openData(DataSession &data)
{
    if (!OpenPublicData(true))
        return false;
    bool created = true;
    while (created && !QFileInfo::exists(data.gDBEnvironment->VerbiagePathName()))
        created = CreateLocalVerbiage(false);
    if (!created)
        return false;
    return OpenDesktopData(true, false, false);
}

} // namespace

int main(int argc, char *argv[])
{
    // glibc then reads the zone file once rather than at every local-time
    // conversion, which dates read from the databases make by the thousand.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    const QStringList arguments = argumentsOf(argc, argv);
    if (isSetupCommand(arguments)) {
        QCoreApplication app(argc, argv);
        return runSetupCommand(arguments);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Spinolog"));

    // One program per user and settings folder: a second start beeps and ends.
    SingleInstance instance;
    if (!instance.isFirst()) {
        System::beep();
        return 0;
    }

    CoreSession core;
    DataSession data;
    if (data.gDBEnvironment->PublicPath().isEmpty()) {
        MsgBox(QStringLiteral("No data folder is set up for this workstation.\r\n\r\n"
                              "Run \"spinolog --setup DIR\" (or ./run.sh) first."),
               MsgBoxStyle::Critical);
        return 1;
    }
    // The log-on of a later start-up names the site; until then, the main one.
    data.gDBEnvironment->setSite(QStringLiteral("Main"));
    if (!openData(data)) {
        OpenDesktopData(false, false, false);
        OpenPublicData(false);
        return 1;
    }
    WriteApplicationLog(true, QStringLiteral("Spinolog.log"));
    SaveLoadTime();

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMDI"));
    window.setWindowTitle(QStringLiteral("Spinolog"));
    window.resize(1024, 720);
    window.show();
    const int result = app.exec();

    WriteApplicationLog(false, QStringLiteral("Spinolog.log"));
    OpenDesktopData(false, false, false);
    OpenPublicData(false);
    return result;
}
