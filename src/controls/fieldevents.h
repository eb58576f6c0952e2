// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// What a field editor takes from the text box it is bound to. FieldEventFilter
// forwards the box's events here; each editor maps them to its own members
// (KeyDown, KeyPress, Click, DblClick, GotFocus, LostFocus or Validate).
class FieldEvents
{
public:
    virtual ~FieldEvents() = default;

    // Return the key or character code to give back to the box; 0 swallows it.
    virtual int fieldKeyDown(int keyCode, int shift) = 0;
    virtual int fieldKeyPress(int charCode) = 0;
    virtual void fieldGotFocus() { }
    virtual void fieldLostFocus() { }
    virtual void fieldClick() { }
    virtual void fieldDblClick() { }
    // Text that comes by another way than a key: the X11 selection that a
    // middle-click pastes, or what an input method commits. True when the
    // editor read it (whatever it made of it); false leaves it to the box.
    virtual bool fieldInsert(const QString &text)
    {
        Q_UNUSED(text)
        return false;
    }

protected:
    FieldEvents() = default;
    FieldEvents(const FieldEvents &) = default;
    FieldEvents &operator=(const FieldEvents &) = default;
};
