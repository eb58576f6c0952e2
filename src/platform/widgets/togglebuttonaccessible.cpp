// SPDX-License-Identifier: GPL-2.0-or-later
#include "togglebuttonaccessible.h"

#include "platform/widgets/pressbuttonaccessible.h"

#include <QAbstractButton>

namespace ToggleButtonAccessible {

namespace {

// Gives chosen buttons an accessible interface of a checkable push button. install() hands the
// marker name and the factory to PressButtonAccessible, and the factory then makes an interface
// only for an object that markedButton() accepts under that name.
const char ToggleButtonProperty[] = "spinologToggleButton";

class ToggleButtonInterface : public PressButtonAccessible::Interface
{
public:
    using Interface::Interface;

    QAccessible::State state() const override
    {
        // Calls QAccessibleWidget's state by name and asks the button afresh at each query, so no
        // stored copy can fall behind it.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

protected:
    // A click presses the button and toggles it.
    QStringList clickActions() const override { return { pressAction(), toggleAction() }; }
};

QAccessibleInterface *toggleButtonFactory(const QString &, QObject *object)
{
    QAbstractButton *button = PressButtonAccessible::markedButton(object, ToggleButtonProperty);
    // A null result tells Qt that this factory has nothing for the object.
    return button ? new ToggleButtonInterface(button) : nullptr;
}

} // namespace

void install(QAbstractButton *button)
{
    PressButtonAccessible::installMarked(button, ToggleButtonProperty, toggleButtonFactory);
}

} // namespace ToggleButtonAccessible
