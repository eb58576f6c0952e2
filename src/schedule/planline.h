// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/procedureentries.h"

#include <QString>

#include <array>

// One planned procedure of a visit: a modality of the modality catalogue,
// copies of its eight procedure entries, and its status ("A" active, "I" set
// inactive in the appointment editor; the office program's own values are
// carried unchanged; empty for a line without a modality).
struct PlanLine
{
    QString ID;
    ProcedureEntries PID;
    QString Status;

    bool isActive() const { return Status == QLatin1String("A"); }
    void clear()
    {
        ID.clear();
        PID.fill(QString());
        Status.clear();
    }
    friend bool operator==(const PlanLine &, const PlanLine &) = default;
};

// An appointment's plan, or a patient's office plan: eight lines, 0 to 7.
using AppointmentPlan = std::array<PlanLine, 8>;
