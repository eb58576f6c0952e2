// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindow.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

namespace Db {
class Database;
}

// What the exam window tests share: a window of an exam kind opened for a
// chart as the dispatch makes it, and the chart's visit records.
namespace ExamWindowTest {

std::unique_ptr<PatientWindow> open(const QString &key, const QString &chart);

template<typename Window> std::unique_ptr<Window> openAs(const QString &key, const QString &chart)
{
    return std::unique_ptr<Window>(static_cast<Window *>(open(key, chart).release()));
}

// A control of the window by its name; the test fails on a missing one.
template<typename T> T *child(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    Q_ASSERT(found);
    return found;
}

void addRecord(Db::Database &db, const QString &chart, const QString &type, const QString &data,
    const QDateTime &created = QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
// The Data of the chart's rows of the type, oldest first.
QStringList records(Db::Database &db, const QString &chart, const QString &type);

} // namespace ExamWindowTest
