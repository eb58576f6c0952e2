// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienthost.h"

#include "core/modsgocommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"

#include <QWidget>

using namespace Qt::StringLiterals;

// Gives every host service a harmless default, so a caller can use the host without asking whether
// a real one is there. Rights are refused, lookups come back empty, and menus and editors report
// that nothing was shown or stored. A few methods do real work: closing and raising a window,
// reading the counter preference, asking the clock and playing the chime. An implementation
// overrides what it can offer and inherits the rest.
PatientHost::~PatientHost() = default;

void PatientHost::SetStatusText(const QString &) { }

void PatientHost::OpenDefaultPatientForms() { }

QList<LoadedWindow> PatientHost::loadedWindows() const
{
    return {};
}

bool PatientHost::unloadWindow(QWidget *window)
{
    // No window counts as already unloaded. Otherwise close() gives false when the window's close
    // event was ignored, so the caller must stop there.
    return !window || window->close();
}

void PatientHost::showWindow(QWidget *window)
{
    if (!window)
        return;
    // Showing a window that is already visible does not bring it forward; raising changes the
    // stacking and activating asks for the keyboard focus.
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
    // The same answer as a picker closed without a choice, so callers need no separate case.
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
    const int value
        = Settings::getSetting(Settings::SgoIni, u"General"_s, u"CounterSource"_s, u"0"_s)
              .trimmed()
              .toInt(&ok);
    // A missing setting reads as "0", and text that is no whole number also gives 0: " 1 " gives
    // 1, "yes" gives 0.
    return ok ? qint16(value) : 0;
}

void PatientHost::StartVoiceNote(const QString &, const QString &) { }

QDateTime PatientHost::frontDeskNow() const
{
    return Clock::now();
}

QDate PatientHost::frontDeskDate() const
{
    return Clock::today();
}

bool PatientHost::frontDeskAutoOpen() const
{
    return false;
}

void PatientHost::playSaveChime()
{
    PlayChime();
}

bool PatientHost::showOrganizerMenu(QWidget *, const QPoint &, bool)
{
    return false;
}

bool PatientHost::showGridMenu(QWidget *, const QPoint &)
{
    return false;
}

bool PatientHost::showTestMenu(QWidget *, const QPoint &)
{
    return false;
}

QVariant PatientHost::option(int) const
{
    return {};
}

void PatientHost::showFrontDesk() { }

qint16 PatientHost::pointAndClick() const
{
    return 0;
}

qint16 PatientHost::enterTab() const
{
    return 0;
}

void PatientHost::EditCarriers(QWidget *Owner, const QString &CarrierKey)
{
    Q_UNUSED(Owner)
    Q_UNUSED(CarrierKey)
}

bool PatientHost::EditCoverages(QWidget *Owner, const QString &CarrierKey, const QString &Company)
{
    Q_UNUSED(Owner)
    Q_UNUSED(CarrierKey)
    Q_UNUSED(Company)
    return false;
}
