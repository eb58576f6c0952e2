// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfkeywords.h"

#include <algorithm>
#include <vector>

namespace RtfKeywords {

// Looks the word up by binary search in a table sorted on first use. The match is exact and
// case-sensitive, as "mmathPr" with its capital P shows, and the word must come without its
// backslash and number. The result points into the static table, so callers may keep it and must
// not delete it. RtfReader's parser treats nullptr as a word to ignore, or as a group to skip when
// a \* came before it.
const Entry *find(QByteArrayView word)
{
    // Built once, by the first call; C++ makes that initialization thread-safe. The names are
    // views of string literals, so they stay valid without being copied. Several words may share
    // one keyword where the reader treats them alike: "ul", "uldb", "ulth" and "ulw" all give a
    // plain Underline. The third value matters for Character entries, where it is the UTF-16 unit
    // to insert. New words can go anywhere in the list because it is sorted afterwards, but a name
    // must appear once: with duplicates, which entry the search finds would depend on the sort.
    static const std::vector<Entry> table = [] {
        using K = Keyword;
        // clang-format off
        std::vector<Entry> entries = {
            { "ansi", K::Ansi }, { "mac", K::Mac }, { "pc", K::Pc }, { "pca", K::Pca },
            { "ansicpg", K::AnsiCodepage }, { "deff", K::DefaultFont }, { "uc", K::UnicodeSkip },
            { "u", K::Unicode }, { "upr", K::Upr }, { "ud", K::Ud }, { "info", K::SkipDestination },
            { "stylesheet", K::SkipDestination }, { "header", K::SkipDestination },
            { "headerl", K::SkipDestination }, { "headerr", K::SkipDestination },
            { "headerf", K::SkipDestination }, { "footer", K::SkipDestination },
            { "footerl", K::SkipDestination }, { "footerr", K::SkipDestination },
            { "footerf", K::SkipDestination }, { "footnote", K::SkipDestination },
            { "annotation", K::SkipDestination }, { "atnid", K::SkipDestination },
            { "atnauthor", K::SkipDestination }, { "listtable", K::SkipDestination },
            { "listoverridetable", K::SkipDestination }, { "revtbl", K::SkipDestination },
            { "rsidtbl", K::SkipDestination }, { "filetbl", K::SkipDestination },
            { "pn", K::SkipDestination }, { "nonshppict", K::SkipDestination },
            { "txe", K::SkipDestination }, { "xe", K::SkipDestination },
            { "tc", K::SkipDestination }, { "tcn", K::SkipDestination },
            { "objdata", K::SkipDestination }, { "objclass", K::SkipDestination },
            { "objname", K::SkipDestination }, { "datafield", K::SkipDestination },
            { "template", K::SkipDestination }, { "ftnsep", K::SkipDestination },
            { "ftnsepc", K::SkipDestination }, { "ftncn", K::SkipDestination },
            { "aftnsep", K::SkipDestination }, { "aftnsepc", K::SkipDestination },
            { "aftncn", K::SkipDestination }, { "bkmkstart", K::SkipDestination },
            { "bkmkend", K::SkipDestination }, { "shpinst", K::SkipDestination },
            { "do", K::SkipDestination }, { "title", K::SkipDestination },
            { "subject", K::SkipDestination }, { "author", K::SkipDestination },
            { "operator", K::SkipDestination }, { "keywords", K::SkipDestination },
            { "comment", K::SkipDestination }, { "doccomm", K::SkipDestination },
            { "company", K::SkipDestination }, { "manager", K::SkipDestination },
            { "category", K::SkipDestination }, { "falt", K::SkipDestination },
            { "panose", K::SkipDestination }, { "xmlnstbl", K::SkipDestination },
            { "themedata", K::SkipDestination }, { "colorschememapping", K::SkipDestination },
            { "latentstyles", K::SkipDestination }, { "datastore", K::SkipDestination },
            { "docvar", K::SkipDestination }, { "pgdsctbl", K::SkipDestination },
            { "generator", K::SkipDestination }, { "userprops", K::SkipDestination },
            { "nesttableprops", K::SkipDestination }, { "mmathPr", K::SkipDestination },
            { "listpicture", K::SkipDestination }, { "fonttbl", K::FontTable },
            { "colortbl", K::ColorTable }, { "pict", K::Picture }, { "field", K::Field },
            { "fldinst", K::FieldInstruction }, { "fldrslt", K::FieldResult },
            { "shppict", K::ReadableDestination }, { "listtext", K::ReadableDestination },
            { "pntext", K::ReadableDestination }, { "result", K::ReadableDestination },
            { "shprslt", K::ReadableDestination }, { "fcharset", K::FontCharset },
            { "cpg", K::FontCodepage }, { "red", K::Red }, { "green", K::Green },
            { "blue", K::Blue }, { "plain", K::Plain }, { "b", K::Bold }, { "i", K::Italic },
            { "ul", K::Underline }, { "uld", K::UnderlineDotted }, { "uldash", K::UnderlineDash },
            { "uldashd", K::UnderlineDashDot }, { "uldashdd", K::UnderlineDashDotDot },
            { "uldb", K::Underline }, { "ulth", K::Underline }, { "ulw", K::Underline },
            { "ulwave", K::UnderlineWave }, { "ulnone", K::UnderlineNone }, { "strike", K::Strike },
            { "striked", K::Strike }, { "f", K::Font }, { "fs", K::FontSize }, { "cf", K::Color },
            { "cb", K::Background }, { "highlight", K::Background }, { "chcbpat", K::Background },
            { "super", K::Super }, { "sub", K::Sub }, { "nosupersub", K::NoSuperSub },
            { "up", K::Up }, { "dn", K::Down }, { "caps", K::Caps }, { "scaps", K::SmallCaps },
            { "tab", K::Tab }, { "line", K::Line }, { "page", K::Page }, { "par", K::Par },
            { "sect", K::Section }, { "emdash", K::Character, 0x2014 },
            { "endash", K::Character, 0x2013 }, { "emspace", K::Character, 0x2003 },
            { "enspace", K::Character, 0x2002 }, { "qmspace", K::Character, 0x2005 },
            { "bullet", K::Character, 0x2022 }, { "lquote", K::Character, 0x2018 },
            { "rquote", K::Character, 0x2019 }, { "ldblquote", K::Character, 0x201C },
            { "rdblquote", K::Character, 0x201D }, { "zwj", K::Character, 0x200D },
            { "zwnj", K::Character, 0x200C }, { "ltrmark", K::Character, 0x200E },
            { "rtlmark", K::Character, 0x200F }, { "pard", K::Pard }, { "ql", K::AlignLeft },
            { "qr", K::AlignRight }, { "qc", K::AlignCenter }, { "qj", K::AlignJustify },
            { "qd", K::AlignJustify }, { "li", K::LeftIndent }, { "lin", K::LeftIndent },
            { "ri", K::RightIndent }, { "rin", K::RightIndent }, { "fi", K::FirstIndent },
            { "sb", K::SpaceBefore }, { "sa", K::SpaceAfter }, { "sl", K::LineSpacing },
            { "slmult", K::LineMultiple }, { "tx", K::TabStop }, { "tb", K::BarTab },
            { "tqr", K::TabRight }, { "tqc", K::TabCenter }, { "tqdec", K::TabDecimal },
            { "intbl", K::InTable }, { "itap", K::TableLevel }, { "pagebb", K::PageBreakBefore },
            { "trowd", K::RowDefaults }, { "cellx", K::CellRight }, { "cell", K::Cell },
            { "row", K::Row }, { "nestcell", K::NestCell }, { "clmgf", K::MergeFirst },
            { "clmrg", K::Merge }, { "clvmgf", K::VerticalMergeFirst },
            { "clvmrg", K::VerticalMerge }, { "clbrdrt", K::CellBorder },
            { "clbrdrl", K::CellBorder }, { "clbrdrb", K::CellBorder },
            { "clbrdrr", K::CellBorder }, { "trbrdrt", K::RowBorder }, { "trbrdrl", K::RowBorder },
            { "trbrdrb", K::RowBorder }, { "trbrdrr", K::RowBorder }, { "trbrdrh", K::RowBorder },
            { "trbrdrv", K::RowBorder }, { "brdrt", K::ParagraphBorder },
            { "brdrl", K::ParagraphBorder }, { "brdrb", K::ParagraphBorder },
            { "brdrr", K::ParagraphBorder }, { "box", K::ParagraphBorder },
            { "brdrnone", K::BorderNone }, { "brdrnil", K::BorderNone },
            { "brdrs", K::BorderStyle }, { "brdrth", K::BorderStyle }, { "brdrsh", K::BorderStyle },
            { "brdrdb", K::BorderStyle }, { "brdrdot", K::BorderStyle },
            { "brdrdash", K::BorderStyle }, { "brdrhair", K::BorderStyle },
            { "brdrinset", K::BorderStyle }, { "brdroutset", K::BorderStyle },
            { "brdrtriple", K::BorderStyle }, { "brdrw", K::BorderStyle },
            { "clcbpat", K::CellBackground }, { "trgaph", K::RowGap }, { "trql", K::RowAlignLeft },
            { "trqc", K::RowAlignCenter }, { "trqr", K::RowAlignRight }, { "pngblip", K::PngBlip },
            { "jpegblip", K::JpegBlip }, { "emfblip", K::OtherBlip }, { "wmetafile", K::OtherBlip },
            { "dibitmap", K::OtherBlip }, { "wbitmap", K::OtherBlip }, { "macpict", K::OtherBlip },
            { "pmmetafile", K::OtherBlip },
            { "picwgoal", K::PictureGoalWidth },
            { "pichgoal", K::PictureGoalHeight }, { "picscalex", K::PictureScaleX },
            { "picscaley", K::PictureScaleY },
        };
        // clang-format on
        std::sort(entries.begin(), entries.end(),
            [](const Entry &a, const Entry &b) { return a.name < b.name; });
        // The vector is const from here on, so it never reallocates and the entry pointers handed
        // out by find() stay valid.
        return entries;
    }();
    // A view of the caller's bytes, neither copied nor needing a terminating zero. An empty word
    // gives an empty view, which equals no name in the table and so ends in nullptr.
    const std::string_view name(word.data(), std::size_t(word.size()));
    // Finds the first entry that is not less than the word. The comparison must order names just
    // as the sort above does, or the search would miss entries that exist. For "ulx", which is not
    // in the table, it passes "ulwave" and stops at "up".
    const auto found = std::lower_bound(table.cbegin(), table.cend(), name,
        [](const Entry &entry, std::string_view key) { return entry.name < key; });
    // The search gives a position even when the word is unknown, so the name is compared as well:
    // "up" is not "ulx", hence nullptr. The end test has to come first, because a word sorting
    // after the last name, such as "zz" after "zwnj", yields an iterator that must not be
    // dereferenced.
    return found != table.cend() && found->name == name ? &*found : nullptr;
}

// Asked for a word that follows \*. When this returns false, the parser marks the group as
// skipped, so a destination whose content should reach the document even when starred has to be
// named here. For instance, {\*\shppict ...} is entered and the picture inside it is read, while
// {\*\generator ...} is dropped with its text.
bool readableAfterStar(Keyword keyword)
{
    return keyword == Keyword::FieldInstruction || keyword == Keyword::ReadableDestination
        || keyword == Keyword::Ud;
}

} // namespace RtfKeywords
