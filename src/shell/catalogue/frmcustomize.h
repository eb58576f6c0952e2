// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/catalogue/customizehandlers.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTreeWidgetItem;
namespace Ui {
class frmCustomize;
}

// The customisation browser: every customisable catalogue in a tree with a
// branch for the workstation program and one for the handheld companion. A
// click on an item runs its editor (and the copy into the local verbiage
// database that follows); hovering over a node shows its help text.
class frmCustomize : public QWidget
{
    Q_OBJECT

public:
    explicit frmCustomize(QWidget *parent = nullptr);
    ~frmCustomize() override;

    // What the items run; tests put in their own services.
    CustomizeHandlers &handlers() { return m_handlers; }

    // The node at a position of the tree's node collection (1 to 65), or nullptr.
    QTreeWidgetItem *node(int index) const;
    // The node with this caption (the first one), or nullptr.
    QTreeWidgetItem *nodeByCaption(const QString &caption) const;

    void SubjectiveItemHandler(const QString &Key) { m_handlers.SubjectiveItemHandler(Key); }
    void SpinalItemHandler(const QString &Key) { m_handlers.SpinalItemHandler(Key); }
    void PlanItemHandler(const QString &Key) { m_handlers.PlanItemHandler(Key); }

    // A click in the tree: the selected node's item runs.
    void tvCustomize_Click();
    // The mouse moved over the node (nullptr: over no node).
    void tvCustomize_MouseMove(QTreeWidgetItem *item);
    void cmdExpandTrv_Click();
    void cmdExpandSpinolog_Click();
    void cmdExpandPellorn_Click();

private:
    void Form_Load();
    void addNode(const QString &key, const QString &caption, const QString &parentKey);
    // Expands or collapses a branch node and its descendants (first to last).
    void setBranchExpanded(int branch, int first, int last, bool expanded);
    void alignButtonCaptions();
    // A branch of the tree with its expand button.
    struct Branch
    {
        QPushButton *button;
        QString name; // "Spinolog", "Pellorn"
        int node;
        int first; // its descendants
        int last;
    };
    Branch spinologBranch() const;
    Branch pellornBranch() const;
    // The branch button's click: expands or collapses the branch.
    void toggleBranch(const Branch &branch, const Branch &other);

    std::unique_ptr<Ui::frmCustomize> ui;
    CustomizeHandlers m_handlers;
    QList<QTreeWidgetItem *> m_nodes; // in the order they were added (owned by the tree)
    QString m_hoverCaption;
};
