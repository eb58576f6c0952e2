// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patienttestsession.h"

#include "patient/patientwindow.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

// What the history window tests share: a window of a registered kind opened
// for a chart with a patient row, and the chart's visit records as stored.
namespace HistoryTest {

inline const QString Chart = QStringLiteral("H-100");

// Adds the patient's row (with a marital status) to SG_DP.
void addPatient(Db::Database &db, const QVariant &maritalStatus = QVariant());
QVariant maritalStatus(Db::Database &db);

// A window of the key, as the dispatch makes it, loaded for Chart and shown.
std::unique_ptr<PatientWindow> open(const QString &key);

template<typename Window>
std::unique_ptr<Window> openAs(const QString &key)
{
    std::unique_ptr<PatientWindow> window = open(key);
    return std::unique_ptr<Window>(static_cast<Window *>(window.release()));
}

template<typename T>
T *child(QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

void addRecord(Db::Database &db, const QString &type, const QString &data,
    const QDateTime &created = QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
// The Data of the chart's rows of the type, oldest first.
QStringList records(Db::Database &db, const QString &type);

} // namespace HistoryTest
