// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class IniFile;

// Settings files in one folder, one file per application name: "sgo.ini" is
// the file sgo.ini, any other name X the file X.ini. Every call reads the file
// as it is on disk and every change is written at once, under the file's lock,
// so other processes see it at once and two writers never lose each other's
// keys. The files and a folder the store creates are private to the user.
class SettingsStore
{
public:
    using Entries = QList<std::pair<QString, QString>>;

    explicit SettingsStore(QString folder);

    const QString &folder() const { return m_folder; }
    // The file of the application; empty when the name cannot be a file name
    // in the folder (empty, ".", "..", or holding "/" or a NUL).
    QString filePath(const QString &application) const;

    QString value(const QString &application, const QString &section, const QString &key,
        const QString &defaultValue = QString()) const;
    bool contains(const QString &application, const QString &section, const QString &key) const;
    // False when the value could not be written (bad name, unwritable folder).
    bool setValue(const QString &application, const QString &section, const QString &key,
        const QString &value);
    // Several keys of one section in one write: all of them or none.
    bool setValues(const QString &application, const QString &section, const Entries &entries);
    // False when there was nothing to remove or the file could not be written.
    bool remove(const QString &application, const QString &section, const QString &key);
    bool removeSection(const QString &application, const QString &section);
    // The keys and values of a section in the order they were first written.
    Entries values(const QString &application, const QString &section) const;

private:
    IniFile read(const QString &path) const;
    bool update(const QString &application, const QString &section,
        const std::function<bool(IniFile &)> &change);

    QString m_folder;
};
