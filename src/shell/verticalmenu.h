// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QIcon;
class QVBoxLayout;

// A menu of the left panel: numbered menus (from 1), each a heading button
// with its items below it; only the current menu shows its items. Clicking a
// heading makes its menu the current one and reports the heading; clicking
// an item reports its menu and item numbers (from 1). Headings and items are
// buttons in the tab order, so the menu works without a mouse.
class VerticalMenu : public QWidget
{
    Q_OBJECT

public:
    explicit VerticalMenu(QWidget *parent = nullptr);
    ~VerticalMenu() override;

    // Wide enough for the caption of every heading and item, also of the
    // menus not shown.
    QSize sizeHint() const override;

    // Adds a menu at the end; returns its number.
    int addMenu(const QString &caption);
    // Adds an item at the end of the menu; returns its number. A caption may
    // break into lines at "\n"; its tool tip and name are one line.
    int addItem(int menu, const QString &caption, const QIcon &icon);

    int menuCount() const { return int(m_menus.size()); }
    int itemCount(int menu) const;
    // The current menu, 0 before any menu exists.
    int currentMenu() const { return m_current; }
    // Shows the menu's items and hides the others'; reports nothing. A
    // number outside the menus is ignored.
    void setCurrentMenu(int menu);

    QAbstractButton *headingButton(int menu) const;
    QAbstractButton *itemButton(int menu, int item) const;

Q_SIGNALS:
    void menuClick(int menu);
    void itemClick(int menu, int item);

private:
    struct Menu
    {
        QAbstractButton *heading = nullptr; // child
        QWidget *page = nullptr; // child, holds the item buttons
        QList<QAbstractButton *> items; // children of the page
    };

    bool valid(int menu) const { return menu >= 1 && menu <= m_menus.size(); }

    QVBoxLayout *m_layout = nullptr; // child
    QList<Menu> m_menus;
    int m_current = 0;
};
