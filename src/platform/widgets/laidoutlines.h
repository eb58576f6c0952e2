// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

// One-line texts of an item view, each laid out once and kept for the
// view's font: a view paints its cells again and again (as its window
// settles, as the current row moves, as the rows are read again), and
// laying text out costs far more than drawing it. Lines are kept by their
// text, so a cell whose text changed finds its new line, and measured here
// rather than fitted to a cell, so the painter weighs them against the
// cell's width at each paint. Another font, or a full store, starts it
// afresh.
class LaidOutLines
{
public:
    struct Line
    {
        QStaticText text; // prepared for the font, drawn with its top left at the line's top
        qreal width = 0; // the text's natural width
        qreal advance = 0; // its advance, by which a right or centred line is placed
        int height = 0; // the line's height in whole pixels, as a text layout gives it
        qreal leading = 0; // the text drawn from its top left sits this much lower
    };

    explicit LaidOutLines(qsizetype capacity);

    // The line of `text` in `font` (laid out now if it is not kept).
    const Line &line(const QString &text, const QFont &font);
    qsizetype size() const { return m_lines.size(); }

private:
    QHash<QString, Line> m_lines; // for m_font
    QFont m_font;
    qsizetype m_capacity;
};
