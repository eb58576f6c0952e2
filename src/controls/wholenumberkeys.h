// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

class QWidget;

// The keys of a field that holds a whole number (a spin box, a line edit
// with an integer validator, a grid cell of degrees), read as the numeric
// fields read a whole number: a decimal point has no meaning there and is
// refused with the error beep, and so is every digit typed after it, until
// the user edits, moves the caret or leaves: the fraction is refused, never
// joined to the number ("22.5" is 22 with two beeps, not 225). A comma is
// refused with the beep too (the field shows no grouping of its own). Every
// other character is refused the same way where the field takes digits
// only; else it is the field's: its validator takes or refuses it, and a
// line edit's validator that refuses a key beeps.
//
// A line edit that takes digits only is given a validator of digits, so that
// every way text comes in is read alike; text that comes without a key is
// read by the validator as PasteGuard reads it (refused whole, with a
// message naming the field).
class WholeNumberKeys final : public QObject
{
public:
    enum class Characters {
        FieldsOwn, // the field's validator reads the other characters (a sign)
        DigitsOnly, // a field without one: they are refused here
    };

    // From now on, for the life of `field`; once per field.
    static void install(QWidget *field, Characters characters = Characters::FieldsOwn);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WholeNumberKeys(QWidget *field, Characters characters);

    const Characters m_characters;
    bool m_fractionRefused = false; // digits typed now follow a refused point
};
