// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/richtext/rtfkeywords.h"

#include <QByteArrayView>
#include <QColor>
#include <QList>

// The colour table of an RTF document as it is read: \red, \green and \blue
// give an entry, ";" ends it; an entry without a component is "automatic".
class RtfColorTable
{
public:
    static constexpr int MaxColors = 4096;

    // \colortbl: the table starts again.
    void clear();
    // Applies a component word; false when the word is none.
    bool apply(RtfKeywords::Keyword keyword, int parameter);
    // The table's text: each ";" ends an entry.
    void appendText(QByteArrayView bytes);
    // The table's group ended: an entry given components but no ";" is kept.
    void endGroup();

    // The colour of an index; invalid for 0 (automatic) and unknown indexes.
    QColor color(int index) const;

private:
    void commit();

    QList<QColor> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_hasValue = false;
};
