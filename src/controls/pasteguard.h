// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

class QLineEdit;

// Text that comes into a line edit without a key (a paste by Ctrl+V or
// Shift+Insert, the X11 selection a middle-click pastes, a drop, an input
// method's commit) read by the box's validator as the text it would make: a
// text the validator refuses is refused whole, with a message naming the
// field, and the box keeps its text. Typed keys stay the validator's (and a
// key it refuses beeps): the validator is the one reading of the box, every
// way in. The line edit of a spin box is guarded with its spin box, which
// takes the keys and an input method's text for it, and the message names
// the spin box's field.
class PasteGuard final : public QObject
{
public:
    // From now on, for the life of `box`, which has its validator; once per box.
    static void install(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PasteGuard(QLineEdit *box);
    // False when the validator refuses the text `inserted` makes at `at`
    // (over the selection when `overSelection`).
    bool takes(const QString &inserted, int at, bool overSelection) const;

    QLineEdit *m_box; // the parent
    QWidget *m_field; // the box, or the spin box it belongs to
};
