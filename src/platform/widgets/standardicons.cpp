// SPDX-License-Identifier: GPL-2.0-or-later
#include "standardicons.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

namespace {

// The icons made so far for the application's style; a child of the
// application, so that no picture outlives it.
class IconCache : public QObject
{
public:
    explicit IconCache(QObject *application)
        : QObject(application)
    { }

    QIcon icon(QStyle::StandardPixmap which)
    {
        QStyle *style = QApplication::style();
        if (style != m_style) {
            m_icons.clear();
            m_style = style;
        }
        auto made = m_icons.constFind(which);
        if (made == m_icons.cend())
            made = m_icons.insert(which, style->standardIcon(which));
        return *made;
    }

private:
    QPointer<QStyle> m_style;
    QHash<int, QIcon> m_icons;
};

IconCache &cache()
{
    static QPointer<IconCache> icons;
    if (!icons)
        icons = new IconCache(QCoreApplication::instance());
    return *icons;
}

} // namespace

namespace StandardIcons {

QIcon icon(QStyle::StandardPixmap which)
{
    return cache().icon(which);
}

QPixmap pixmap(QStyle::StandardPixmap which, int extent)
{
    return icon(which).pixmap(extent, extent);
}

} // namespace StandardIcons
