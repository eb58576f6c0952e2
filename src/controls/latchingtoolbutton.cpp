// SPDX-License-Identifier: GPL-2.0-or-later
#include "latchingtoolbutton.h"

#include "platform/widgets/pressbuttonaccessible.h"

#include <QSignalBlocker>

LatchingToolButton::LatchingToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(true);
    // Checkable only to show the press: a button to assistive technology.
    PressButtonAccessible::install(this);
    connect(this, &QAbstractButton::toggled, this, [this](bool down) {
        // Only a press acts: the button never stays down.
        if (!down)
            return;
        {
            const QSignalBlocker quiet(this);
            setChecked(false);
        }
        Q_EMIT latched();
    });
}

LatchingToolButton::~LatchingToolButton() = default;

void LatchingToolButton::press()
{
    if (isEnabled())
        setChecked(true);
}
