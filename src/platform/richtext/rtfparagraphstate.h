// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/richtext/rtfkeywords.h"

#include <QList>
#include <QTextBlockFormat>
#include <QTextOption>

// The paragraph formatting in force in an RTF group, in twips.
struct RtfParagraphState
{
    static constexpr int MaxTabStops = 64;

    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; // \sl: at least, or exactly when negative, or in 240ths of a line
    bool lineMultiple = false; // \slmult1: \sl counts in 240ths of a line
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool inTable = false;
    bool pageBreakBefore = false;

    // Applies a paragraph formatting word; false when the word is none.
    bool apply(RtfKeywords::Keyword keyword, bool hasParameter, int parameter);

    // In QTextDocument's units: layout pixels of 1/96 inch.
    QTextBlockFormat blockFormat() const;
};
