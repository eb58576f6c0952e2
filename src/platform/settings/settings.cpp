// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/settings/settings.h"

#include "platform/services/platformservices.h"
#include "platform/settings/settingsstore.h"

#include <QStandardPaths>

namespace Settings {

namespace {

// Built anew for each call, so a change of folder takes effect with the very next read or write.
SettingsStore store()
{
    return SettingsStore(folder());
}

} // namespace

QString folder()
{
    // The installed services' choice goes before the environment's, and an empty text from either
    // falls through to the next source. With no choice made and SPINOLOG_CONFIG_DIR set to
    // "/tmp/a" the result is "/tmp/a" itself; only the default location gets "/Spinolog" appended.
    if (const PlatformServices *services = PlatformServices::installed()) {
        const QString chosen = services->settingsFolder();
        if (!chosen.isEmpty())
            return chosen;
    }
    const QString fromEnvironment = qEnvironmentVariable("SPINOLOG_CONFIG_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Spinolog";
}

void setFolder(const QString &folder)
{
    // Without a place to keep the choice every later call would read and
    // write the user's own settings.
    PlatformServices::forHook("Settings::setFolder").setSettingsFolder(folder);
}

QString filePath(const QString &application)
{
    // Empty when the application name cannot be a file name.
    return store().filePath(application);
}

QString getSetting(const QString &application, const QString &section, const QString &key,
    const QString &defaultValue)
{
    // The default also comes back for a name that is empty or holds a NUL, and for a file that
    // cannot be read.
    return store().value(application, section, key, defaultValue);
}

bool saveSetting(
    const QString &application, const QString &section, const QString &key, const QString &value)
{
    // True as well when the key already holds this value; the file is then not written.
    return store().setValue(application, section, key, value);
}

bool saveSettings(const QString &application, const QString &section, const Entries &entries)
{
    // All keys are checked before the file is touched. Of a key given twice, the later value
    // stays.
    return store().setValues(application, section, entries);
}

bool deleteSetting(const QString &application, const QString &section, const QString &key)
{
    return store().remove(application, section, key);
}

bool deleteSection(const QString &application, const QString &section)
{
    return store().removeSection(application, section);
}

Entries allSettings(const QString &application, const QString &section)
{
    return store().values(application, section);
}

} // namespace Settings
