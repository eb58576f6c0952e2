// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/system.h"

#include "platform/settings/settings.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace System {

namespace {

// The nearest existing folder or file at or above `path`.
QString nearestExisting(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        // The root is its own parent; without this test a root that cannot be seen would loop for
        // ever.
        if (parent == info.absoluteFilePath())
            return QString();
        info = QFileInfo(parent);
    }
    // Links are resolved because mountTypeOf() compares the path with mount points as plain text.
    return info.canonicalFilePath();
}

// Undoes the octal escapes (\040 for a blank) of /proc/self/mountinfo.
QString decodeMountField(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash. "\040" is read as octal 40, which is 32, a
        // blank; anything that is not octal is copied as it stands.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(value);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return QFile::decodeName(out);
}

// The type of the mount that holds `canonicalPath` ("ext4", "fuse.sshfs" ...).
QString mountTypeOf(const QString &canonicalPath)
{
    QFile file(u"/proc/self/mountinfo"_s);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString bestType;
    qsizetype bestLength = -1;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields before the lone "-" varies from line to line, so the type
        // is found from the separator and not by a fixed index.
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() < 5 || separator < 0 || separator + 1 >= fields.size())
            continue;
        const QString mountPoint = decodeMountField(fields.at(4));
        // The added slash keeps "/mnt/data" from holding "/mnt/database". The root is tested
        // apart, since "/" with another slash would match no path.
        const bool holds = canonicalPath == mountPoint || mountPoint == u"/"
            || canonicalPath.startsWith(mountPoint + u'/');
        // The last of equally long mount points is the one on top.
        if (holds && mountPoint.size() >= bestLength) {
            bestLength = mountPoint.size();
            bestType = QString::fromLatin1(fields.at(separator + 1));
        }
    }
    return bestType;
}

} // namespace

QString computerName()
{
    return QSysInfo::machineHostName();
}

// The name goes into runtimeFolder() and scopedRuntimePath(), so processes that are to meet there
// must get the same one. The user database is asked first; the environment counts only when it
// gives no name.
QString userName()
{
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd *found = nullptr;
    // A user without an entry gives 0 with `found` left null. The name points into `buffer`, so it
    // is decoded into a string of its own before returning.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_name)
        return QFile::decodeName(found->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

void beep()
{
    // The beep belongs to QApplication; a program running without one stays silent.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

// True means that the program was started; how it ends is not reported.
bool launchDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

// Blocks the caller without a time limit. A program that cannot be started or that crashes gives
// -1, which no normal exit code on Unix (0 to 255) can be mistaken for.
int runAndWait(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return -1;
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Expects the magic as an unsigned 32-bit value, as isNetworkPath() prepares it. The mount type
// matters for FUSE alone; an empty or unlisted one counts as local.
bool isNetworkFileSystem(qint64 magic, const QString &mountType)
{
    switch (magic) {
    case 0x6969: // NFS
    case 0x517B: // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x564C: // NCP
    case 0x73757245: // Coda
    case 0x5346414F: // AFS
    case 0x6B414653: // kAFS
    case 0x00C36400: // Ceph
    case 0x01021997: // 9P
        return true;
    case 0x65735546: // FUSE: the mount's type names the file system behind it
        break;
    default:
        return false;
    }
    static const QStringList networkFuse {
        u"fuse.sshfs"_s,
        u"fuse.rclone"_s,
        u"fuse.s3fs"_s,
        u"fuse.gvfsd-fuse"_s,
        u"fuse.davfs"_s,
        u"fuse.curlftpfs"_s,
        u"fuse.smbnetfs"_s,
        u"fuse.glusterfs"_s,
    };
    return networkFuse.contains(mountType, Qt::CaseInsensitive);
}

// A path that does not exist yet is judged by its nearest existing folder. Whatever cannot be
// found out counts as local.
bool isNetworkPath(const QString &path)
{
    // An empty path would otherwise resolve to the current folder and be judged by it.
    if (path.isEmpty())
        return false;
    const QString existing = nearestExisting(path);
    if (existing.isEmpty())
        return false;
    struct statfs info = {};
    if (::statfs(QFile::encodeName(existing).constData(), &info) != 0)
        return false;
    // Where f_type is a signed 32-bit number, the CIFS magic 0xFF534D42 is negative and widens
    // with its upper bits set; the mask brings it back to the value the switch compares.
    const qint64 magic = qint64(info.f_type) & 0xFFFFFFFF;
    const QString mountType = magic == 0x65735546 ? mountTypeOf(existing) : QString();
    return isNetworkFileSystem(magic, mountType);
}

QString runtimeFolder()
{
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // The folder QStandardPaths falls back to, made without its warning on
        // every call: a folder of this user's own that nobody else can enter.
        const QString folder = QDir::tempPath() + u"/runtime-" + userName();
        const QByteArray encoded = QFile::encodeName(folder);
        struct stat info = {};
        // An existing folder is the usual case after the first call; whether it can be used is
        // decided by the checks below.
        if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
            return QDir::tempPath();
        // lstat looks at the entry itself, so a symbolic link of this name is turned down even
        // when it points to a folder of this user.
        if (::lstat(encoded.constData(), &info) == 0 && S_ISDIR(info.st_mode)
            && info.st_uid == ::geteuid()) {
            // A folder at 0755 has 0055 left under the mask and is narrowed to 0700; one at 0700
            // is left untouched.
            if ((info.st_mode & 0077) == 0 || ::chmod(encoded.constData(), 0700) == 0)
                return folder;
        }
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

// The same user, settings folder and name give the same path in every process, which is how lock
// holders and event senders find each other. Changing what is hashed, or its order, separates
// processes built before and after the change.
QString scopedRuntimePath(const QString &name, const QString &suffix)
{
    const QString settingsFolder = QDir::cleanPath(QDir(Settings::folder()).absolutePath());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(userName().toUtf8());
    // The line break keeps neighbouring parts apart: without it "ab" and "c" would hash like "a"
    // and "bc".
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(settingsFolder.toUtf8());
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(name.toUtf8());
    // Twenty hex digits keep 80 bits of the hash and a short path, whatever the length of the
    // name; a local socket's path may hold only about a hundred bytes.
    const QString id = QString::fromLatin1(hash.result().toHex().left(20));
    return runtimeFolder() + u"/spinolog-" + id + suffix;
}

} // namespace System
