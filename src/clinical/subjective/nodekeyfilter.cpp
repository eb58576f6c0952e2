// SPDX-License-Identifier: GPL-2.0-or-later
#include "nodekeyfilter.h"

#include <QKeyEvent>
#include <QTreeWidget>

// Watches the key presses of a tree and passes its current node to a callback on Space, Return or
// Enter. A handled key is consumed and does not reach the tree; other events, and these keys
// without a current node, go on as usual.
NodeKeyFilter::NodeKeyFilter(QTreeWidget *tree, std::function<void(QTreeWidgetItem *)> click)
    : QObject(tree)
    , m_tree(tree)
    , m_click(std::move(click))
{
    tree->installEventFilter(this);
}

bool NodeKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            && m_tree->currentItem()) {
            m_click(m_tree->currentItem());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
