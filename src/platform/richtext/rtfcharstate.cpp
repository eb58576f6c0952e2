// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfcharstate.h"

#include <algorithm>

// Applies one formatting word to the state and tells whether it was one; other words leave the
// state alone. On/off words are on without a parameter or with a nonzero one and off with 0. The
// underline styles share one field, as do the vertical positions and the capital forms, so a later
// word replaces an earlier one, and switching off one style clears whichever is in force.
bool RtfCharState::apply(RtfKeywords::Keyword keyword, bool hasParameter, int parameter)
{
    using K = RtfKeywords::Keyword;
    const bool on = !hasParameter || parameter != 0;
    const auto underlineIf = [&](QTextCharFormat::UnderlineStyle style) {
        underline = on ? style : QTextCharFormat::NoUnderline;
    };
    switch (keyword) {
    case K::Plain: {
        // Taken out first, because the next statement overwrites the whole state, href included.
        QString link = std::move(href); // a link is not formatting
        *this = RtfCharState {};
        href = std::move(link);
        return true;
    }
    case K::Bold:
        bold = on;
        return true;
    case K::Italic:
        italic = on;
        return true;
    case K::Underline:
        underlineIf(QTextCharFormat::SingleUnderline);
        return true;
    case K::UnderlineDotted:
        underlineIf(QTextCharFormat::DotLine);
        return true;
    case K::UnderlineDash:
        underlineIf(QTextCharFormat::DashUnderline);
        return true;
    case K::UnderlineDashDot:
        underlineIf(QTextCharFormat::DashDotLine);
        return true;
    case K::UnderlineDashDotDot:
        underlineIf(QTextCharFormat::DashDotDotLine);
        return true;
    case K::UnderlineWave:
        underlineIf(QTextCharFormat::WaveUnderline);
        return true;
    case K::UnderlineNone:
        underline = QTextCharFormat::NoUnderline;
        return true;
    case K::Strike:
        strike = on;
        return true;
    case K::Font:
        font = parameter;
        return true;
    case K::FontSize:
        // A missing, zero or negative size gives the default of 24 half points. Large sizes are
        // capped: 5000 becomes 3276, which is 1638 points.
        halfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : DefaultHalfPoints;
        return true;
    case K::Color:
        // A negative index becomes 0, the automatic colour.
        color = std::max(parameter, 0);
        return true;
    case K::Background:
        background = std::max(parameter, 0);
        return true;
    case K::Super:
        verticalAlignment = QTextCharFormat::AlignSuperScript;
        return true;
    case K::Sub:
        verticalAlignment = QTextCharFormat::AlignSubScript;
        return true;
    case K::NoSuperSub:
        verticalAlignment = QTextCharFormat::AlignNormal;
        return true;
    case K::Up:
        // Only the fact of raising is kept, not the distance: 6 gives superscript, 0 normal text.
        verticalAlignment = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        return true;
    case K::Down:
        verticalAlignment = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        return true;
    case K::Caps:
        capitalization = on ? QFont::AllUppercase : QFont::MixedCase;
        return true;
    case K::SmallCaps:
        capitalization = on ? QFont::SmallCaps : QFont::MixedCase;
        return true;
    default:
        return false;
    }
}
