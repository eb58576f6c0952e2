// SPDX-License-Identifier: GPL-2.0-or-later
#include "pressbuttonaccessible.h"

#include "platform/widgets/accessibletext.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QKeySequence>

namespace PressButtonAccessible {

namespace {

const char PressButtonProperty[] = "spinologPressButton";

class PressButtonInterface : public QAccessibleWidget
{
public:
    explicit PressButtonInterface(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Down while held, or while a lasting choice (List, Detail) holds it.
        state.pressed = button()->isDown() || button()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override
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

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (button()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName != pressAction())
            return QAccessibleWidget::keyBindingsForAction(actionName);
        const QString key = text(QAccessible::Accelerator);
        return key.isEmpty() ? QStringList() : QStringList { key };
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *pressButtonFactory(const QString &, QObject *object)
{
    // Asked first with the button's own class: the marker decides.
    if (!object || !object->property(PressButtonProperty).toBool())
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button ? new PressButtonInterface(button) : nullptr;
}

} // namespace

void install(QAbstractButton *button)
{
    // At the end of the list each time, so that it is asked before the
    // widget toolkit's own factories.
    QAccessible::removeFactory(pressButtonFactory);
    QAccessible::installFactory(pressButtonFactory);
    button->setProperty(PressButtonProperty, true);
    // A button that assistive technology met already (a form's button, when
    // it set its texts) has the toolkit's interface: it is made anew.
    if (QAccessibleInterface *met = QAccessible::queryAccessibleInterface(button);
        met && met->role() != QAccessible::Button)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
}

} // namespace PressButtonAccessible
