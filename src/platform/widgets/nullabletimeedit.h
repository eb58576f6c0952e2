// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/nullabledatetimeedit.h"

// A time picker with a "no time" state ("h:mm:ss AP"). For Designer forms:
// promote a QDateTimeEdit to it.
//
// A time is typed as text and read when the picker is left, on Return and
// before a save (docs/typed-times.md): the hour, then the minutes and the
// seconds, with ":" or "." between them or without ("930", "2:30:05",
// "1430"), and "A" or "P" (with "M" or not) for the half of the day. A key
// that makes no time of what is typed beeps and changes nothing; a paste is
// the same keys typed. Without A or P the hour is 0 to 23, with it 1 to 12;
// minutes and seconds are 0 to 59. A text that is no time is refused with
// "Please enter a valid time." and stays as typed, the time held kept. Up
// and Down step the hour, minute, second or half of the day at the caret of
// the time shown, within the day.
class NullableTimeEdit : public NullableDateTimeEdit
{
    Q_OBJECT

public:
    explicit NullableTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;

protected:
    bool isTyped() const override { return typedText() != heldText(); }
    bool canTake(const QString &typed) const override;
    // Takes the time typed; false, with the message, for a text that is no
    // time (it stays, for the user to mend).
    bool acceptTyped() override;

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    QDateTime dateTimeFromText(const QString &text) const override;

private:
    // The text shown for the value held: empty for no time.
    QString heldText() const;
    // The text in the box, the empty picker's blank read as nothing.
    QString typedText() const;
    // The key's meaning in the picker (keyPressEvent notes the caret after).
    void typeKey(QKeyEvent *event);
    // One character typed at the caret, over the selection.
    // Puts the caret where a key typed into `text` (the typed text) goes and
    // takes a selection out of it; true when there was one.
    bool takeSelection(QString &text, int &caret) const;
    void typeCharacter(QChar c);
    // The text put in at the caret over the selection, or refused whole.
    void paste(const QString &pasted);
    // A text put in that no time grows from: for more than a character, a
    // message naming the field.
    void tellRefusedPaste(const QString &inserted) const;
    void backspace();
    void moveCaret(int key);
    // Shows the text being typed, the caret after `caret` characters.
    void showTyped(const QString &text, int caret);
    void refuseKey();

    // Where the caret or the selection is between changes of the text.
    void noteSelection();

    // The text last found to be one a time grows from, and the selection
    // in it: what a change put in is read against them.
    mutable QString m_validText;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};
