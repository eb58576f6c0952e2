// SPDX-License-Identifier: GPL-2.0-or-later
#include "filledcheckbox.h"

#include <QPaintEvent>
#include <QPainter>

FilledCheckBox::FilledCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    // Its background is the palette's window colour, as the point-and-click
    // palettes set it, not the button colour a button is filled with.
    setBackgroundRole(QPalette::Window);
}

void FilledCheckBox::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    }
    QCheckBox::paintEvent(event);
}
