// SPDX-License-Identifier: GPL-2.0-or-later
// The plan of a progress note as the appointment takes it over: the third
// item "<modality:region, ...~modality:...~>" of the note's data.
#include "storedstringfuzz.h"

#include "platform/error/spinologerror.h"
#include "schedule/appointmentrows.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_appointment_plan");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString note = StoredStringFuzz::text(data, size);
    try {
        const std::optional<AppointmentPlan> plan = AppointmentRows::parseProgressNotePlan(note);
        if (!plan)
            return 0;
        // A line's id is the text before an entry's ":", and every line taken
        // is active. (The id is taken as it stands: in a note whose item holds
        // an empty entry, "~~", the next id begins with the "~".)
        for (const PlanLine &line : *plan) {
            if (line.ID.contains(QLatin1Char(':')) || line.ID.contains(QLatin1Char('>'))
                || (!line.ID.isEmpty() && !line.isActive())) {
                std::fprintf(
                    stderr, "plan line %s (%s)\n", qPrintable(line.ID), qPrintable(line.Status));
                std::abort();
            }
        }
    } catch (const SpinologError &) {
        // An entry without ":" is refused ("Invalid procedure call").
    }
    return 0;
}
