// SPDX-License-Identifier: GPL-2.0-or-later
// The orthopaedic and neurological exam record ("<id~result>") and the
// coded results of its tests.
#include "storedstringfuzz.h"

#include "clinical/exam/onexamrecord.h"
#include "clinical/exam/ontestresult.h"
#include "clinical/exam/testfindings.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_ontest_result");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = StoredStringFuzz::text(data, size);
    StoredStringFuzz::requireStable("OnTestResult", input,
        [](const QString &text) { return OnTestResult::encode(OnTestResult::decode(text)); });
    TestFindings::TranslateTestFindings(input);
    for (const OnExamRecord::Test &test : OnExamRecord::read(input))
        OnTestResult::decode(test.result);
    return 0;
}
