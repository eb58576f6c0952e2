// SPDX-License-Identifier: GPL-2.0-or-later
#include "laidoutlines.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

LaidOutLines::LaidOutLines(qsizetype capacity)
    : m_capacity(std::max<qsizetype>(capacity, 1))
{ }

const LaidOutLines::Line &LaidOutLines::line(const QString &text, const QFont &font)
{
    if (font != m_font || m_lines.size() >= m_capacity) {
        m_lines.clear();
        m_font = font;
    }
    auto found = m_lines.find(text);
    if (found != m_lines.end())
        return *found;

    // Measured as a view's style lays a cell's line out: not wrapped, so
    // the width of the line it is given does not matter.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine measured = layout.createLine();
    measured.setLineWidth(1e6);
    layout.endLayout();

    Line line;
    line.width = measured.naturalTextWidth();
    line.advance = measured.horizontalAdvance();
    line.height = int(measured.height());
    // A static text puts the leading above its first line's base line.
    line.leading = std::max(measured.leading(), qreal(0));
    line.text.setText(text);
    line.text.setTextFormat(Qt::PlainText);
    line.text.setPerformanceHint(QStaticText::AggressiveCaching);
    line.text.prepare(QTransform(), font);
    return *m_lines.insert(text, line);
}
