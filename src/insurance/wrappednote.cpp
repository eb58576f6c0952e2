// SPDX-License-Identifier: GPL-2.0-or-later
#include "wrappednote.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QStyleOption>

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
        found = session.insert(key, { bounds.size(), QStaticText() });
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
    if (m_laidOut.text() != text() || m_laidOut.textWidth() != area.width()) {
        // The text as the last note painted it at this width, whichever
        // window that was: a copy shares its layout, made at its first paint.
        QStaticText &shared = wrapped().laidOut;
        if (shared.text() != text() || shared.textWidth() != area.width()) {
            shared = QStaticText(text());
            shared.setTextFormat(Qt::PlainText);
            shared.setTextWidth(area.width());
        }
        m_laidOut = shared;
    }
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(option.palette.color(foregroundRole()));
    painter.drawStaticText(area.topLeft(), m_laidOut);
}
