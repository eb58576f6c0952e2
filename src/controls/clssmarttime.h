// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "fieldevents.h"
#include "platform/widgets/fieldrefusal.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class FieldEventFilter;
class SmartTimeValidator;
class QLineEdit;

// A keyboard-driven time-of-day field on a text box, on the 12-hour clock as
// "hh:nn:ss AM/PM": the user overwrites digits at fixed places, types A or P
// and M for the half of the day, sets the current time with C, midnight with
// Space and the empty time with Delete. A key with no meaning where it is
// typed beeps and changes nothing; Ctrl+A selects the time. Text put into
// the box by any other way (a paste, the middle-click selection, an input
// method) is read as the same keys typed, and refused whole when one of
// them would be. Binding the box routes its keys and clicks
// here and runs Validate when the box is left. A save of the window asks
// the box for its time first (FieldRefusal::TypedEntry): a time it cannot
// take is refused with its message and stays as typed, the box keeping the
// focus, so that the time held before is never replaced by none.
class clsSmartTime : private FieldEvents, public FieldRefusal::TypedEntry
{
public:
    clsSmartTime();
    ~clsSmartTime() override;
    clsSmartTime(const clsSmartTime &) = delete;
    clsSmartTime &operator=(const clsSmartTime &) = delete;

    void setTextBox(QLineEdit *box);
    QLineEdit *TextBox() const;
    // Whether leaving the box runs Validate (the default). A window that
    // checks the time itself when the box is left, with its own message,
    // turns it off so that the user is told once.
    void setValidatesOnLeaving(bool validates) { m_validatesOnLeaving = validates; }

    // The empty time or a time passes; anything else is reported and the
    // box given the focus back, the text kept as typed for the mend.
    bool Validate();
    // What a save asks first: as Validate.
    bool takeTyped() override;
    // The box's time as "hh:nn:ss AM/PM", or the empty time.
    QString Text();
    void Click();
    int KeyDown(int keyCode, int shift = 0);
    int KeyPress(int charCode);
    void DblClick();
    // The time of day on the zero date, or Null.
    QVariant Value() const;
    // Null or an empty text shows the empty time, the time 0 "00:00:00 AM",
    // any other date or time its time of day.
    void setValue(const QVariant &value);

private:
    int fieldKeyDown(int keyCode, int shift) override { return KeyDown(keyCode, shift); }
    int fieldKeyPress(int charCode) override { return KeyPress(charCode); }
    void fieldLostFocus() override;
    void fieldClick() override { Click(); }
    void fieldDblClick() override { DblClick(); }
    int run(int event, int key);

    QVariant m_scratch;
    bool m_validatesOnLeaving = true;
    QPointer<QLineEdit> m_box;
    // Owned by the box; the reading of text that reaches it other than by keys.
    QPointer<SmartTimeValidator> m_validator;
    std::unique_ptr<FieldEventFilter> m_filter;
};
