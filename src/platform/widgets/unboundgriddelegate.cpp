// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundgriddelegate.h"

#include "platform/widgets/keptlinepixels.h"

#include "platform/widgets/itemviewtext.h"
#include "platform/widgets/multicolumncombo.h"
#include "platform/widgets/unboundgridmodel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStaticText>

#include <cmath>

using namespace Qt::StringLiterals;

// Paints and edits the cells of a grid over the model it is given. paint tries paintLine first,
// which draws from lines kept in m_lines across paints, and falls back to the base class when that
// declines. For editing, createEditor picks the widget by the column's style, setEditorData fills
// it from the model's edit text, and setModelData writes back only a text that differs. A pick in
// a row list takes a shorter way: it commits the editor at once and then reports the row's
// bookmark.
UnboundGridDelegate::UnboundGridDelegate(UnboundGridModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{ }

void UnboundGridDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!paintLine(painter, cell))
        QStyledItemDelegate::paint(painter, option, index);
}

// Answers false before it has touched the painter, so the style can then paint the whole cell;
// true means panel and text are done.
bool UnboundGridDelegate::paintLine(QPainter *painter, const QStyleOptionViewItem &cell) const
{
    const QWidget *widget = cell.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    constexpr auto styleDrawn
        = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if ((cell.features & styleDrawn) || cell.direction != Qt::LeftToRight
        || !ItemViewText::paintsCommonItems(style)
        || (cell.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        || !ItemViewText::isOneLine(cell.text))
        return false;

    // The text's place and line as the style's: inside the focus frame's
    // margin, aligned in the cell's height.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // With a frame margin of 2 the text gives up 3 pixels on each side, so a cell 100 wide leaves
    // 94 for the width test below.
    const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
    const LaidOutLines::Line *line
        = cell.text.isEmpty() ? nullptr : &m_lines.line(cell.text, cell.font);
    // A text wider than its column is elided or wrapped by the style.
    if (line && line->width > textRect.width())
        return false;

    painter->save();
    // The style clips to the cell; a line that fits it needs no clipping,
    // which would slow every glyph drawn.
    if (line && line->height > cell.rect.height())
        painter->setClipRect(cell.rect);
    // The panel goes first, as its background would cover the text; an empty cell gets the panel
    // alone.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    if (line) {
        painter->setPen(ItemViewText::textColour(cell));
        painter->setFont(cell.font);
        const QPointF at = linePosition(cell, textRect, *line);
        if (!KeptLinePixels::draw(painter, at, line->text))
            painter->drawStaticText(at, line->text);
    }
    painter->restore();
    return true;
}

QPointF UnboundGridDelegate::linePosition(
    const QStyleOptionViewItem &cell, const QRect &textRect, const LaidOutLines::Line &line)
{
    // Where the style's text layout puts the line: across, by the line's
    // advance (halved as a layout does, to a 64th of a pixel towards the
    // left); down, its whole-pixel height aligned in the text's rectangle.
    qreal x = textRect.x();
    const Qt::Alignment across = cell.displayAlignment & Qt::AlignHorizontal_Mask;
    // With 94 pixels of room and an advance of 60.3 the spare is 33.7: right-aligned text moves by
    // all of it, centred text by floor(1078.4) / 64 = 16.84375.
    const qreal spare = textRect.width() - line.advance;
    if (across & Qt::AlignRight)
        x += spare;
    else if (across & Qt::AlignHCenter)
        x += std::floor(spare * 32) / 64;
    const QRect placed
        = QStyle::alignedRect(cell.direction, cell.displayAlignment & Qt::AlignVertical_Mask,
            QSize(textRect.width(), line.height), textRect);
    return QPointF(x, placed.top() - line.leading);
}

QWidget *UnboundGridDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const UnboundGridColumn &column = m_model->column(index.column());
    QWidget *editor = nullptr;
    if (column.style == UnboundGridColumn::Style::DropDown) {
        auto *combo = new QComboBox(parent);
        // A list-only combo takes no typing. In an editable one NoInsert keeps a typed text from
        // being added to the list when Enter is pressed.
        combo->setEditable(!column.listOnly);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(column.valueList);
        editor = combo;
    } else if (column.style == UnboundGridColumn::Style::RowDropDown) {
        auto *list = new MultiColumnCombo(parent);
        list->setEditable(!column.listOnly);
        list->setInsertPolicy(QComboBox::NoInsert);
        for (const UnboundGridColumn::ListColumn &listColumn : column.listColumns)
            list->addColumn(listColumn.name, listColumn.caption, listColumn.width);
        list->setDisplayColumn(column.listDisplayColumn);
        list->setSource(column.rowSource);
        // Taken by value: the lambda below runs later, when this index may have gone stale.
        const int gridColumn = index.column();
        // The editor is made in a const member; its signals are not.
        auto *self = const_cast<UnboundGridDelegate *>(this);
        // commitData comes first, so the view has stored the picked text in the model before
        // rowPicked's receivers look at the cell.
        connect(list, &QComboBox::activated, self, [self, list, gridColumn](int row) {
            emit self->commitData(list);
            emit self->rowPicked(gridColumn, list->rowBookmark(row));
        });
        editor = list;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *box = qobject_cast<QLineEdit *>(editor); box && column.maxLength > 0)
            box->setMaxLength(column.maxLength);
    }
    if (editor) {
        editor->setObjectName(column.editorName.isEmpty() ? u"cellEditor"_s : column.editorName);
        if (m_editorCreated)
            m_editorCreated(editor);
    }
    return editor;
}

void UnboundGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Covers both kinds of combo. The match is exact and by case: with Open in the list and open
    // in the cell, an editable combo shows open as free text and a list-only one shows no choice.
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        const int found = combo->findText(text);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(-1);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void UnboundGridDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Both sides are display text, since the model's edit role gives the formatted value;
    // comparing with a raw date could count an untouched cell as edited.
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // Opening and leaving a cell without typing is no edit.
        if (line->text() != index.data(Qt::EditRole).toString())
            model->setData(index, line->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
