// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfcolortable.h"

#include <algorithm>

using RtfKeywords::Keyword;

// Collects colours while a table is read: component words fill a pending entry, a ";" or the end
// of the group commits it, and color() finds it by its position.
void RtfColorTable::clear()
{
    m_colors.clear();
    m_red = m_green = m_blue = 0;
    m_hasValue = false;
}

bool RtfColorTable::apply(Keyword keyword, int parameter)
{
    const int component = std::clamp(parameter, 0, 255);
    switch (keyword) {
    case Keyword::Red:
        m_red = component;
        break;
    case Keyword::Green:
        m_green = component;
        break;
    case Keyword::Blue:
        m_blue = component;
        break;
    default:
        return false;
    }
    m_hasValue = true;
    return true;
}

void RtfColorTable::appendText(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (c == ';')
            commit();
    }
}

void RtfColorTable::endGroup()
{
    if (m_hasValue)
        commit();
}

QColor RtfColorTable::color(int index) const
{
    // Index 0 stays automatic even when the table gives its first entry components.
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

void RtfColorTable::commit()
{
    // Entries past the limit are dropped, but the pending components are still reset, so none leak
    // into a later entry.
    if (m_colors.size() < MaxColors)
        m_colors.append(m_hasValue ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_hasValue = false;
}
