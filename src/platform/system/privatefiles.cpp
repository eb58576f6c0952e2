// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/privatefiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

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

constexpr int RandomLength = 6;
// Between the name of the file a save replaces and the random letters.
const QString SavingInfix = u".saving-"_s;
const char RandomCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString systemError(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// A temporary file being written: open, locked against the sweep of
// another save, and removed unless it was renamed into place.
class TemporaryFile
{
public:
    explicit TemporaryFile(const QString &target)
        : m_prefix(temporaryPrefix(target))
    { }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool create()
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString name = m_prefix;
            for (int i = 0; i < RandomLength; ++i)
                name += QLatin1Char(RandomCharacters[QRandomGenerator::global()->bounded(
                    int(sizeof(RandomCharacters) - 1))]);
            const QByteArray encoded = QFile::encodeName(name);
            // The umask can only narrow 0600.
            m_fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (m_fd >= 0) {
                m_name = encoded;
                // Held until the file is closed: the sweep leaves it alone.
                ::flock(m_fd, LOCK_EX | LOCK_NB);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    bool write(QByteArrayView bytes)
    {
        const char *data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(m_fd, data, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            left -= written;
        }
        return ::fsync(m_fd) == 0;
    }

    // Closes the file and puts it in place of `target`.
    bool replace(const QString &target)
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            return false;
        if (::rename(m_name.constData(), QFile::encodeName(target).constData()) != 0)
            return false;
        m_name.clear();
        return true;
    }

private:
    QString m_prefix;
    QByteArray m_name; // empty once renamed
    int m_fd = -1;
};

// A temporary file of writeWhole for the prefix: its exact pattern, and a
// regular file of this user's (whether a save still writes it is asked by
// its lock).
bool isLeftover(const QFileInfo &file, const QString &prefix)
{
    const QString name = file.fileName();
    if (name.size() != prefix.size() + RandomLength || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!(c.isDigit() || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    struct stat status
    {
    };
    const QByteArray encoded = QFile::encodeName(file.absoluteFilePath());
    if (::lstat(encoded.constData(), &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_uid != ::getuid())
        return false;
    return true;
}

} // namespace

bool mayStillBeWritten(const QFileInfo &file)
{
    // File times are the file system's: read against the system's clock.
    constexpr qint64 WrittenWithinSeconds = 10 * 60;
    return file.lastModified().secsTo(QDateTime::currentDateTime()) < WrittenWithinSeconds;
}

QString temporaryPrefix(const QString &path)
{
    const QFileInfo file(path);
    return file.dir().filePath(QLatin1Char('.') + file.fileName() + SavingInfix);
}

namespace {

// Removes a leftover unless a save still writes it (and holds its lock),
// or may still write it on another host.
bool removeIfIdle(const QFileInfo &leftover)
{
    if (mayStillBeWritten(leftover))
        return false;
    const QByteArray encoded = QFile::encodeName(leftover.absoluteFilePath());
    const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // A save still writing it holds the lock; one that was killed does not.
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(encoded.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

int removeLeftovers(const QString &path)
{
    const QFileInfo prefixFile(temporaryPrefix(path));
    const QString prefix = prefixFile.fileName();
    int removed = 0;
    // Compared by hand: a document's name may hold wildcard characters.
    const QFileInfoList candidates
        = prefixFile.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : candidates) {
        if (isLeftover(candidate, prefix) && removeIfIdle(candidate))
            ++removed;
    }
    return removed;
}

int removeLeftoversIn(const QString &folder)
{
    int removed = 0;
    const QDir dir(folder);
    const QFileInfoList candidates = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : candidates) {
        const QString name = candidate.fileName();
        // ".<file><infix><random>": the file it was to replace.
        const qsizetype end = name.size() - RandomLength - SavingInfix.size();
        if (end < 2 || !name.startsWith(QLatin1Char('.'))
            || name.mid(end, SavingInfix.size()) != SavingInfix)
            continue;
        const QString target = dir.filePath(name.mid(1, end - 1));
        // Without the file it was to replace, it may be the only copy.
        if (!QFileInfo(target).isFile()
            || !isLeftover(candidate, QFileInfo(temporaryPrefix(target)).fileName()))
            continue;
        if (removeIfIdle(candidate))
            ++removed;
    }
    return removed;
}

bool writeWhole(const QString &path, QByteArrayView bytes, QString *error)
{
    removeLeftovers(path);
    int failure = 0;
    {
        TemporaryFile file(path);
        if (file.create() && file.write(bytes) && file.replace(path))
            return true;
        failure = errno;
    }
    if (error)
        *error = systemError(failure);
    errno = failure;
    return false;
}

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
