// SPDX-License-Identifier: GPL-2.0-or-later
#include "wrappednote.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// The note's measure, in average letters.
constexpr int MeasureLetters = 80;

// The forms' notes in the fonts they are shown in: far more than a session
// shows. Past it they are wrapped again from the start.
constexpr qsizetype NotesKept = 256;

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

WrappedNote::Wrapped &WrappedNote::wrapped() const
{
    // The notes are the forms' own texts: each is wrapped once a session in
    // each font, not again for every window that shows it.
    static QHash<QString, Wrapped> session;
    const QString key = font().key() + QLatin1Char('\n') + text();
    auto found = session.find(key);
    if (found == session.end()) {
        if (session.size() >= NotesKept)
            session.clear();
        // The text wrapped at the measure: as wide as its longest line.
        const int measure = fontMetrics().averageCharWidth() * MeasureLetters;
        const QRect bounds = fontMetrics().boundingRect(
            QRect(0, 0, measure, QWIDGETSIZE_MAX), Qt::TextWordWrap | alignment(), text());
        Wrapped measured;
        measured.size = bounds.size();
        found = session.insert(key, measured);
    }
    return *found;
}

QSize WrappedNote::measuredSize() const
{
    if (!m_measured.isEmpty() && m_measuredText == text())
        return m_measured;
    const QMargins margins = contentsMargins();
    m_measured = wrapped().size
        + QSize(margins.left() + margins.right() + 2 * margin(),
            margins.top() + margins.bottom() + 2 * margin());
    m_measuredText = text();
    return m_measured;
}

QRect WrappedNote::textArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

void WrappedNote::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_measured = QSize();
        m_laidOut = QStaticText();
    }
    QLabel::changeEvent(event);
}

void WrappedNote::paintEvent(QPaintEvent *event)
{
    // A greyed note is drawn as the style draws disabled text.
    if (!isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect area = textArea();
    Wrapped &shared = wrapped();
    if (m_laidOut.text() != text() || m_laidOut.textWidth() != area.width()) {
        // The text as the last note painted it at this width, whichever
        // window that was: a copy shares its layout, made at its first paint.
        if (shared.laidOut.text() != text() || shared.laidOut.textWidth() != area.width()) {
            shared.laidOut = QStaticText(text());
            shared.laidOut.setTextFormat(Qt::PlainText);
            shared.laidOut.setTextWidth(area.width());
        }
        m_laidOut = shared.laidOut;
    }
    QStyleOption option;
    option.initFrom(this);
    const QColor colour = option.palette.color(foregroundRole());
    const qreal ratio = devicePixelRatioF();
    if (shared.drawn.isNull() || shared.drawnWidth != area.width() || shared.drawnColour != colour
        || shared.drawn.devicePixelRatio() != ratio) {
        // Drawn once, where the text's lines reach.
        const QSizeF laidOut = m_laidOut.size();
        const QSize size(std::max(area.width(), int(std::ceil(laidOut.width()))),
            int(std::ceil(laidOut.height())));
        QPixmap drawn(size * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter text(&drawn);
        text.setFont(font());
        text.setPen(colour);
        text.drawStaticText(QPointF(0, 0), m_laidOut);
        text.end();
        shared.drawn = drawn;
        shared.drawnWidth = area.width();
        shared.drawnColour = colour;
    }
    QPainter painter(this);
    painter.drawPixmap(area.topLeft(), shared.drawn);
}
