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
        for (const PlanLine &line : *plan) {
            // A line is a modality id, never a piece of the item's syntax.
            if (line.ID.contains(QLatin1Char(':')) || line.ID.contains(QLatin1Char('~'))
                || line.ID.contains(QLatin1Char('>'))) {
                std::fprintf(stderr, "plan line holds a delimiter: %s\n", qPrintable(line.ID));
                std::abort();
            }
        }
    } catch (const SpinologError &) {
        // An entry without ":" is refused ("Invalid procedure call").
    }
    return 0;
}
