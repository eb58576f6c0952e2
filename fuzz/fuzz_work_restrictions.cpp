// SPDX-License-Identifier: GPL-2.0-or-later
// The work restrictions of a work status notice: "action~amount~units~".
#include "storedstringfuzz.h"

#include "clinical/history/workrestrictionlist.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_work_restrictions");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    StoredStringFuzz::requireStable(
        "WorkRestrictionList", StoredStringFuzz::text(data, size), [](const QString &text) {
            return WorkRestrictionList::textOf(WorkRestrictionList::entriesOf(text));
        });
    return 0;
}
