// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace PrivateFiles {

namespace {

constexpr auto FolderPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto OthersPermissions = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// Takes every right away from the group and the others; the owner's stay.
bool closeToOthers(const QString &path)
{
    const QFile::Permissions now = QFile::permissions(path);
    if (!(now & OthersPermissions))
        return true;
    return QFile::setPermissions(path, now & ~OthersPermissions);
}

} // namespace

bool makeFolder(const QString &path)
{
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    for (QString folder = target; !QFileInfo::exists(folder);) {
        missing.append(folder);
        const QString above = QFileInfo(folder).path();
        if (above == folder)
            break;
        folder = above;
    }
    if (!QDir().mkpath(target))
        return false;
    for (const QString &folder : std::as_const(missing)) {
        if (!QFile::setPermissions(folder, FolderPermissions))
            return false;
    }
    return closeToOthers(target);
}

bool createFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // The umask can only narrow 0600.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool restrictFile(const QString &path)
{
    return closeToOthers(path);
}

bool prepareFile(const QString &path)
{
    return createFile(path) || (QFile::exists(path) && restrictFile(path));
}

} // namespace PrivateFiles
