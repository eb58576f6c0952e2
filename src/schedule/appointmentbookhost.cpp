// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentbookhost.h"

using namespace Qt::StringLiterals;

// Supplies default bodies that do nothing, so a host overrides only what it supports.
AppointmentBookHost::~AppointmentBookHost() = default;

void AppointmentBookHost::printAppointmentLog(const QString &, const QDateTime &, const QDateTime &)
{ }

void AppointmentBookHost::showPatientForm(const QString &) { }

void AppointmentBookHost::checkOutAfterSave(const QString &)
{
    // The call is virtual, so a host that overrides only showPatientForm still receives the
    // check-out.
    showPatientForm(u"SOAPNotes"_s);
}

QMenu *AppointmentBookHost::bookMenu(const QString &)
{
    return nullptr;
}

void AppointmentBookHost::showBookMenu(const QString &, QWidget *, const QPoint &) { }
