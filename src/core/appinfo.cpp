// SPDX-License-Identifier: GPL-2.0-or-later
#include "appinfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace AppInfo {

QString title()
{
    return QStringLiteral("Spinolog");
}

QString programBaseName()
{
    const QString path
        = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    const QString name = QFileInfo(path).completeBaseName();
    return name.isEmpty() ? QStringLiteral("spinolog") : name;
}

QString programFileName()
{
    return programBaseName().toUpper() + QLatin1String(".EXE");
}

QString version()
{
    return QStringLiteral("%1.%2.%3")
        .arg(SPINOLOG_VERSION_MAJOR)
        .arg(SPINOLOG_VERSION_MINOR)
        .arg(SPINOLOG_VERSION_PATCH);
}

} // namespace AppInfo
