// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patienttestsession.h"

#include "patient/patientwindow.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

#include <memory>

class frmPatDX;

// What the diagnosis and treatment plan tests share: a small catalogue, a
// window of a registered kind opened for a chart, and the rows as stored.
namespace DiagnosisTest {

inline const QString Chart = QStringLiteral("D-100");

// The front desk's working moment the windows' new sets are stamped with
// (the fake shell's).
QDateTime frontDeskNow();
void setFrontDeskNow(const QDateTime &moment);
// How often the save chime played.
int chimes();
// The widgets the shared grid menu was shown for, oldest first.
QList<QPointer<QWidget>> gridMenuOrigins();

// Replaces the seeded diagnosis catalogue and patterns with the tests' own:
// TST1 (ICD T01.1), TST2 (T02.2), TST3 (T03.3, inactive), TST4 (T04.4).
void addCatalogue(Db::Database &db);
// Replaces the plan catalogues: care status CS1; visit statuses V1 and V2;
// modalities M1, M2 and the inactive M9; regions R1, R2, R3.
void addPlanCatalogues(Db::Database &db);

// A window of the key, as the dispatch makes it, loaded for Chart and shown.
std::unique_ptr<PatientWindow> open(const QString &key);
template<typename Window> std::unique_ptr<Window> openAs(const QString &key)
{
    std::unique_ptr<PatientWindow> window = open(key);
    return std::unique_ptr<Window>(static_cast<Window *>(window.release()));
}

// The diagnosis window, loaded for Chart, shown and active (its keys need it).
std::unique_ptr<frmPatDX> openDiagnosis();

// One value per row of the statement's first column.
QVariantList column(Db::Database &db, const QString &sql, const QVariantList &values = {});

} // namespace DiagnosisTest
