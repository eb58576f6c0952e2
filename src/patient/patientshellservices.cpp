// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientshellservices.h"

#include "platform/settings/settings.h"

#include <QWidget>

// Supplies neutral defaults: commands do nothing and queries answer empty or false, while showing
// or closing a window and reading the counter source do real work.
PatientShellServices::~PatientShellServices() = default;

void PatientShellServices::SetStatusText(const QString &) { }

void PatientShellServices::OpenDefaultPatientForms() { }

QList<LoadedWindow> PatientShellServices::loadedWindows() const
{
    return {};
}

bool PatientShellServices::unloadWindow(QWidget *window)
{
    // Null counts as unloaded; otherwise false means the window refused its close event and stays
    // open.
    return !window || window->close();
}

void PatientShellServices::showWindow(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

bool PatientShellServices::showNewPatientWindow()
{
    return false;
}

bool PatientShellServices::attendantAllowsNewPatient() const
{
    return false;
}

QString PatientShellServices::userId() const
{
    return QString();
}

qint16 PatientShellServices::counterSource() const
{
    bool ok = false;
    const int value = Settings::getSetting(Settings::SgoIni, QStringLiteral("General"),
        QStringLiteral("CounterSource"), QStringLiteral("0"))
                          .trimmed()
                          .toInt(&ok);
    // Text that is no integer leaves ok false and gives 0; " 2 " is trimmed and gives 2.
    return ok ? qint16(value) : 0;
}

void PatientShellServices::StartVoiceNote(const QString &, const QString &) { }
