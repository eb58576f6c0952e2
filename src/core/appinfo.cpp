// SPDX-License-Identifier: GPL-2.0-or-later
#include "appinfo.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace AppInfo {

// Builds the program's title, file name and version afresh at each call, the file name from the
// running executable and the version from build-time macros.
QString title()
{
    return u"Spinolog"_s;
}

QString programBaseName()
{
    // Qt knows the file path only while an application object exists; without one the fallback
    // name is returned.
    const QString path
        = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    const QString name = QFileInfo(path).completeBaseName();
    return name.isEmpty() ? u"spinolog"_s : name;
}

QString programFileName()
{
    return programBaseName().toUpper() + QLatin1String(".EXE");
}

QString version()
{
    return u"%1.%2.%3"_s.arg(SPINOLOG_VERSION_MAJOR)
        .arg(SPINOLOG_VERSION_MINOR)
        .arg(SPINOLOG_VERSION_PATCH);
}

} // namespace AppInfo
