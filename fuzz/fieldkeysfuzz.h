// SPDX-License-Identifier: GPL-2.0-or-later
// What the fuzz programs of the date and time fields share: the input read
// as what a user does in a field, and the report of a finding.
//
// The first byte chooses the text the field starts with; then every two
// bytes are one step, an operation byte and a key byte. The operation's low
// two bits are its kind: 0 a key going down (the key byte is its key code),
// 1 a character typed (the key byte is its code), 2 a click that puts the
// caret at the key byte's place, 3 a double click. Bits 2 to 4 are the
// shift state of a key going down, bit 5 that the field's whole text is
// selected, bits 6 and 7 what the calendar answers when it is asked.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace FieldKeysFuzz {

enum class Kind { KeyDown, KeyPress, Click, DoubleClick };

struct Step
{
    Kind kind = Kind::KeyDown;
    int key = 0;
    int shift = 0;
    bool wholeSelected = false;
    int calendarAnswer = 0; // 0 to 3
};

// Starts a quiet program (offscreen, no beeps, no message boxes).
void start(const char *name);

// The first byte (0 for the empty input) and each step after it.
int startChoice(const std::uint8_t *data, std::size_t size);
void forEachStep(
    const std::uint8_t *data, std::size_t size, const std::function<void(const Step &)> &step);

// The event a step makes: a key going down or a character typed, with its
// code (0 for a click, "/" for a double click). A click first puts the caret
// at its place in a text of `textSize` characters.
struct Event
{
    bool keyDown = false;
    int key = 0;
};
Event eventOf(const Step &step, qsizetype textSize, int &caret);

// Reports a finding and stops the run.
[[noreturn]] void finding(const char *what, const QString &before, const QString &after);

} // namespace FieldKeysFuzz
