// SPDX-License-Identifier: GPL-2.0-or-later
#include "multicolumncombo.h"

#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// A combo box whose drop-down is a table of several columns, filled row by row through addRow or
// in batches from a source. Columns have to be there before rows, since a row gets cells just for
// the columns that exist when it is added. Each cell carries its row's bookmark, and lookups by
// bookmark search the rows in order. Choosing by text or by bookmark ends in the combo's current
// index. Loading from the source rebuilds the rows, so styles set on the old cells go with them.
constexpr int BookmarkRole = Qt::UserRole + 1;
constexpr int BatchSize = 100;

// Null matches nothing, not even another null. Numbers of different types match by value, so an
// int 5 finds a double 5.0; once either side is a string, the variants are compared as they are.
bool sameBookmark(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return x == y;
    return a == b;
}

} // namespace

MultiColumnCombo::MultiColumnCombo(QWidget *parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(0, 0, this))
    , m_view(new QTableView(this))
{
    setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    setView(m_view); // the combo takes the view over
}

MultiColumnCombo::~MultiColumnCombo() = default;

int MultiColumnCombo::addColumn(const QString &name, const QString &caption, int width)
{
    const int column = m_model->columnCount();
    // The column must exist before its header and width can be set. A negative width leaves the
    // view's default.
    m_model->setColumnCount(column + 1);
    m_model->setHorizontalHeaderItem(column, new QStandardItem(caption));
    m_names.append(name);
    if (width >= 0)
        m_view->setColumnWidth(column, width);
    return column;
}

int MultiColumnCombo::columnCount() const
{
    return m_model->columnCount();
}

int MultiColumnCombo::columnIndex(const QString &name) const
{
    for (int c = 0; c < m_names.size(); ++c) {
        if (m_names.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString MultiColumnCombo::columnName(int column) const
{
    return m_names.value(column);
}

void MultiColumnCombo::setColumnVisible(int column, bool visible)
{
    m_view->setColumnHidden(column, !visible);
}

void MultiColumnCombo::setColumnWidth(int column, int width)
{
    m_view->setColumnWidth(column, width);
}

void MultiColumnCombo::setDisplayColumn(int column)
{
    if (column >= 0 && column < m_model->columnCount())
        setModelColumn(column);
}

int MultiColumnCombo::addRow(const QVariantList &values, const QVariant &bookmark)
{
    QList<QStandardItem *> items;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // A row shorter than the columns gets blank cells, and values beyond the last column are
        // dropped.
        auto *cell = new QStandardItem(values.value(c).toString());
        cell->setData(bookmark, BookmarkRole);
        cell->setEditable(false);
        items.append(cell);
    }
    m_model->appendRow(items); // the model owns the items
    return m_model->rowCount() - 1;
}

void MultiColumnCombo::clearRows()
{
    m_model->removeRows(0, m_model->rowCount());
}

QString MultiColumnCombo::cellText(int row, int column) const
{
    const QStandardItem *cell = m_model->item(row, column);
    return cell ? cell->text() : QString();
}

QVariant MultiColumnCombo::rowBookmark(int row) const
{
    const QStandardItem *cell = m_model->item(row, 0);
    return cell ? cell->data(BookmarkRole) : QVariant();
}

void MultiColumnCombo::setSource(UnboundRowSource *source)
{
    m_source = source;
    rebind();
}

void MultiColumnCombo::rebind()
{
    // Read before the rows go, because removing and adding rows moves the current index and can
    // change the text.
    const QString shown = currentText();
    clearRows();
    if (!m_source || m_model->columnCount() == 0)
        return;
    QVariant start;
    // A source of 250 rows gives batches of 100, 100 and 50, and the short one ends the loop; with
    // 200 rows a third, empty batch does. When a read throws, the rows of earlier batches stay.
    while (true) {
        UnboundRowBuffer buffer(BatchSize, m_model->columnCount());
        try {
            m_source->UnboundReadData(buffer, start, false);
        } catch (const SpinologError &error) {
            emit UnboundError(error.number(), error.description(), u"UnboundReadData"_s);
            break;
        }
        for (int r = 0; r < buffer.rowCount(); ++r) {
            QVariantList values;
            for (int c = 0; c < buffer.columnCount(); ++c)
                values.append(buffer.value(r, c));
            addRow(values, buffer.bookmark(r));
            // Emitted once the row is in the list, so a handler can already style its cells by
            // bookmark.
            emit RowLoaded(buffer.bookmark(r));
        }
        if (buffer.rowCount() < BatchSize)
            break;
        // The batch is full here, so there is a last row to ask.
        const QVariant last = buffer.bookmark(buffer.rowCount() - 1);
        if (last.isNull() || sameBookmark(last, start))
            break; // an owner that does not move on would never end
        start = last;
    }
    // A combo box can select the first row added to an empty list by itself. An editable one gets
    // its former text back; any other ends with nothing selected.
    if (isEditable())
        setEditText(shown);
    else
        setCurrentIndex(-1);
}

int MultiColumnCombo::rowOfBookmark(const QVariant &bookmark) const
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (sameBookmark(rowBookmark(r), bookmark))
            return r;
    }
    return -1;
}

QVariant MultiColumnCombo::bookmark() const
{
    return currentIndex() >= 0 ? rowBookmark(currentIndex()) : QVariant();
}

bool MultiColumnCombo::setBookmark(const QVariant &bookmark)
{
    // An unknown or null bookmark gives -1, which clears the selection.
    const int row = rowOfBookmark(bookmark);
    setCurrentIndex(row);
    return row >= 0;
}

void MultiColumnCombo::setText(const QString &text)
{
    // The match covers the whole text of the display column but ignores case. An editable combo
    // holding "Oslo" and given "oslo" selects that row, then puts "oslo" back as its text.
    const int row = findText(text, Qt::MatchFixedString);
    if (row >= 0 && (!isEditable() || itemText(row) == text)) {
        setCurrentIndex(row);
        return;
    }
    if (isEditable()) {
        setCurrentIndex(row >= 0 ? row : -1);
        setEditText(text);
    } else {
        setCurrentIndex(-1);
    }
}

void MultiColumnCombo::addStyleSet(const QString &name, const GridStyleSet &style)
{
    m_styleSets.insert(name.toLower(), style);
}

void MultiColumnCombo::setCellStyleSet(const QVariant &bookmark, int column, const QString &name)
{
    // An unknown bookmark gives row -1, for which the model has no item, so nothing is styled.
    QStandardItem *cell = m_model->item(rowOfBookmark(bookmark), column);
    const auto style = m_styleSets.constFind(name.toLower());
    if (!cell || style == m_styleSets.cend())
        return;
    // An invalid colour keeps what the cell has, whereas bold and italic are set either way, so a
    // later style can switch them off.
    if (style->foreground.isValid())
        cell->setForeground(style->foreground);
    if (style->background.isValid())
        cell->setBackground(style->background);
    QFont font = cell->font();
    font.setBold(style->bold);
    font.setItalic(style->italic);
    cell->setFont(font);
}

void MultiColumnCombo::showPopup()
{
    int width = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!m_view->isColumnHidden(c))
            width += m_view->columnWidth(c);
    }
    width += m_view->frameWidth() * 2;
    if (m_view->verticalScrollBar())
        width += m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Wide enough for the visible columns, the frame and a scroll bar, and at least as wide as the
    // combo itself.
    m_view->setMinimumWidth(std::max(width, this->width()));
    QComboBox::showPopup();
}
