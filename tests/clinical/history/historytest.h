// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "questionnairetest.h"

// What the history window tests share beyond the questionnaire windows'
// fixtures (the chart, its visit records, controls by name): the patient's
// row and a history window opened for the chart.
namespace HistoryTest {

using QuestionnaireTest::addRecord;
using QuestionnaireTest::Chart;
using QuestionnaireTest::child;
using QuestionnaireTest::records;

// Adds the patient's row (with a marital status) to SG_DP.
void addPatient(Db::Database &db, const QVariant &maritalStatus = QVariant());
QVariant maritalStatus(Db::Database &db);

// A history window of the key, loaded for Chart and shown.
std::unique_ptr<PatientWindow> openHistory(const QString &key);
template<typename Window> std::unique_ptr<Window> openAs(const QString &key)
{
    return std::unique_ptr<Window>(static_cast<Window *>(openHistory(key).release()));
}

} // namespace HistoryTest
