// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/settings/settingsstore.h"

#include "platform/settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QSaveFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcSettings, "spinolog.settings")

constexpr int LockTimeoutMs = 5000;

bool usableName(const QString &text)
{
    return !text.isEmpty() && !text.contains(QChar(u'\0'));
}

// What tells one version of a file from another. Writes replace the file by
// renaming a new one over it, so every write gives a new inode as well as new
// times; an in-place edit by hand changes the times and usually the size.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};

    static FileStamp of(const struct stat &info)
    {
        return { info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim };
    }

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size
            && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec
            && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

// Parsed files by path, so that many reads of an unchanged file parse it once.
class ParsedFiles
{
public:
    std::optional<IniFile> find(const QString &path, const FileStamp &stamp)
    {
        QMutexLocker locker(&m_mutex);
        const auto it = m_files.constFind(path);
        if (it != m_files.cend() && it->stamp == stamp)
            return it->contents;
        return std::nullopt;
    }

    void store(const QString &path, const FileStamp &stamp, const IniFile &contents)
    {
        QMutexLocker locker(&m_mutex);
        m_files.insert(path, { stamp, contents });
    }

    static ParsedFiles &instance()
    {
        static ParsedFiles files;
        return files;
    }

private:
    struct Entry
    {
        FileStamp stamp;
        IniFile contents;
    };
    QMutex m_mutex;
    QHash<QString, Entry> m_files;
};

} // namespace

SettingsStore::SettingsStore(QString folder)
    : m_folder(std::move(folder))
{ }

QString SettingsStore::filePath(const QString &application) const
{
    if (!usableName(application) || application.contains(u'/') || application == u"."
        || application == u"..")
        return QString();
    if (application.compare(u"sgo.ini", Qt::CaseInsensitive) == 0)
        return m_folder + u"/sgo.ini";
    return m_folder + u'/' + application + u".ini";
}

QString SettingsStore::value(const QString &application, const QString &section, const QString &key,
    const QString &defaultValue) const
{
    if (!usableName(section) || !usableName(key))
        return defaultValue;
    const QString path = filePath(application);
    if (path.isEmpty())
        return defaultValue;
    return read(path).value(section, key).value_or(defaultValue);
}

bool SettingsStore::contains(
    const QString &application, const QString &section, const QString &key) const
{
    const QString path = filePath(application);
    if (path.isEmpty() || !usableName(section) || !usableName(key))
        return false;
    return read(path).value(section, key).has_value();
}

bool SettingsStore::setValue(
    const QString &application, const QString &section, const QString &key, const QString &value)
{
    if (!usableName(key))
        return false;
    return update(application, section, [&](IniFile &file) {
        if (file.value(section, key) == value)
            return false;
        file.setValue(section, key, value);
        return true;
    });
}

bool SettingsStore::setValues(
    const QString &application, const QString &section, const Entries &entries)
{
    for (const auto &[key, value] : entries) {
        if (!usableName(key))
            return false;
    }
    return update(application, section, [&](IniFile &file) {
        bool changed = false;
        for (const auto &[key, value] : entries) {
            if (file.value(section, key) == value)
                continue;
            file.setValue(section, key, value);
            changed = true;
        }
        return changed;
    });
}

bool SettingsStore::remove(const QString &application, const QString &section, const QString &key)
{
    if (!usableName(key))
        return false;
    bool removed = false;
    const bool written = update(application, section, [&](IniFile &file) {
        removed = file.remove(section, key);
        return removed;
    });
    return written && removed;
}

bool SettingsStore::removeSection(const QString &application, const QString &section)
{
    bool removed = false;
    const bool written = update(application, section, [&](IniFile &file) {
        removed = file.removeSection(section);
        return removed;
    });
    return written && removed;
}

SettingsStore::Entries SettingsStore::values(
    const QString &application, const QString &section) const
{
    const QString path = filePath(application);
    if (path.isEmpty() || !usableName(section))
        return Entries();
    return read(path).entries(section);
}

IniFile SettingsStore::read(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            qCWarning(lcSettings) << "cannot read" << path << file.errorString();
        return IniFile();
    }
    // The stamp of the open file is the stamp of the text read from it.
    struct stat info = {};
    if (::fstat(file.handle(), &info) != 0)
        return IniFile::parse(file.readAll());
    const FileStamp stamp = FileStamp::of(info);
    if (std::optional<IniFile> cached = ParsedFiles::instance().find(path, stamp))
        return *std::move(cached);
    IniFile contents = IniFile::parse(file.readAll());
    ParsedFiles::instance().store(path, stamp, contents);
    return contents;
}

// Reads the file afresh under its lock, lets `change` edit it and writes it
// back when `change` says it changed. The lock file is the one QSettings uses
// for the same file, so the two never write over each other.
bool SettingsStore::update(const QString &application, const QString &section,
    const std::function<bool(IniFile &)> &change)
{
    const QString path = filePath(application);
    if (path.isEmpty() || !usableName(section)) {
        qCWarning(lcSettings) << "refused a settings name" << application << section;
        return false;
    }

    QDir folder(m_folder);
    if (!folder.exists()) {
        if (!folder.mkpath(u"."_s)) {
            qCWarning(lcSettings) << "cannot create the settings folder" << m_folder;
            return false;
        }
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QLockFile lock(path + u".lock");
    if (!lock.tryLock(LockTimeoutMs)) {
        // A lock file that cannot be made is a folder the user cannot write.
        if (lock.error() == QLockFile::PermissionError)
            qCWarning(lcSettings) << "settings folder is read-only:" << m_folder;
        else
            qCWarning(lcSettings) << "settings file is locked:" << path;
        return false;
    }

    IniFile contents = read(path);
    if (!change(contents))
        return true;

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        qCWarning(lcSettings) << "cannot write" << path << out.errorString();
        return false;
    }
    // Settings may hold connection details: keep them to the user.
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray data = contents.toByteArray();
    if (out.write(data) != data.size() || !out.commit()) {
        qCWarning(lcSettings) << "cannot write" << path << out.errorString();
        return false;
    }
    return true;
}
