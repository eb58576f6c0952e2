// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

class QComboBox;
class QTableView;

// The modifier column of a diagnosis set's grid: each cell painted as the
// drop-down box it stands for, the box itself (cModifier_<row>, named
// "Modifier <n>") made only when the cell is edited: clicked, which opens
// its list at once as a box's click does, or reached by Tab or the arrow
// keys while the grid has the focus. A modifier picked is handed to the
// cell at once, as the box's choice; a modifier that is not among the
// choices (one of an older list) is offered beside them in the cell that
// holds it.
class DxModifierCells : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Serves `column` of `grid`, offering `choices`.
    DxModifierCells(QTableView *grid, int column, QStringList choices);
    ~DxModifierCells() override;

    // Makes the box of the cell and gives it the focus; the box, or none
    // when the cell cannot be edited.
    QComboBox *open(const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cursorMoved(const QModelIndex &current);

    QPointer<QTableView> m_grid;
    int m_column;
    QStringList m_choices;
};
