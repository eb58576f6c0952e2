// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/richtext/rtfkeywords.h"

#include <QHash>
#include <QString>

#include <functional>

// The font table of an RTF document as it is read: \f starts an entry, its
// text names the font, ";" (or the end of the entry's group) ends it. The
// code page of an entry comes from \fcharset or \cpg.
class RtfFontTable
{
public:
    static constexpr int MaxFonts = 4096;
    static constexpr int MaxNameLength = 256;

    struct Font
    {
        QString name;
        int codepage = 0; // 0: the document's
    };

    // `added` is called when an entry joins the table: formats made from it
    // are stale.
    explicit RtfFontTable(std::function<void()> added);

    // \fonttbl: the text before the first \f names no entry.
    void start() { m_committed = true; }
    // Applies an entry's word; false when the word is none.
    bool apply(RtfKeywords::Keyword keyword, int parameter);
    // The table's text: each ";" ends the entry being read.
    void appendText(const QString &text);
    // Ends the entry being read, if any.
    void commit();
    // \deff: the font of text that names none, and of unknown numbers.
    void setDefaultFont(int number) { m_defaultFont = number; }

    // The font numbered `number` (-1: the default font); null when the
    // table has neither.
    const Font *font(int number) const;

private:
    std::function<void()> m_added;
    QHash<int, Font> m_fonts;
    int m_defaultFont = 0;
    int m_number = -1;
    Font m_entry;
    bool m_committed = true;
};
