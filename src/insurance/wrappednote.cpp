// SPDX-License-Identifier: GPL-2.0-or-later
#include "wrappednote.h"

#include <QEvent>

namespace {

// The note's measure, in average letters.
constexpr int MeasureLetters = 80;

} // namespace

WrappedNote::WrappedNote(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool WrappedNote::hasHeightForWidth() const
{
    return false;
}

QSize WrappedNote::sizeHint() const
{
    return measuredSize();
}

QSize WrappedNote::minimumSizeHint() const
{
    return measuredSize();
}

QSize WrappedNote::measuredSize() const
{
    if (!m_measured.isEmpty() && m_measuredText == text())
        return m_measured;
    // The text wrapped at the measure, once: as wide as its longest line.
    const int measure = fontMetrics().averageCharWidth() * MeasureLetters;
    const QRect wrapped = fontMetrics().boundingRect(
        QRect(0, 0, measure, QWIDGETSIZE_MAX), Qt::TextWordWrap | alignment(), text());
    const QMargins margins = contentsMargins();
    m_measured = wrapped.size()
        + QSize(margins.left() + margins.right() + 2 * margin(),
            margins.top() + margins.bottom() + 2 * margin());
    m_measuredText = text();
    return m_measured;
}

void WrappedNote::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_measured = QSize();
    QLabel::changeEvent(event);
}
