// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientmessagealerts.h"

// Ignores the chart, name and user id it is given, so displaying alerts does nothing.
PatientMessageAlerts::~PatientMessageAlerts() = default;

void PatientMessageAlerts::setChart(const QString &) { }

void PatientMessageAlerts::setFullName(const QString &) { }

void PatientMessageAlerts::setUserID(const QString &) { }

void PatientMessageAlerts::DisplayAlerts() { }
