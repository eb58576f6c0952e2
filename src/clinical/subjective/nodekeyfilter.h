// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Lets Space and Return on a tree act as a click on its current node. It
// belongs to the tree.
class NodeKeyFilter : public QObject
{
    Q_OBJECT

public:
    NodeKeyFilter(QTreeWidget *tree, std::function<void(QTreeWidgetItem *)> click);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidget *m_tree; // the parent
    std::function<void(QTreeWidgetItem *)> m_click;
};
