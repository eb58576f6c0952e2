// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienthost.h"

#include "platform/settings/settings.h"

#include <QWidget>

PatientHost::~PatientHost() = default;

void PatientHost::SetStatusText(const QString &) { }

void PatientHost::OpenDefaultPatientForms() { }

QList<LoadedWindow> PatientHost::loadedWindows() const
{
    return {};
}

bool PatientHost::unloadWindow(QWidget *window)
{
    return !window || window->close();
}

void PatientHost::showWindow(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

bool PatientHost::showNewPatientWindow()
{
    return false;
}

bool PatientHost::attendantAllowsNewPatient() const
{
    return false;
}

bool PatientHost::attendantAllowsCustomize() const
{
    return false;
}

QVariantMap PatientHost::BrowseCatalog(QWidget *, int)
{
    return {};
}

bool PatientHost::attendantAllowsPatientEdit() const
{
    return false;
}

QString PatientHost::userId() const
{
    return QString();
}

QString PatientHost::userName() const
{
    return QString();
}

qint16 PatientHost::counterSource() const
{
    bool ok = false;
    const int value = Settings::getSetting(Settings::SgoIni, QStringLiteral("General"),
        QStringLiteral("CounterSource"), QStringLiteral("0"))
                          .trimmed()
                          .toInt(&ok);
    return ok ? qint16(value) : 0;
}

void PatientHost::StartVoiceNote(const QString &, const QString &) { }
