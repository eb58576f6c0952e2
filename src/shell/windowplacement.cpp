// SPDX-License-Identifier: GPL-2.0-or-later
#include "windowplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace WindowPlacement {

namespace {

// Decides whether a window can stay where it is and, if not, finds it a place. The one-argument
// keptOnScreen gathers the available screen areas, primary first, and hands them to the other
// overload. That one returns the area untouched when titleBarOn accepts it on some screen, and
// otherwise uses overlap to choose the screen to move it to. Areas exclude the title bar, so each
// step allows for TitleBarHeight above them.
bool titleBarOn(const QRect &area, const QRect &screen)
{
    const QRect title(area.left(), area.top() - TitleBarHeight, area.width(), TitleBarHeight);
    const QRect shown = title.intersected(screen);
    // A window narrower than VisibleTitleWidth must show its full width: one 80 wide needs all 80,
    // not 120.
    return title.top() >= screen.top() && title.top() < screen.bottom()
        && shown.width() >= qMin(VisibleTitleWidth, area.width());
}

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

} // namespace

QRect keptOnScreen(const QRect &area, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return area;
    for (const QRect &screen : screens) {
        if (titleBarOn(area, screen))
            return area;
    }
    QRect target = screens.constFirst();
    for (const QRect &screen : screens) {
        // Only a strictly larger overlap wins, so a tie or no overlap at all keeps the earlier
        // screen.
        if (overlap(area, screen) > overlap(area, target))
            target = screen;
    }
    const QSize room(target.width(), target.height() - TitleBarHeight);
    QRect placed(QPoint(), area.size().boundedTo(room).expandedTo(QSize(1, 1)));
    placed.moveCenter(target.center());
    // Centring ignores the title bar. On a 1920 by 1080 screen at 0,0 a larger window shrinks to
    // 1920 by 1048 and centres at top 16, so it is moved down to 32.
    if (placed.top() - TitleBarHeight < target.top())
        placed.moveTop(target.top() + TitleBarHeight);
    return placed;
}

QRect keptOnScreen(const QRect &area)
{
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    return keptOnScreen(area, screens);
}

} // namespace WindowPlacement
