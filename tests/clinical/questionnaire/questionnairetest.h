// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patienttestsession.h"

#include "patient/patientwindow.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

// What the questionnaire window tests share: a window of a registered kind
// opened for a chart, and the chart's visit records as stored.
namespace QuestionnaireTest {

inline const QString Chart = QStringLiteral("Q-100");

// A window of the key, as the dispatch makes it, loaded for Chart and shown.
std::unique_ptr<PatientWindow> open(const QString &key);

template<typename Window> std::unique_ptr<Window> openAs(const QString &key)
{
    std::unique_ptr<PatientWindow> window = open(key);
    return std::unique_ptr<Window>(static_cast<Window *>(window.release()));
}

// A control of the window by its name.
template<typename T> T *child(QWidget *window, const QString &name)
{
    return window->findChild<T *>(name);
}

void addRecord(Db::Database &db, const QString &type, const QString &data,
    const QDateTime &created = QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
// The Data of the chart's rows of the type, oldest first.
QStringList records(Db::Database &db, const QString &type);
// A section of the findings catalogue with its items.
void addFindings(Db::Database &db, int category, const QString &sectionId, const QString &section,
    const QList<std::pair<QString, QString>> &items);

} // namespace QuestionnaireTest
