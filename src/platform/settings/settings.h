// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>

#include <utility>

// The per-user settings store that stands in for the registry: an application
// name ("sgo.ini" for the data and workstation settings, or the application
// title), a section, a key and a text value. Values are read back exactly as
// written. Names of sections and keys compare without regard to letter case.
//
// The files live in one folder: QStandardPaths' generic config location plus
// "/Spinolog", or the folder named by the environment variable
// SPINOLOG_CONFIG_DIR, or the folder given to setFolder().
namespace Settings {

inline constexpr QLatin1String SgoIni("sgo.ini");

using Entries = QList<std::pair<QString, QString>>;

QString folder();
// Makes every following call use `folder`; an empty text goes back to the
// environment's or the default folder. The folder is kept by the installed
// PlatformServices: with none installed the program stops with a message
// (it would otherwise go on with the user's own settings).
void setFolder(const QString &folder);
QString filePath(const QString &application);

QString getSetting(const QString &application, const QString &section, const QString &key,
    const QString &defaultValue = QString());
bool saveSetting(
    const QString &application, const QString &section, const QString &key, const QString &value);
// Several keys of one section in one write of the file: all or none.
bool saveSettings(const QString &application, const QString &section, const Entries &entries);
// False when the key or section did not exist or the file could not be written.
bool deleteSetting(const QString &application, const QString &section, const QString &key);
bool deleteSection(const QString &application, const QString &section);
// The section's keys and values in the order they were first written; empty
// when the section does not exist.
Entries allSettings(const QString &application, const QString &section);

} // namespace Settings
