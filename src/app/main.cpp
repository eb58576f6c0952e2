// SPDX-License-Identifier: GPL-2.0-or-later
#include "setupcommand.h"

#include "core/clssgdatabase.h"
#include "core/msgbox.h"
#include "core/schemasetup.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/system/singleinstance.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The data a running program holds open.
struct OpenData
{
    std::unique_ptr<Db::Workspace> workspace;
    std::unique_ptr<Db::Database> publicDB;
    std::unique_ptr<Db::Database> systemDB;
};

OpenData openData(const clsSGDatabase &environment)
{
    OpenData data;
    data.workspace = std::make_unique<Db::Workspace>(QStringLiteral("Kestrovan"));
    if (const auto server = environment.PublicServer())
        data.publicDB = data.workspace->openPostgres(*server);
    else
        data.publicDB = data.workspace->openDatabase(environment.FullPublicPathName());
    SchemaSetup::attachCatalogue(*data.publicDB, SchemaSetup::Kind::Public);
    data.systemDB = data.workspace->openDatabase(environment.SystemPathName());
    SchemaSetup::attachCatalogue(*data.systemDB, SchemaSetup::Kind::System);
    return data;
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

    clsSGDatabase environment;
    environment.setSite(QStringLiteral("Main"));
    if (environment.PublicPath().isEmpty()) {
        MsgBox(QStringLiteral("No data folder is set up for this workstation.\r\n\r\n"
                              "Run \"spinolog --setup DIR\" (or ./run.sh) first."),
               MsgBoxStyle::Critical);
        return 1;
    }
    OpenData data;
    try {
        data = openData(environment);
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(QStringLiteral("Unable to open database."), error.number(),
                                   error.description()),
               MsgBoxStyle::Exclamation);
        return 1;
    }

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMDI"));
    window.setWindowTitle(QStringLiteral("Spinolog"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
