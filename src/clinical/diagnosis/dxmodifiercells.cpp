// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxmodifiercells.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

#include <utility>

using namespace Qt::StringLiterals;

// Paints a grid column as drop-down boxes and makes a real box when a cell is edited. A click
// comes in through eventFilter and a keyboard move through cursorMoved; both lead to open(), which
// has the grid create the editor. Picks and the Delete key go through commitData to setModelData,
// which writes a changed text to the model. The grid needs its model before this is constructed,
// as the cursor is followed through the selection model of that moment.
DxModifierCells::DxModifierCells(QTableView *grid, int column, QStringList choices)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
    , m_column(column)
    , m_choices(std::move(choices))
{
    grid->setItemDelegateForColumn(column, this);
    grid->viewport()->installEventFilter(this);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) { cursorMoved(current); });
}

DxModifierCells::~DxModifierCells() = default;

// Refuses a cell of another column, a disabled grid and a cell without the editable flag before
// anything moves, so a refused call leaves the cursor where it was.
QComboBox *DxModifierCells::open(const QModelIndex &index)
{
    if (!m_grid || !index.isValid() || index.column() != m_column || !m_grid->isEnabled()
        || !(index.flags() & Qt::ItemIsEditable))
        return nullptr;
    // With the focus in the grid this already runs cursorMoved, which calls open() again; that
    // inner call finds the index current and goes no deeper. The box is therefore asked of the
    // grid at the end, whichever call made it.
    if (m_grid->currentIndex() != index)
        m_grid->setCurrentIndex(index);
    m_grid->edit(index);
    return qobject_cast<QComboBox *>(m_grid->indexWidget(index));
}

void DxModifierCells::cursorMoved(const QModelIndex &current)
{
    // Reached from the keyboard: the box takes the focus, as a box in the
    // cell would.
    if (current.column() == m_column && m_grid->hasFocus() && !m_grid->indexWidget(current))
        open(current);
}

// Sees two kinds of object: the viewport, watched since the constructor, and the open editors, on
// which the view installs its delegate as a filter.
bool DxModifierCells::eventFilter(QObject *watched, QEvent *event)
{
    if (m_grid && watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_grid->indexAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && index.column() == m_column) {
            // A click on the box opens its list.
            if (QComboBox *box = open(index)) {
                box->showPopup();
                return true;
            }
        }
    }
    // Delete in a box empties its cell.
    auto *box = qobject_cast<QComboBox *>(watched);
    if (box && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Without an empty choice findText gives -1, which also leaves the box without text, so
        // the cell is emptied either way. The commit is emitted by hand because setCurrentIndex
        // does not raise activated().
        box->setCurrentIndex(box->findText(QString()));
        Q_EMIT commitData(box);
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void DxModifierCells::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The cell's panel shows at the box's rounded corners.
    const QString text = cell.text;
    // The text was copied first and is removed here, or the panel would draw it underneath the
    // box's own label.
    cell.text.clear();
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    // The box as it shows without the focus, over the whole cell.
    QStyleOptionComboBox box;
    box.direction = option.direction;
    box.rect = option.rect;
    box.palette = option.palette;
    box.fontMetrics = option.fontMetrics;
    // Selection, focus and hover are masked out, so the box looks the same in a selected row as in
    // any other.
    box.state = option.state & (QStyle::State_Enabled | QStyle::State_Active);
    box.editable = false;
    box.frame = true;
    box.subControls = QStyle::SC_All;
    box.currentText = text;
    painter->save();
    painter->setFont(option.font);
    style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, widget);
    style->drawControl(QStyle::CE_ComboBoxLabel, &box, painter, widget);
    painter->restore();
}

QWidget *DxModifierCells::createEditor(
    QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *box = new QComboBox(parent);
    // The object name counts from 0 and the accessible name from 1: the first row gives
    // cModifier_0 and "Modifier 1".
    box->setObjectName(u"cModifier_"_s + QString::number(index.row()));
    box->setAccessibleName(u"Modifier "_s + QString::number(index.row() + 1));
    box->addItems(m_choices);
    // A modifier picked is the cell's at once, the box staying open for
    // the next key.
    auto *self = const_cast<DxModifierCells *>(this);
    // activated() comes from the user's choice alone, so filling the box in setEditorData commits
    // nothing.
    connect(box, &QComboBox::activated, self, [self, box] { Q_EMIT self->commitData(box); });
    return box;
}

void DxModifierCells::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    const QString modifier = index.data(Qt::EditRole).toString();
    // Without this the box would show no text for such a modifier, and setModelData would take
    // that for a change and erase the cell.
    if (!modifier.isEmpty() && box->findText(modifier) < 0)
        box->addItem(modifier); // a modifier of an older list stays
    box->setCurrentIndex(box->findText(modifier));
}

void DxModifierCells::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString modifier = static_cast<QComboBox *>(editor)->currentText();
    // Opening and leaving the box without a change is no edit.
    if (modifier != index.data(Qt::EditRole).toString())
        model->setData(index, modifier, Qt::EditRole);
}

void DxModifierCells::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
