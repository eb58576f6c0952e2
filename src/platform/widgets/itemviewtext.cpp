// SPDX-License-Identifier: GPL-2.0-or-later
#include "itemviewtext.h"

#include "platform/widgets/windowbuttonstyle.h"

#include <QStyle>
#include <QStyleOptionViewItem>

namespace ItemViewText {

bool isOneLine(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == u'\t')
            return false;
    }
    return true;
}

// A null style gives false: the cast lets null through, and the check after the unwrapping catches
// it.
bool paintsCommonItems(const QStyle *style)
{
    if (const auto *own = qobject_cast<const WindowButtonStyle *>(style))
        style = own->baseStyle();
    if (!style)
        return false;
    // The exact class name is compared, where a cast or inherits() would also accept a subclass,
    // which may paint its cells differently.
    const QByteArray className = style->metaObject()->className();
    return className == "QFusionStyle" || className == "QWindowsStyle";
}

QColor textColour(const QStyleOptionViewItem &cell)
{
    QPalette::ColorGroup group
        = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    // Only an enabled cell can turn inactive; a disabled one stays Disabled whatever its window.
    // Enabled and selected without State_Active, for example, gives HighlightedText of the
    // Inactive group.
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    return cell.palette.color(
        group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
}

} // namespace ItemViewText
