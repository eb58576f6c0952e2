// SPDX-License-Identifier: GPL-2.0-or-later
// What the fuzz programs of the stored-string readers share: a quiet
// program (offscreen, message boxes answered OK, traps that only leave), the
// input as text, and the report of a finding.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace StoredStringFuzz {

// Starts the application and a core session that shows nothing.
void start(const char *name);

// The input as a stored string: UTF-8, as the database hands texts over.
QString text(const std::uint8_t *data, std::size_t size);

// Reports a round trip that did not come back and stops the run.
[[noreturn]] void differs(const char *what, const QString &first, const QString &second);

// Checks that writing what was read, and reading and writing that again,
// gives the same text: the written form is stable under a round trip.
template<typename ReadWrite>
void requireStable(const char *what, const QString &input, ReadWrite readWrite)
{
    const QString once = readWrite(input);
    const QString twice = readWrite(once);
    if (twice != once)
        differs(what, once, twice);
}

} // namespace StoredStringFuzz
