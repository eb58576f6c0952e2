// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class FlexGrid;
class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;

using OutlineGrid = FlexGrid;

// Findings picked from a two-level catalogue (sections and their items) into
// an outline grid, kept as one short text: for each section of the grid its
// id, "|", each of its items' ids followed by ",", and "~" ("3|12,15,~7|2,~").
//
// The class drives its window's tree of available findings, its grid of the
// selected ones and the Add and Remove buttons; the window forwards their
// events to the members named after them and listens to Change.
class clsFindings : public QObject
{
    Q_OBJECT

public:
    explicit clsFindings(QObject *parent = nullptr);
    ~clsFindings() override;

    // The catalogue category: 0 history of occurrence, 1 daily living.
    int Category = 0;
    QPointer<QTreeWidget> TreeViewCtrl;
    QPointer<OutlineGrid> FlexGrid;
    QPointer<QAbstractButton> AddButton;
    QPointer<QAbstractButton> RemoveButton;

    // Takes the window's controls and forwards their events to the members
    // below; a double click on an item node adds it only when asked to. The
    // window's own Change handler marks it edited.
    void setControls(QTreeWidget *tree, OutlineGrid *grid, QAbstractButton *add,
        QAbstractButton *remove, bool addOnDoubleClick);

    // Reads the category's catalogue and fills the tree.
    void LoadFindings();

    void TreeView_NodeClick(QTreeWidgetItem *node);
    // Adds an item node; a section or the root adds nothing.
    void TreeView_DblClick(QTreeWidgetItem *node);
    void FlexGrid_Click();
    // Removes the current row unless the pointer is over column 0.
    void FlexGrid_DblClick(int columnUnderPointer);
    // Adds the tree's selected node: a section with all its items, or an item.
    void AddButton_Click();
    // Removes the grid's current row: a section with its items, or an item
    // (and its section when it was the section's only item).
    void RemoveButton_Click();

    QString Data() const;
    // Rebuilds the grid from a findings text; ids the catalogue lacks are
    // skipped. Raises no Change.
    void setData(const QString &text);

    // The sections of a findings text, each with its item ids, in order.
    struct Selection
    {
        QString sectionId;
        QStringList itemIds;
    };
    static QList<Selection> readSelection(const QString &text);

    // The node of a tree key ("ROOT", "SEC 3", "ITEM 3 12"), or none.
    QTreeWidgetItem *node(const QString &key) const;
    static QString keyOf(const QTreeWidgetItem *node);

Q_SIGNALS:
    void Change();

private:
    struct CatalogueRow
    {
        QString sectionId;
        QString section;
        QString itemId;
        QString item;
    };

    void InitGrid();
    void AddFinding(QTreeWidgetItem *node);
    void AddItemRow(const QString &itemKey, const QString &itemText, const QString &sectionKey,
        const QString &sectionText);
    int AddSectionRow(const QString &sectionKey, const QString &sectionText, bool force);
    void RemoveRow(int row);
    int blockEnd(int row) const;
    int findRow(const QString &key, int from, int to) const;
    bool hasDataRows() const;
    void setAddEnabled(bool enabled);
    void setRemoveEnabled(bool enabled);

    QList<CatalogueRow> m_catalogue;
};
