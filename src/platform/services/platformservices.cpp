// SPDX-License-Identifier: GPL-2.0-or-later
#include "platformservices.h"

namespace {
// Keeps the one program-wide pointer to the current services, which Installation objects set and
// put back.
PlatformServices *s_installed = nullptr;
} // namespace

PlatformServices::PlatformServices() = default;

PlatformServices::~PlatformServices()
{
    Q_ASSERT_X(s_installed != this, "PlatformServices", "services destroyed while installed");
}

PlatformServices *PlatformServices::installed()
{
    return s_installed;
}

PlatformServices &PlatformServices::forHook(const char *hook)
{
    if (!s_installed)
        qFatal("%s: no PlatformServices installed to keep the hook", hook);
    return *s_installed;
}

PlatformServices::Installation::Installation(PlatformServices *services)
    : m_previous(s_installed)
{
    s_installed = services;
}

PlatformServices::Installation::~Installation()
{
    // Puts back what was there at the start, so nested installations must end in reverse order.
    s_installed = m_previous;
}

QString PlatformServices::settingsFolder() const
{
    // The string is copied out under the lock, so a later setSettingsFolder does not change the
    // caller's copy.
    QMutexLocker locker(&m_settingsMutex);
    return m_settingsFolder;
}

void PlatformServices::setSettingsFolder(const QString &folder)
{
    QMutexLocker locker(&m_settingsMutex);
    m_settingsFolder = folder;
}
