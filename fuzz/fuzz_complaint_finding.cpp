// SPDX-License-Identifier: GPL-2.0-or-later
// The subjective record: its findings, each read as the next visit reads it
// and written again (a value out of its field's range must never keep the
// record from being written).
#include "storedstringfuzz.h"

#include "clinical/subjective/clscomplaintfinding.h"
#include "clinical/subjective/subjectiverecord.h"

#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_complaint_finding");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = StoredStringFuzz::text(data, size);
    // Reading moves this visit's values to the last reported ones; after
    // that the written record is stable.
    const auto readWrite = [](const QString &record) {
        QStringList written;
        for (const QString &text : SubjectiveRecord::split(record)) {
            clsComplaintFinding finding;
            finding.setData(text);
            written.append(finding.Data());
        }
        return SubjectiveRecord::join(written);
    };
    StoredStringFuzz::requireStable("clsComplaintFinding", readWrite(input), readWrite);
    return 0;
}
