// SPDX-License-Identifier: GPL-2.0-or-later
// What is typed into the front desk's search boxes: the name ("last/first")
// and the chart ("chart", "yy/n", "yyyy/n", "/n"). The text each search shows
// afterwards must read back to itself.
#include "storedstringfuzz.h"

#include "patient/frontdeskfind.h"
#include "platform/error/spinologerror.h"

#include <QDate>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_front_desk_find");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString typed = StoredStringFuzz::text(data, size);
    StoredStringFuzz::requireStable("FrontDeskFind::parseName", typed,
        [](const QString &text) { return FrontDeskFind::parseName(text).text; });

    const QDate today(2026, 12, 15);
    try {
        StoredStringFuzz::requireStable("FrontDeskFind::parseChart", typed,
            [&today](const QString &text) { return FrontDeskFind::parseChart(text, today).text; });
    } catch (const SpinologError &) {
        // A year that is not a number is refused ("Type mismatch").
    }
    FrontDeskFind::statusPattern(typed);
    return 0;
}
