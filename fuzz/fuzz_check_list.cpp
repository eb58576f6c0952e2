// SPDX-License-Identifier: GPL-2.0-or-later
// The "~"-terminated item lists of the check lists and the findings
// selections ("section|item, item~").
#include "storedstringfuzz.h"

#include "clinical/questionnaire/clsfindings.h"
#include "controls/checklistcatalogue.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_check_list");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = StoredStringFuzz::text(data, size);
    StoredStringFuzz::requireStable("CheckListCatalogue", input, [](const QString &text) {
        QString written;
        for (const QString &item : CheckListCatalogue::splitItems(text))
            written += CheckListCatalogue::encodeItem(item) + u'~';
        return written;
    });
    clsFindings::readSelection(input);
    return 0;
}
