// SPDX-License-Identifier: GPL-2.0-or-later
// The sensory findings of a test: regions "name~finding~note~" joined by "|".
#include "storedstringfuzz.h"

#include "clinical/exam/clsstfindings.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_sensory_findings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = StoredStringFuzz::text(data, size);
    const auto readWrite = [](const QString &text) {
        clsSTFindings findings;
        findings.setData(text);
        QStringList lines;
        findings.TranslateFindings(lines, 0);
        return findings.Data();
    };
    // The first reading may drop what no region holds; then it is stable.
    StoredStringFuzz::requireStable("clsSTFindings", readWrite(input), readWrite);
    return 0;
}
