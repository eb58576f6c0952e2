// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArrayView>

#include <string_view>

// The RTF control words the reader acts on. Words not listed are ignored, as
// RTF asks of a reader that does not know them.
namespace RtfKeywords {

// clang-format off
enum class Keyword {
    Ansi, Mac, Pc, Pca, AnsiCodepage, DefaultFont, UnicodeSkip, Unicode, Upr, Ud, SkipDestination,
    FontTable, ColorTable, Picture, Field, FieldInstruction, FieldResult, ReadableDestination,
    FontCharset, FontCodepage, Red, Green, Blue, Plain, Bold, Italic, Underline, UnderlineDotted,
    UnderlineDash, UnderlineDashDot, UnderlineDashDotDot, UnderlineWave, UnderlineNone, Strike,
    Font, FontSize, Color, Background, Super, Sub, NoSuperSub, Up, Down, Caps, SmallCaps, Tab, Line,
    Page, Par, Section, Character, Pard, AlignLeft, AlignRight, AlignCenter, AlignJustify,
    LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, LineMultiple,
    TabStop, BarTab, TabRight, TabCenter, TabDecimal, InTable, TableLevel, PageBreakBefore,
    RowDefaults, CellRight, Cell, Row, NestCell, MergeFirst, Merge, VerticalMergeFirst,
    VerticalMerge, CellBorder, RowBorder, ParagraphBorder, BorderNone, BorderStyle, CellBackground,
    RowGap, RowAlignLeft, RowAlignCenter, RowAlignRight, PngBlip, JpegBlip, OtherBlip,
    PictureGoalWidth, PictureGoalHeight, PictureScaleX, PictureScaleY,
};
// clang-format on

struct Entry
{
    std::string_view name;
    Keyword keyword;
    char16_t character = 0; // the character of Keyword::Character
};

// The entry of a control word, or nullptr when the reader does not know it.
const Entry *find(QByteArrayView word);

// Destinations that a \* before them does not turn into a skipped group.
bool readableAfterStar(Keyword keyword);

} // namespace RtfKeywords
