// SPDX-License-Identifier: GPL-2.0-or-later
#include "pressbuttonaccessible.h"

#include "platform/widgets/accessibletext.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QKeySequence>

namespace PressButtonAccessible {

namespace {

// The kind of button the marker makes of it.
const char PressButtonProperty[] = "spinologPressButton";
enum class Kind { None, Press, Toggle };

class PressButtonInterface : public QAccessibleWidget
{
public:
    PressButtonInterface(QAbstractButton *button, Kind kind)
        : QAccessibleWidget(button, QAccessible::Button)
        , m_kind(kind)
    { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (m_kind == Kind::Toggle) {
            state.checkable = true;
            state.checked = button()->isChecked();
            state.pressed = button()->isDown();
            return state;
        }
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
        if (button()->isEnabled()) {
            if (m_kind == Kind::Toggle)
                names.prepend(toggleAction());
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (!isOwnAction(actionName)) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (button()->isEnabled())
            button()->click();
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (!isOwnAction(actionName))
            return QAccessibleWidget::keyBindingsForAction(actionName);
        const QString key = text(QAccessible::Accelerator);
        return key.isEmpty() ? QStringList() : QStringList { key };
    }

    Kind kind() const { return m_kind; }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    bool isOwnAction(const QString &actionName) const
    {
        return actionName == pressAction()
            || (m_kind == Kind::Toggle && actionName == toggleAction());
    }

    Kind m_kind;
};

QAccessibleInterface *pressButtonFactory(const QString &, QObject *object)
{
    // Asked first with the button's own class: the marker decides.
    if (!object)
        return nullptr;
    const auto kind = Kind(object->property(PressButtonProperty).toInt());
    if (kind != Kind::Press && kind != Kind::Toggle)
        return nullptr;
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button ? new PressButtonInterface(button, kind) : nullptr;
}

void installAs(QAbstractButton *button, Kind kind)
{
    // At the end of the list each time, so that it is asked before the
    // widget toolkit's own factories.
    QAccessible::removeFactory(pressButtonFactory);
    QAccessible::installFactory(pressButtonFactory);
    button->setProperty(PressButtonProperty, int(kind));
    // A button that assistive technology met already (a form's button, when
    // it set its texts) has the toolkit's interface, or one of the other
    // kind: it is made anew.
    QAccessibleInterface *met = QAccessible::queryAccessibleInterface(button);
    if (const auto *own = dynamic_cast<PressButtonInterface *>(met);
        met && (!own || own->kind() != kind))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
}

} // namespace

void install(QAbstractButton *button)
{
    installAs(button, Kind::Press);
}

void installToggle(QAbstractButton *button)
{
    installAs(button, Kind::Toggle);
}

} // namespace PressButtonAccessible
