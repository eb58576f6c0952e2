// SPDX-License-Identifier: GPL-2.0-or-later
#include "contentslengthcombobox.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>
#include <utility>

ContentsLengthComboBox::ContentsLengthComboBox(QWidget *parent)
    : TypableComboBox(parent)
{ }

void ContentsLengthComboBox::listWhenNeeded(std::function<void()> list)
{
    m_listEntries = std::move(list);
}

void ContentsLengthComboBox::showPopup()
{
    entriesNeeded();
    QComboBox::showPopup();
}

void ContentsLengthComboBox::focusInEvent(QFocusEvent *event)
{
    entriesNeeded();
    TypableComboBox::focusInEvent(event);
}

void ContentsLengthComboBox::keyPressEvent(QKeyEvent *event)
{
    entriesNeeded();
    TypableComboBox::keyPressEvent(event);
}

void ContentsLengthComboBox::wheelEvent(QWheelEvent *event)
{
    entriesNeeded();
    QComboBox::wheelEvent(event);
}

void ContentsLengthComboBox::showEvent(QShowEvent *event)
{
    // QComboBox forgets its size at its first show and has its layout, laid
    // out just before, measure everything again (its size adjusted to its
    // entries when first shown): this box's size never depends on them.
    QWidget::showEvent(event);
}

void ContentsLengthComboBox::entriesNeeded()
{
    if (m_listEntries)
        std::exchange(m_listEntries, {})();
}

QSize ContentsLengthComboBox::sizeHint() const
{
    return contentsLengthHint();
}

QSize ContentsLengthComboBox::minimumSizeHint() const
{
    return contentsLengthHint();
}

QSize ContentsLengthComboBox::contentsLengthHint() const
{
    // Measured as QComboBox measures under AdjustToMinimumContentsLengthWithIcon:
    // the letters and an icon's room, the placeholder if wider, a line's
    // height or an icon's, and the style's frame and arrow around them.
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    QSize contents;
    if (minimumContentsLength() > 0)
        contents.setWidth(minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X'))
            + icon.width() + 4);
    if (!placeholderText().isEmpty())
        contents.setWidth(
            std::max(contents.width(), metrics.boundingRect(placeholderText()).width()));
    const int line = std::max(int(std::ceil(QFontMetricsF(metrics).height())), 14) + 2;
    contents.setHeight(std::max(line, icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}
