// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

// The key codes, shift states and character codes that the field editors work
// with: the classic virtual-key numbers (37 Left, 46 Delete, 65 "A" ...) on
// key-down and character codes (8 Backspace, 13 Enter, "+" 43 ...) on
// key-press, so that the editors' tables read as their rules are written.
namespace FieldKeys {

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int ShiftKey = 16;
inline constexpr int ControlKey = 17;
inline constexpr int AltKey = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;

// Shift states, added together.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

// What one Qt key press means to an editor: the key code for key-down (0 for
// a key that has none), the shift state, and the character code for
// key-press (-1 when the key types no character: arrows, Delete, F-keys,
// Alt combinations).
struct KeyStroke
{
    int keyCode = 0;
    int shift = 0;
    int charCode = -1;
};

// Key codes follow the United States keyboard layout ("=" and "+" share 187,
// Shift+3 is the key 51), as the editors' rules expect.
KeyStroke fromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text);
KeyStroke fromQt(const QKeyEvent &event);
// The Qt key that types a character, and the key stroke of typing it: a
// pasted text is read as these keys.
int qtKeyOf(QChar character);
KeyStroke ofCharacter(QChar character);

// The key as the date and time fields read it: a letter typed is its capital,
// the numeric pad's digits are digits, "=" is "+" and "_" is "-".
int dateTimeKey(int key, bool keyPress);

} // namespace FieldKeys

// The outcome of one key handled by a keyboard engine: the text and caret to
// show and the key code to give back to the box (0 swallows the key).
struct FieldEdit
{
    QString text;
    int caret = 0;
    int keyCode = 0;
    bool beep = false; // the key was refused with the system beep
};
