// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtffonttable.h"

#include "platform/richtext/rtftextdecoder.h"

#include <utility>

using RtfKeywords::Keyword;

RtfFontTable::RtfFontTable(std::function<void()> added)
    : m_added(std::move(added))
{ }

bool RtfFontTable::apply(Keyword keyword, int parameter)
{
    switch (keyword) {
    case Keyword::Font:
        // An entry that lacks its ";" is stored here. This must run before m_number changes, or
        // the old name would be filed under the new number.
        commit();
        m_number = parameter;
        m_entry = {};
        m_committed = false;
        return true;
    case Keyword::FontCharset:
        m_entry.codepage = RtfTextDecoder::codepageOfCharset(parameter);
        return true;
    case Keyword::FontCodepage:
        if (parameter > 0)
            m_entry.codepage = parameter;
        return true;
    default:
        return false;
    }
}

void RtfFontTable::appendText(const QString &text)
{
    for (QChar c : text) {
        // After ";" further characters are dropped until the next \f, because m_committed is then
        // true.
        if (c == u';')
            commit();
        else if (!m_committed && m_entry.name.size() < MaxNameLength && c.unicode() >= 0x20)
            m_entry.name.append(c);
    }
}

void RtfFontTable::commit()
{
    if (m_committed || m_number < 0)
        return;
    m_committed = true;
    // A full table still takes a number it already holds, since that replaces an entry instead of
    // adding one.
    if (m_fonts.size() >= MaxFonts && !m_fonts.contains(m_number))
        return;
    m_entry.name = m_entry.name.trimmed();
    m_fonts.insert(m_number, m_entry);
    m_added();
}

const RtfFontTable::Font *RtfFontTable::font(int number) const
{
    auto found = m_fonts.constFind(number < 0 ? m_defaultFont : number);
    if (found == m_fonts.cend())
        found = m_fonts.constFind(m_defaultFont);
    // For an unknown number 7 with default 0 this is entry 0. The pointer refers into m_fonts, so
    // a later insert can invalidate it.
    return found == m_fonts.cend() ? nullptr : &*found;
}
