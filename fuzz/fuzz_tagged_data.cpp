// SPDX-License-Identifier: GPL-2.0-or-later
// The tagged visit records ("<tag:value>..."): reading, writing and the
// entities of the values.
#include "storedstringfuzz.h"

#include "core/storedentities.h"
#include "patient/taggeddata.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_tagged_data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = StoredStringFuzz::text(data, size);
    StoredStringFuzz::requireStable("TaggedData", input,
        [](const QString &text) { return TaggedData::parse(text).toString(); });
    // Any value written as entities reads back as it was.
    for (const QStringView delimiters : { u"<>", u"~", u"<>~" }) {
        const QString decoded
            = StoredEntities::decode(StoredEntities::encode(input, delimiters), delimiters);
        if (decoded != input)
            StoredStringFuzz::differs("StoredEntities", input, decoded);
    }
    return 0;
}
