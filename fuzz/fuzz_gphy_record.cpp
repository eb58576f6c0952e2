// SPDX-License-Identifier: GPL-2.0-or-later
// The general physical exam record: every value read lands in its field's
// range and the record written reads back the same.
#include "storedstringfuzz.h"

#include "clinical/exam/gphyrecord.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_gphy_record");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    StoredStringFuzz::requireStable("GphyRecord", StoredStringFuzz::text(data, size),
        [](const QString &text) { return GphyRecord::read(text).data(); });
    return 0;
}
