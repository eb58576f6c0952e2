// SPDX-License-Identifier: GPL-2.0-or-later
#include "gridstylesets.h"

#include <QBrush>
#include <QFont>

// Stores looks under their lower-case names and turns them into values for item roles. A caller
// looks a style up with find() and may pass the result straight to roleValue(), which takes
// nullptr too. Adding a name again, in whatever letter case, replaces its look.
void GridStyleSets::add(const QString &name, const GridStyleSet &style)
{
    m_styles.insert(name.toLower(), style);
}

const GridStyleSet *GridStyleSets::find(const QString &name) const
{
    const auto it = m_styles.constFind(name.toLower());
    // The pointer leads into the hash itself, so it should not be kept across a later add().
    return it == m_styles.cend() ? nullptr : &it.value();
}

QVariant GridStyleSets::roleValue(const GridStyleSet *style, int role)
{
    if (!style)
        return QVariant();
    switch (role) {
    case Qt::FontRole: {
        if (!style->bold && !style->italic)
            return QVariant();
        QFont font;
        font.setBold(style->bold);
        font.setItalic(style->italic);
        return font;
    }
    case Qt::ForegroundRole:
        return style->foreground.isValid() ? QVariant(QBrush(style->foreground)) : QVariant();
    case Qt::BackgroundRole:
        return style->background.isValid() ? QVariant(QBrush(style->background)) : QVariant();
    default:
        return QVariant();
    }
}
