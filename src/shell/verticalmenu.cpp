// SPDX-License-Identifier: GPL-2.0-or-later
#include "verticalmenu.h"

#include "platform/widgets/pressbuttonaccessible.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Stacks headings and item pages in one vertical layout as heading, page, heading, page and so on,
// with a stretch last that takes the spare height. Menu and item numbers start at 1 and are the
// list index plus one; the click handlers capture them when a button is made, which holds because
// menus and items are only ever appended. A heading click runs through setCurrentMenu, which alone
// changes m_current and brings each heading and page in line with it, and then menuClick is
// emitted. Item clicks only emit itemClick and leave the current menu as it is.
VerticalMenu::VerticalMenu(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
}

VerticalMenu::~VerticalMenu() = default;

// A layout leaves hidden widgets out of its size hint, so the buttons are measured directly. The
// width therefore stays the same whichever menu is open, while the height follows the pages now
// shown.
QSize VerticalMenu::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    for (const Menu &menu : m_menus) {
        size.setWidth(qMax(size.width(), menu.heading->sizeHint().width()));
        const QMargins margins = menu.page->layout()->contentsMargins();
        for (const QAbstractButton *item : menu.items)
            size.setWidth(
                qMax(size.width(), item->sizeHint().width() + margins.left() + margins.right()));
    }
    return size;
}

int VerticalMenu::addMenu(const QString &caption)
{
    const int number = int(m_menus.size()) + 1;
    Menu menu;
    auto *heading = new QPushButton(caption, this);
    heading->setObjectName(u"%1_menu_%2"_s.arg(objectName()).arg(number));
    heading->setCheckable(true);
    heading->setAutoExclusive(false);
    // Down while its menu is the current one: a toggle button, not a check box.
    PressButtonAccessible::installToggle(heading);
    // The click has already toggled the heading, so clicking the current one has just released it.
    // setCurrentMenu presses it again, and menuClick is emitted for that click too.
    connect(heading, &QPushButton::clicked, this, [this, number] {
        setCurrentMenu(number);
        Q_EMIT menuClick(number);
    });
    menu.heading = heading;

    menu.page = new QWidget(this);
    auto *items = new QVBoxLayout(menu.page);
    items->setContentsMargins(0, 2, 0, 2);
    items->setSpacing(2);
    menu.page->setVisible(false);

    // Before the stretch that keeps the menus at the top.
    const int at = m_layout->count() - 1;
    m_layout->insertWidget(at, heading);
    m_layout->insertWidget(at + 1, menu.page);
    m_menus.append(menu);
    // The first menu opens by itself without emitting menuClick; later ones stay closed until
    // chosen.
    if (m_current == 0)
        setCurrentMenu(number);
    return number;
}

int VerticalMenu::addItem(int menu, const QString &caption, const QIcon &icon)
{
    // The menu must already exist: pass a number that addMenu returned.
    Q_ASSERT(valid(menu));
    Menu &target = m_menus[menu - 1];
    const int number = int(target.items.size()) + 1;
    auto *button = new QToolButton(target.page);
    button->setObjectName(u"%1_item_%2_%3"_s.arg(objectName()).arg(menu).arg(number));
    button->setText(caption);
    // A caption shown on two lines is read and shown as one.
    const QString name = caption.simplified();
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // A tool button takes the focus by Tab only unless told otherwise; this lets a click give it
    // as well.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QToolButton::clicked, this,
        [this, menu, number] { Q_EMIT itemClick(menu, number); });
    target.page->layout()->addWidget(button);
    target.items.append(button);
    return number;
}

int VerticalMenu::itemCount(int menu) const
{
    return valid(menu) ? int(m_menus.at(menu - 1).items.size()) : 0;
}

void VerticalMenu::setCurrentMenu(int menu)
{
    if (!valid(menu))
        return;
    m_current = menu;
    // Every menu is set, not just the old and the new one, so exactly one heading is down and one
    // page open afterwards.
    for (int number = 1; number <= m_menus.size(); ++number) {
        const Menu &each = m_menus.at(number - 1);
        each.heading->setChecked(number == menu);
        each.page->setVisible(number == menu);
    }
}

QAbstractButton *VerticalMenu::headingButton(int menu) const
{
    return valid(menu) ? m_menus.at(menu - 1).heading : nullptr;
}

QAbstractButton *VerticalMenu::itemButton(int menu, int item) const
{
    if (!valid(menu))
        return nullptr;
    const QList<QAbstractButton *> &items = m_menus.at(menu - 1).items;
    return item >= 1 && item <= items.size() ? items.at(item - 1) : nullptr;
}
