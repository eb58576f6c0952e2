// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfparagraphstate.h"

#include <algorithm>

namespace {

// So 720 twips, half an inch, become 48 pixels.
constexpr qreal TwipsPerPixel = 15.0; // 1440 twips an inch, 96 layout pixels an inch
constexpr int MaxLength = 31680; // 22 inches: bound for indents, spacing and tabs

} // namespace

// Returning false lets the caller offer the word to its other handlers, so a word must be claimed
// here even when its value is discarded.
bool RtfParagraphState::apply(RtfKeywords::Keyword keyword, bool hasParameter, int parameter)
{
    using K = RtfKeywords::Keyword;
    // A switch word without a number turns its property on; with 0 it turns it off, as in
    // \slmult0.
    const bool on = !hasParameter || parameter != 0;
    // Clamping here keeps huge numbers out of the fields; a length word without a number means 0.
    const int twips = hasParameter ? std::clamp(parameter, -MaxLength, MaxLength) : 0;
    switch (keyword) {
    // Resets table membership and tab stops too, so \intbl has to follow \pard to have effect.
    case K::Pard:
        *this = RtfParagraphState {};
        return true;
    case K::AlignLeft:
        alignment = Qt::AlignLeft;
        return true;
    case K::AlignRight:
        alignment = Qt::AlignRight;
        return true;
    case K::AlignCenter:
        alignment = Qt::AlignHCenter;
        return true;
    case K::AlignJustify:
        alignment = Qt::AlignJustify;
        return true;
    case K::LeftIndent:
        leftIndent = twips;
        return true;
    case K::RightIndent:
        rightIndent = twips;
        return true;
    case K::FirstIndent:
        firstIndent = twips;
        return true;
    case K::SpaceBefore:
        // Negative spacing is stored as 0, unlike indents, which keep their sign.
        spaceBefore = std::max(twips, 0);
        return true;
    case K::SpaceAfter:
        spaceAfter = std::max(twips, 0);
        return true;
    case K::LineSpacing:
        lineSpacing = twips;
        return true;
    case K::LineMultiple:
        lineMultiple = on;
        return true;
    case K::TabStop:
        // Surplus and negative stops are dropped, but the type reset below still happens, so their
        // type does not leak to the next stop.
        if (tabs.size() < MaxTabStops && twips >= 0) {
            const QChar delimiter
                = nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
            tabs.append(QTextOption::Tab(twips / TwipsPerPixel, nextTabType, delimiter));
        }
        // A type word covers one stop: \tqr\tx2880\tx4320 gives a right tab at 192 pixels and a
        // left tab at 288.
        nextTabType = QTextOption::LeftTab;
        return true;
    case K::BarTab:
        nextTabType = QTextOption::LeftTab; // a bar, not a stop: nothing to keep
        return true;
    case K::TabRight:
        nextTabType = QTextOption::RightTab;
        return true;
    case K::TabCenter:
        nextTabType = QTextOption::CenterTab;
        return true;
    case K::TabDecimal:
        nextTabType = QTextOption::DelimiterTab;
        return true;
    case K::InTable:
        inTable = true;
        return true;
    case K::TableLevel:
        // Deeper levels count as being in a table as well; \itap0 leaves it.
        inTable = parameter > 0;
        return true;
    case K::PageBreakBefore:
        pageBreakBefore = on;
        return true;
    default:
        return false;
    }
}

QTextBlockFormat RtfParagraphState::blockFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // Zero values are left unset, so the format carries no such property.
    if (leftIndent != 0)
        format.setLeftMargin(leftIndent / TwipsPerPixel);
    if (rightIndent != 0)
        format.setRightMargin(rightIndent / TwipsPerPixel);
    if (firstIndent != 0)
        format.setTextIndent(firstIndent / TwipsPerPixel);
    if (spaceBefore != 0)
        format.setTopMargin(spaceBefore / TwipsPerPixel);
    if (spaceAfter != 0)
        format.setBottomMargin(spaceAfter / TwipsPerPixel);
    // \sl360\slmult1 gives 150 percent, \sl360 alone at least 24 pixels, and \sl-360 exactly 24.
    // Zero, or a negative multiple, leaves the line height unset.
    if (lineMultiple && lineSpacing > 0)
        format.setLineHeight(lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (!lineMultiple && lineSpacing > 0)
        format.setLineHeight(lineSpacing / TwipsPerPixel, QTextBlockFormat::MinimumHeight);
    else if (!lineMultiple && lineSpacing < 0)
        format.setLineHeight(-lineSpacing / TwipsPerPixel, QTextBlockFormat::FixedHeight);
    if (!tabs.isEmpty())
        format.setTabPositions(tabs);
    if (pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}
