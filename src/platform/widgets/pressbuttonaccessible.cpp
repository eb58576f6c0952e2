// SPDX-License-Identifier: GPL-2.0-or-later
#include "pressbuttonaccessible.h"

#include "platform/widgets/accessibletext.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace PressButtonAccessible {

namespace {

const char PressButtonProperty[] = "spinologPressButton";

QAccessibleInterface *pressButtonFactory(const QString &, QObject *object)
{
    QAbstractButton *button = markedButton(object, PressButtonProperty);
    return button ? new Interface(button) : nullptr;
}

} // namespace

Interface::Interface(QAbstractButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{ }

QAccessible::State Interface::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Down while held, or while a lasting choice (List, Detail) holds it.
    state.pressed = button()->isDown() || button()->isChecked();
    return state;
}

QString Interface::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name: {
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const QString caption = AccessibleText::withoutAccessKey(button()->text());
        return caption.isEmpty() ? button()->toolTip() : caption;
    }
    case QAccessible::Accelerator:
        return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    default:
        return QAccessibleWidget::text(kind);
    }
}

QStringList Interface::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (button()->isEnabled())
        names = clickActions() + names;
    return names;
}

void Interface::doAction(const QString &actionName)
{
    if (!clickActions().contains(actionName)) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (button()->isEnabled())
        button()->click();
}

QStringList Interface::keyBindingsForAction(const QString &actionName) const
{
    if (!clickActions().contains(actionName))
        return QAccessibleWidget::keyBindingsForAction(actionName);
    const QString key = text(QAccessible::Accelerator);
    return key.isEmpty() ? QStringList() : QStringList { key };
}

QAbstractButton *Interface::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QStringList Interface::clickActions() const
{
    return { pressAction() };
}

QAbstractButton *markedButton(QObject *object, const char *marker)
{
    // Asked first with the button's own class: the marker decides.
    if (!object || !object->property(marker).toBool())
        return nullptr;
    return qobject_cast<QAbstractButton *>(object);
}

void installMarked(
    QAbstractButton *button, const char *marker, QAccessible::InterfaceFactory factory)
{
    // At the end of the list each time, so that it is asked before the
    // widget toolkit's own factories.
    QAccessible::removeFactory(factory);
    QAccessible::installFactory(factory);
    button->setProperty(marker, true);
    // A button that assistive technology met already (a form's button, when
    // it set its texts) has the toolkit's interface: it is made anew.
    if (QAccessibleInterface *met = QAccessible::queryAccessibleInterface(button);
        met && dynamic_cast<Interface *>(met) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
}

void install(QAbstractButton *button)
{
    installMarked(button, PressButtonProperty, pressButtonFactory);
}

} // namespace PressButtonAccessible
