// SPDX-License-Identifier: GPL-2.0-or-later
// The treatment plan record: "<care><visit><modality:region, ...~><message>".
#include "storedstringfuzz.h"

#include "clinical/diagnosis/treatmentplandata.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // libFuzzer calls this once, before the first input, so the set-up is not repeated for each
    // one.
    StoredStringFuzz::start("fuzz_treatment_plan");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Each pass parses the text and writes only the plan member of the result back.
    StoredStringFuzz::requireStable("TreatmentPlanData", StoredStringFuzz::text(data, size),
        [](const QString &text) { return TreatmentPlanData::parse(text).plan.toString(); });
    return 0;
}
