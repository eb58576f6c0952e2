// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentbookhost.h"

AppointmentBookHost::~AppointmentBookHost() = default;

void AppointmentBookHost::printAppointmentLog(const QString &, const QDateTime &, const QDateTime &)
{ }

void AppointmentBookHost::showPatientForm(const QString &) { }

void AppointmentBookHost::checkOutAfterSave(const QString &)
{
    showPatientForm(QStringLiteral("SOAPNotes"));
}

QMenu *AppointmentBookHost::bookMenu(const QString &)
{
    return nullptr;
}

void AppointmentBookHost::showBookMenu(const QString &, QWidget *, const QPoint &) { }
