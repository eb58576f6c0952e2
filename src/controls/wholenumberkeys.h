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
// other key is the field's: its validator or its own filter takes or
// refuses it, and a line edit's validator that refuses a key beeps.
class WholeNumberKeys final : public QObject
{
public:
    // From now on, for the life of `field`; once per field.
    static void install(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WholeNumberKeys(QWidget *field);

    bool m_fractionRefused = false; // digits typed now follow a refused point
};
