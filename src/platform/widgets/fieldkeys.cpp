// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldkeys.h"

#include <QKeyEvent>

namespace FieldKeys {

namespace {

// Punctuation keys of the United States layout, shifted or not.
int punctuationKey(int qtKey)
{
    // Qt names a key by the character it types, so Shift and the semicolon key arrive as
    // Key_Colon. Both characters of a key must therefore give one code, here 186. A 0 means that
    // the key has no code.
    switch (qtKey) {
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    // Shift and a digit.
    case Qt::Key_Exclam:
        // A shifted digit gives the code of the digit under it, 48 plus its value: "!" is on the 1
        // key, so 49.
        return 49;
    case Qt::Key_At:
        return 50;
    case Qt::Key_NumberSign:
        return 51;
    case Qt::Key_Dollar:
        return 52;
    case Qt::Key_Percent:
        return 53;
    case Qt::Key_AsciiCircum:
        return 54;
    case Qt::Key_Ampersand:
        return 55;
    case Qt::Key_Asterisk:
        return 56;
    case Qt::Key_ParenLeft:
        return 57;
    case Qt::Key_ParenRight:
        // ")" is Shift+0, so it goes back to 48 instead of following "(" at 57.
        return 48;
    default:
        return 0;
    }
}

// Codes of the numeric pad's own keys, which differ from the same characters on the main keyboard:
// 5 is 101 here and 53 there. A 0 sends keyCodeOf() on to its general tables, which find Enter or
// an arrow pressed on the pad.
int keypadKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The pad has to be asked before the digit range below, which would otherwise take its digits
    // for those of the main row.
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = keypadKey(qtKey))
            return code;
    }
    // The three ranges count on Qt numbering these keys without gaps: F5 is four past F1, so 112 +
    // 4 = 116.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return Backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab. The code stays that of Tab, and the direction shows only in
    // the shift state.
    case Qt::Key_Backtab:
        return Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter;
    case Qt::Key_Shift:
        return ShiftKey;
    case Qt::Key_Control:
        return ControlKey;
    case Qt::Key_Alt:
        return AltKey;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_PageUp:
        return PageUp;
    case Qt::Key_PageDown:
        return PageDown;
    case Qt::Key_End:
        return End;
    case Qt::Key_Home:
        return Home;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return Insert;
    case Qt::Key_Delete:
        return Delete;
    case Qt::Key_Menu:
        return 93;
    default:
        return punctuationKey(qtKey);
    }
}

} // namespace

// The key code and the shift state are filled in for every key; the character code keeps its -1
// unless a branch below finds a character.
KeyStroke fromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    KeyStroke stroke;
    stroke.keyCode = keyCodeOf(qtKey, modifiers);
    if (modifiers & Qt::ShiftModifier)
        stroke.shift |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        stroke.shift |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        stroke.shift |= AltMask;

    // Alt combinations type nothing; Ctrl with a letter types its control
    // character (Ctrl+V is 22), as a text box sees it.
    if (stroke.shift & AltMask)
        return stroke;
    // With Ctrl down only letters type something; Ctrl with a digit or an arrow leaves here with
    // -1, whatever text Qt sent along.
    if (stroke.shift & CtrlMask) {
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            stroke.charCode = 1 + (qtKey - Qt::Key_A);
        return stroke;
    }
    // These keys are settled by name before the text is looked at, so their character code does
    // not depend on what Qt puts in the text.
    switch (qtKey) {
    case Qt::Key_Backspace:
        stroke.charCode = Backspace;
        return stroke;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        stroke.charCode = Enter;
        return stroke;
    case Qt::Key_Escape:
        stroke.charCode = Escape;
        return stroke;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return stroke;
    default:
        break;
    }
    if (!text.isEmpty()) {
        // Only the first UTF-16 unit counts. Control characters, below 32 or 127, leave the
        // character code at -1.
        const char16_t c = text.at(0).unicode();
        if (c >= 32 && c != 127)
            stroke.charCode = c;
    }
    return stroke;
}

KeyStroke fromQt(const QKeyEvent &event)
{
    return fromQt(event.key(), event.modifiers(), event.text());
}

int qtKeyOf(QChar character)
{
    // Qt names the keys of the Latin-1 characters by their capital's code.
    return character.toUpper().unicode();
}

KeyStroke ofCharacter(QChar character)
{
    // No Shift is reported even for a capital: "a" and "A" both give key 65 with shift 0, and only
    // the character codes 97 and 65 tell them apart. A tab or line break in the text matches no
    // key and gives key code 0 and character code -1.
    return fromQt(qtKeyOf(character), Qt::NoModifier, QString(character));
}

int dateTimeKey(int key, bool keyPress)
{
    int code = key;
    // Letters are raised before the pad's range is tested, since the numbers overlap: on key-press
    // 97 is "a" and becomes 65, while on key-down 97 is the pad's 1 and becomes 49.
    if (keyPress && code >= 'a' && code <= 'z')
        code -= 'a' - 'A';
    if (code >= 96 && code <= 105) // numeric pad 0 to 9
        return code - 48;
    if (code == 61)
        return '+';
    if (code == 95)
        return '-';
    return code;
}

} // namespace FieldKeys
