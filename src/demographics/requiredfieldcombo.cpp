// SPDX-License-Identifier: GPL-2.0-or-later
#include "requiredfieldcombo.h"

#include <QApplication>
#include <QPalette>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Paints a drop-down list in white on navy blue by handing the style an option with a shared
// palette, while the widget's own palette stays as it is. The palette is built from the
// application's on the first call of colours, so later changes to the application's palette do not
// reach it.
QPalette makeColours()
{
    QPalette colours = QApplication::palette();
    const QColor navy(0, 0, 128);
    for (const QPalette::ColorRole face : { QPalette::Base, QPalette::Button })
        colours.setColor(face, navy);
    for (const QPalette::ColorRole text : { QPalette::Text, QPalette::ButtonText })
        colours.setColor(text, Qt::white);
    return colours;
}

} // namespace

RequiredFieldCombo::RequiredFieldCombo(QWidget *parent)
    : MeasuredCombo(parent)
{ }

const QPalette &RequiredFieldCombo::colours()
{
    // One palette for the program's life, so one cache key for its drawings.
    static const QPalette shared = makeColours();
    return shared;
}

void RequiredFieldCombo::paintEvent(QPaintEvent *)
{
    // As the list draws itself, in the required fields' colours.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Must follow initStyleOption, which fills in the widget's own palette.
    option.palette = colours();
    painter.setPen(option.palette.color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no entry chosen the label shows the placeholder in its own colour; the box is already
    // drawn, so only the label changes.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
