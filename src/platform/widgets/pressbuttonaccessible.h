// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// A press button that is checkable only to show itself pressed (the
// latching buttons of the ribbons: down for the moment they act, or while
// the choice they stand for holds, as a list's view) is a button to
// assistive technology, not a check box: it reports the role of a push
// button, "pressed" while it is down, never "checked", and offers the press
// action. Its name is its accessible name, else its text without the
// access key, else its tool tip (a button that shows only a picture).
namespace PressButtonAccessible {

// Answers for `button` from now on.
void install(QAbstractButton *button);

// The interface of such a button; a two-state button's builds on it.
class Interface : public QAccessibleWidget
{
public:
    explicit Interface(QAbstractButton *button);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

protected:
    QAbstractButton *button() const;
    // The actions a click carries out: the press action.
    virtual QStringList clickActions() const;
};

// Makes the buttons marked with the property `marker` answer through
// `factory` from now on, and marks `button`. The factory is asked before the
// widget toolkit's own.
void installMarked(
    QAbstractButton *button, const char *marker, QAccessible::InterfaceFactory factory);
// The button marked with the property, or nullptr: what a factory answers for.
QAbstractButton *markedButton(QObject *object, const char *marker);

} // namespace PressButtonAccessible
