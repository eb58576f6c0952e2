// SPDX-License-Identifier: GPL-2.0-or-later
#include "popupmenuwindow.h"

#include <QAction>
#include <QMenu>

// Holds menus by name and shows one on request. Derived classes build them with addMenu, addItems
// and addItem, which bind commands to the items; popup then finds a menu, notes the origin and
// runs the menu.
PopupMenuWindow::PopupMenuWindow(QWidget *parent)
    : QWidget(parent)
{
    setVisible(false);
}

PopupMenuWindow::~PopupMenuWindow() = default;

QMenu *PopupMenuWindow::menu(const QString &name) const
{
    for (QMenu *each : m_menus) {
        if (each->objectName() == name)
            return each;
    }
    return nullptr;
}

QAction *PopupMenuWindow::popup(
    const QString &menuName, QWidget *origin, const QPoint &globalPosition)
{
    QMenu *shown = menu(menuName);
    if (!shown)
        return nullptr;
    // Set before exec, which returns only after the menu has closed, so that a command triggered
    // meanwhile already finds the new origin. An unknown menu name leaves the old origin in place.
    m_origin = origin;
    return shown->exec(globalPosition);
}

QMenu *PopupMenuWindow::addMenu(const QString &name, const QString &caption)
{
    auto *added = new QMenu(caption, this);
    added->setObjectName(name);
    m_menus.append(added);
    return added;
}

void PopupMenuWindow::addItems(
    QMenu *menu, const QString &arrayName, const QStringList &captions, const Command &command)
{
    // Separators use up an index too: with the captions A, -, B, the command of B receives 2.
    for (int index = 0; index < captions.size(); ++index) {
        const QString &caption = captions.at(index);
        QAction *action
            = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(arrayName + QLatin1Char('_') + QString::number(index));
        // The command is captured by value, since the parameter is only a reference and may be
        // gone when the item is chosen.
        if (command && !action->isSeparator())
            connect(action, &QAction::triggered, this, [command, index] { command(index); });
    }
}

QAction *PopupMenuWindow::addItem(
    QMenu *menu, const QString &name, const QString &caption, const std::function<void()> &command)
{
    QAction *action
        = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    if (command)
        connect(action, &QAction::triggered, this, command);
    return action;
}
