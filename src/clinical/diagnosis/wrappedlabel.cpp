// SPDX-License-Identifier: GPL-2.0-or-later
#include "wrappedlabel.h"

#include <QEvent>

namespace {

// The widths a window tries while it settles; the oldest goes first.
constexpr qsizetype WidthsKept = 8;

} // namespace

WrappedLabel::WrappedLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

int WrappedLabel::heightForWidth(int width) const
{
    if (text() != m_text) {
        m_text = text();
        m_heights.clear();
    }
    for (const auto &[known, height] : std::as_const(m_heights)) {
        if (known == width)
            return height;
    }
    const int height = QLabel::heightForWidth(width);
    if (m_heights.size() == WidthsKept)
        m_heights.removeFirst();
    m_heights.append({ width, height });
    return height;
}

void WrappedLabel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        m_heights.clear();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}
