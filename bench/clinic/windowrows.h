// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "benchclinic.h"

#include <vector>

namespace BenchClinic {

// A clinical window of a patient, by its window key, with the rows it
// shows as the raw side of its cases reads them.
struct ClinicalWindow
{
    QString name; // of its cases: "OrthoNeuroWindow"
    QString key; // "OrthoNeuro"
    std::vector<Statement> rows;
};

// The exam, diagnosis and treatment plan windows and the SOAP notes window
// of the chart: the dates each record picker lists when it opens and the
// record it shows, the diagnosis sets, the notes listed, the X-ray studies.
std::vector<ClinicalWindow> clinicalWindows(const QString &chart = bigPatientChart());

// What the chart's current note states, each row read once: the newest
// visit record of each type the note's writers read, the newest palpation
// chart, the X-ray studies of the newest day, the newest diagnosis set with
// its catalogue rows, the latest stored note's date, and the catalogue rows
// the generated records name (the orthopaedic test, the plan's modalities,
// regions and visit status, the assessment's care status).
std::vector<Statement> noteRows(Clinic &clinic, const QString &chart);

} // namespace BenchClinic
