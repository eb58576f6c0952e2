// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/richtext/rtfkeywords.h"

#include <QFont>
#include <QString>
#include <QTextCharFormat>

// The character formatting in force in an RTF group, by the RTF numbers: a
// font and colours are indexes into the document's tables.
struct RtfCharState
{
    static constexpr int DefaultHalfPoints = 24; // RTF's default size: 12 points

    int font = -1; // -1: the document's default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    int color = 0; // colour table index; 0 is automatic
    int background = 0;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    QFont::Capitalization capitalization = QFont::MixedCase;
    QString href; // the hyperlink of a field result

    // Applies a character formatting word; false when the word is none.
    bool apply(RtfKeywords::Keyword keyword, bool hasParameter, int parameter);
};
