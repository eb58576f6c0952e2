// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldkeysfuzz.h"

#include "storedstringfuzz.h"

#include <cstdio>
#include <cstdlib>

namespace FieldKeysFuzz {

void start(const char *name)
{
    StoredStringFuzz::start(name);
}

int startChoice(const std::uint8_t *data, std::size_t size)
{
    return size == 0 ? 0 : data[0];
}

void forEachStep(
    const std::uint8_t *data, std::size_t size, const std::function<void(const Step &)> &step)
{
    // Testing i + 1 against size, not i against size - 1, keeps an empty input from wrapping
    // round; a last byte without its partner is dropped.
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        const int operation = data[i];
        Step next;
        // Operation 0x65 gives a typed character, shift 1, the whole text selected and calendar
        // answer 1.
        next.kind = Kind(operation & 3);
        next.key = data[i + 1];
        next.shift = (operation >> 2) & 7;
        next.wholeSelected = (operation >> 5) & 1;
        next.calendarAnswer = (operation >> 6) & 3;
        step(next);
    }
}

Event eventOf(const Step &step, qsizetype textSize, int &caret)
{
    switch (step.kind) {
    case Kind::KeyDown:
        return Event { true, step.key };
    case Kind::KeyPress:
        return Event { false, step.key };
    case Kind::Click:
        // The modulus counts the place after the last character, so it is not zero for an empty
        // text: with 10 characters, key 25 puts the caret at 25 % 11 = 3.
        caret = step.key % int(textSize + 1);
        return Event { false, 0 };
    case Kind::DoubleClick:
        break;
    }
    return Event { false, '/' };
}

void finding(const char *what, const QString &before, const QString &after)
{
    std::fprintf(stderr, "%s\n--- before: \"%s\"\n--- after: \"%s\"\n", what, qPrintable(before),
        qPrintable(after));
    std::abort();
}

} // namespace FieldKeysFuzz
