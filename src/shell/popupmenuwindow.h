// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

// A window that is never shown and holds pop-up menus other windows show at
// the mouse. The window that shows a menu is its origin: the items' commands
// act on that window, whichever window is active by the time they run.
class PopupMenuWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PopupMenuWindow(QWidget *parent = nullptr);
    ~PopupMenuWindow() override;

    // The menu of that name, or nullptr.
    QMenu *menu(const QString &name) const;
    // Shows the menu at the screen position for the origin and runs the
    // chosen item's command on it; returns the item chosen, or nullptr.
    QAction *popup(const QString &menuName, QWidget *origin, const QPoint &globalPosition);
    // The window that showed the last menu; nullptr once it is gone.
    QWidget *origin() const { return m_origin; }

    // The origin itself or the first window around it of the class.
    template<typename Window> Window *originOf() const
    {
        for (QWidget *each = m_origin; each; each = each->parentWidget()) {
            if (auto *found = qobject_cast<Window *>(each))
                return found;
        }
        return nullptr;
    }

protected:
    using Command = std::function<void(int index)>;

    QMenu *addMenu(const QString &name, const QString &caption);
    // An item array: element i is named "<arrayName>_<i>"; "-" is a
    // separator. Each item runs the command with its index.
    void addItems(QMenu *menu, const QString &arrayName, const QStringList &captions,
        const Command &command = {});
    // A single item; a missing command leaves it without an action.
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption,
        const std::function<void()> &command = {});

private:
    QList<QMenu *> m_menus; // children
    QPointer<QWidget> m_origin;
};
