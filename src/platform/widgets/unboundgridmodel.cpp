// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundgridmodel.h"

#include "platform/widgets/unboundcelltext.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScopedValueRollback>

#include <algorithm>

using namespace Qt::StringLiterals;

// Serves a table whose rows are read in batches from a row source and kept in memory as far as
// they have been read. fetchMore appends the next batch after the last bookmark, readAll goes
// straight to the end, and both set m_atEnd, without which the add-new row does not count. One row
// at a time can hold pending edits, which value lays over the stored ones until commitRow sends
// them to the source or cancelRow drops them. m_changing keeps fetchMore from reading inside the
// signals of another change, and m_committing keeps commits from nesting.
UnboundGridModel::UnboundGridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_requests([this](int number, const QString &description, const QString &request) {
        emit UnboundError(number, description, request);
    })
{ }

UnboundGridModel::~UnboundGridModel() = default;

void UnboundGridModel::setSource(UnboundRowSource *source)
{
    m_requests.setSource(source);
    rebind();
}

int UnboundGridModel::addColumn(const UnboundGridColumn &column)
{
    beginResetModel();
    m_columns.append(column);
    // Rows already read get an invalid value in the new column until they are read again. The
    // pending edit is dropped, as its lists have the old column count.
    for (UnboundGridRow &row : m_rows)
        row.values.resize(m_columns.size());
    m_editRow = -1;
    endResetModel();
    return int(m_columns.size()) - 1;
}

void UnboundGridModel::clearColumns()
{
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    m_atEnd = false;
    m_editRow = -1;
    endResetModel();
}

void UnboundGridModel::setColumnCaption(int column, const QString &caption)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void UnboundGridModel::setColumnValueList(int column, const QStringList &values)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].valueList = values;
}

void UnboundGridModel::setColumnLocked(int column, bool locked)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].locked = locked;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void UnboundGridModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].alignment = alignment;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int UnboundGridModel::columnIndex(const QString &name) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// The add-new row exists only once the end is known, so before that the flag alone changes. After
// it, rowCount follows the flag, which therefore flips between the begin and end calls.
void UnboundGridModel::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
    if (!m_atEnd) {
        m_allowAddNew = allow;
        return;
    }
    const int row = int(m_rows.size());
    if (allow) {
        beginInsertRows(QModelIndex(), row, row);
        m_allowAddNew = true;
        endInsertRows();
    } else {
        if (m_editRow == row)
            endEdit();
        beginRemoveRows(QModelIndex(), row, row);
        m_allowAddNew = false;
        endRemoveRows();
    }
}

void UnboundGridModel::setBatchSize(int rows)
{
    // At least 1: fetchMore finds the end by a batch shorter than this size, and an empty batch is
    // not shorter than 0.
    m_batchSize = std::max(rows, 1);
}

int UnboundGridModel::addNewRow() const
{
    return m_allowAddNew && m_atEnd ? int(m_rows.size()) : -1;
}

QVariant UnboundGridModel::bookmark(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows.at(row).bookmark;
}

// Searches only the rows read so far, so -1 can also mean a row further on in the source.
int UnboundGridModel::rowOfBookmark(const QVariant &bookmark) const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).hasBookmark(bookmark))
            return r;
    }
    return -1;
}

QVariant UnboundGridModel::value(int row, int column) const
{
    // No row (-1: no current row) has an empty value, as a row past the end.
    if (row < 0 || column < 0 || column >= m_columns.size())
        return QVariant();
    // Tested before the range of m_rows, since the edited row may be the add-new row: with 10 rows
    // stored its index is 10, and its typed values exist nowhere else.
    if (row == m_editRow && m_changed.at(column))
        return m_editValues.at(column);
    if (row >= m_rows.size())
        return QVariant();
    return m_rows.at(row).values.value(column);
}

QString UnboundGridModel::text(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QString();
    return UnboundCellText::format(m_columns.at(column), value(row, column));
}

void UnboundGridModel::rebind()
{
    const bool wasEditing = m_editRow >= 0;
    {
        // Held through the reset, because views may call fetchMore from its signals; released
        // before the fetchMore at the end, which would otherwise return without reading.
        const QScopedValueRollback<bool> changing(m_changing, true);
        beginResetModel();
        m_rows.clear();
        m_atEnd = false;
        m_editRow = -1;
        m_editValues.clear();
        m_changed.clear();
        endResetModel();
    }
    if (wasEditing)
        emit editingChanged(false);
    fetchMore(QModelIndex());
}

bool UnboundGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void UnboundGridModel::fetchMore(const QModelIndex &parent)
{
    // Views and testers may ask for more from inside the signals of a change
    // under way; reading then would nest one change in another.
    if (parent.isValid() || m_atEnd || m_changing)
        return;
    const QScopedValueRollback<bool> changing(m_changing, true);
    const QVariant start = m_rows.isEmpty() ? QVariant() : m_rows.last().bookmark;
    QVector<UnboundGridRow> batch = m_requests.read(start, false, m_batchSize, columnCount());
    // An owner that starts again from the same row would never end.
    const bool noProgress
        = !batch.isEmpty() && (batch.first().hasBookmark(start) || batch.last().hasBookmark(start));
    if (noProgress)
        batch.clear();
    // With a batch size of 50, 20 rows mean the end: 21 rows are inserted if adding is allowed,
    // the last being the add-new row. Exactly 50 leave the end open, and the next read, coming
    // back empty, settles it.
    const bool atEnd = batch.size() < m_batchSize;
    const int first = int(m_rows.size());
    const int added = int(batch.size()) + (atEnd && m_allowAddNew ? 1 : 0);
    if (added == 0) {
        m_atEnd = atEnd;
        return;
    }
    beginInsertRows(QModelIndex(), first, first + added - 1);
    m_rows.append(batch);
    m_atEnd = atEnd;
    endInsertRows();
    for (int r = first; r < first + batch.size(); ++r)
        emit RowLoaded(m_rows.at(r).bookmark);
}

// Appends in a single insert the rows after the last one known, and the add-new row with them
// where adding is allowed. In an empty table there is no known row to meet, so reachedStart calls
// for no second reading.
void UnboundGridModel::readAll()
{
    if (m_atEnd || m_changing)
        return;
    const QVariant knownLast = m_rows.isEmpty() ? QVariant() : m_rows.last().bookmark;
    const UnboundSourceRequests::Tail tail
        = m_requests.readTail(knownLast, m_batchSize, columnCount());
    if (tail.reachedStart && !m_rows.isEmpty()) {
        // The rows already shown are gone or moved: read everything again.
        rebind();
        while (!m_atEnd) {
            // A pass that adds nothing and finds no end would repeat for ever, so it counts as the
            // end.
            const int before = int(m_rows.size());
            fetchMore(QModelIndex());
            if (m_rows.size() == before && !m_atEnd)
                m_atEnd = true;
        }
        return;
    }
    // Set only here, since the rebind above ends in a fetchMore that does nothing while m_changing
    // is set.
    const QScopedValueRollback<bool> changing(m_changing, true);
    const int first = int(m_rows.size());
    const int added = int(tail.rows.size()) + (m_allowAddNew ? 1 : 0);
    if (added == 0) {
        m_atEnd = true;
        return;
    }
    beginInsertRows(QModelIndex(), first, first + added - 1);
    m_rows.append(tail.rows);
    m_atEnd = true;
    endInsertRows();
    for (int r = first; r < first + tail.rows.size(); ++r)
        emit RowLoaded(m_rows.at(r).bookmark);
}

// Reads the one row that follows the previous row's bookmark, and takes it only if it carries the
// bookmark expected; a row moved or gone at the source keeps its old values. The row being edited
// is left alone.
void UnboundGridModel::refreshRow(int row)
{
    if (row < 0 || row >= m_rows.size() || row == m_editRow)
        return;
    const QVariant start = row > 0 ? m_rows.at(row - 1).bookmark : QVariant();
    const QVector<UnboundGridRow> batch = m_requests.read(start, false, 1, columnCount());
    if (batch.size() != 1 || !batch.first().hasBookmark(m_rows.at(row).bookmark))
        return;
    m_rows[row].values = batch.first().values;
    emitRowChanged(row);
    emit RowLoaded(m_rows.at(row).bookmark);
}

bool UnboundGridModel::isColumnChanged(int column) const
{
    return m_editRow >= 0 && column >= 0 && column < m_changed.size() && m_changed.at(column);
}

// A locked column bars every row; otherwise the add-new row goes by m_allowAddNew and the stored
// rows by m_allowUpdate, so new rows can be typed into a grid whose old ones are fixed.
bool UnboundGridModel::isEditable(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns.size())
        return false;
    if (m_columns.at(column).locked)
        return false;
    return isAddNewRow(row) ? m_allowAddNew : m_allowUpdate;
}

bool UnboundGridModel::setValue(int row, int column, const QVariant &value)
{
    if (!isEditable(row, column))
        return false;
    // One row holds edits at a time; another is refused until commitRow or cancelRow has ended the
    // first.
    if (m_editRow >= 0 && m_editRow != row)
        return false;
    const bool starting = m_editRow < 0;
    // The first change opens the edit with one slot per column; m_changed tells a column set to an
    // empty value from one not touched.
    if (starting) {
        m_editRow = row;
        m_editValues = QVector<QVariant>(m_columns.size());
        m_changed = QVector<bool>(m_columns.size(), false);
    }
    m_editValues[column] = value;
    m_changed[column] = true;
    emit dataChanged(index(row, column), index(row, column));
    if (starting) {
        emit headerDataChanged(Qt::Vertical, row, row);
        emit editingChanged(true);
    }
    emit cellEdited(row, column);
    return true;
}

// Clears the edit before it signals, so views that read in answer get the stored values and a
// header without the pencil.
void UnboundGridModel::endEdit()
{
    const int row = m_editRow;
    m_editRow = -1;
    m_editValues.clear();
    m_changed.clear();
    if (row >= 0 && row < rowCount()) {
        emitRowChanged(row);
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    emit editingChanged(false);
}

// True means the edit has been settled or there was none; false means it is still pending. A
// refusal by the source keeps the edit open with its typed values.
bool UnboundGridModel::commitRow()
{
    if (m_editRow < 0)
        return true;
    if (m_committing) // a commit already asks the owner (a message box of its own is up)
        return false;
    const QScopedValueRollback<bool> committing(m_committing, true);
    if (!std::any_of(m_changed.cbegin(), m_changed.cend(), [](bool c) { return c; })) {
        endEdit();
        return true;
    }
    if (!m_requests.source() || !m_requests.beforeUpdate())
        return false;
    if (m_editRow < 0) // the owner ended the edit itself
        return true;

    UnboundRowBuffer buffer(1, int(m_columns.size()));
    QVector<QVariant> merged(m_columns.size());
    // The buffer carries only what changed, merged the whole row: with the second of three columns
    // edited, the buffer has one value set and merged has old, new, old. On the add-new row the
    // untouched ones stay invalid.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_changed.at(c)) {
            buffer.setValue(0, c, m_editValues.at(c));
            merged[c] = m_editValues.at(c);
        } else if (m_editRow < m_rows.size()) {
            merged[c] = m_rows.at(m_editRow).values.value(c);
        }
    }

    if (isAddNewRow(m_editRow)) {
        const QVariant newBookmark = m_requests.add(buffer);
        if (newBookmark.isNull())
            return false;
        const int row = int(m_rows.size());
        // Ended first, because the index of the add-new row becomes that of the stored row: with
        // 10 rows both are 10, and the add-new row moves on to 11.
        endEdit();
        UnboundGridRow added;
        added.values = merged;
        added.bookmark = newBookmark;
        beginInsertRows(QModelIndex(), row, row);
        m_rows.append(added);
        endInsertRows();
        emit headerDataChanged(Qt::Vertical, row, row + 1);
        // Reads the row back, so that values the source itself filled in or altered show; merged
        // stands if the bookmark does not come back.
        refreshRow(row);
        emit rowAdded(row);
        emit rowCommitted(row);
        return true;
    }

    const int row = m_editRow;
    if (!m_requests.write(buffer, m_rows.at(row).bookmark))
        return false;
    // Stored before endEdit, whose dataChanged makes views read the row; refreshRow comes after
    // it, since it skips the row being edited.
    m_rows[row].values = merged;
    endEdit();
    refreshRow(row);
    emit rowCommitted(row);
    return true;
}

void UnboundGridModel::cancelRow()
{
    if (m_editRow >= 0)
        endEdit();
}

// The add-new row is not in the source, so deleting it just drops its edit. Deleting a stored row
// rebinds: reading starts over with the first batch, and the marks, row and cell styles and any
// pending edit go with the old rows.
bool UnboundGridModel::deleteRow(int row)
{
    if (isAddNewRow(row)) {
        if (m_editRow == row)
            endEdit();
        return true;
    }
    if (row < 0 || row >= m_rows.size() || !m_requests.source()
        || !m_requests.remove(m_rows.at(row).bookmark))
        return false;
    rebind();
    return true;
}

void UnboundGridModel::addStyleSet(const QString &name, const GridStyleSet &style)
{
    m_styleSets.add(name, style);
}

void UnboundGridModel::setRowStyleSet(int row, const QString &name)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].style = name;
    emitRowChanged(row);
}

void UnboundGridModel::setCellStyleSet(int row, int column, const QString &name)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return;
    m_rows[row].cellStyles.insert(column, name);
    emit dataChanged(index(row, column), index(row, column));
}

void UnboundGridModel::setHeadStyleSet(int column, const QString &name)
{
    if (column < 0 || column >= m_columns.size() || m_headStyles.value(column) == name)
        return;
    if (name.isEmpty())
        m_headStyles.remove(column);
    else
        m_headStyles.insert(column, name);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void UnboundGridModel::setRowMarked(int row, bool marked)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).marked == marked)
        return;
    m_rows[row].marked = marked;
    emitRowChanged(row);
}

void UnboundGridModel::clearMarks()
{
    for (int r = 0; r < m_rows.size(); ++r)
        setRowMarked(r, false);
}

QVariantList UnboundGridModel::markedBookmarks() const
{
    QVariantList bookmarks;
    for (const UnboundGridRow &row : m_rows) {
        if (row.marked)
            bookmarks.append(row.bookmark);
    }
    return bookmarks;
}

// A cell's own style wins over its row's, and clearing it by an empty name brings the row's back.
// The add-new row has none.
const GridStyleSet *UnboundGridModel::styleFor(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const UnboundGridRow &r = m_rows.at(row);
    const QString name = r.cellStyles.value(column);
    return m_styleSets.find(name.isEmpty() ? r.style : name);
}

void UnboundGridModel::emitRowChanged(int row)
{
    if (row >= 0 && row < rowCount() && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int UnboundGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_rows.size()) + (addNewRow() >= 0 ? 1 : 0);
}

int UnboundGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant UnboundGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    const UnboundGridColumn &col = m_columns.at(column);
    const bool check = col.style == UnboundGridColumn::Style::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        return check ? QVariant() : QVariant(text(row, column));
    // The edit role gives formatted text rather than the raw value, because the delegate compares
    // it with what its editor holds.
    case Qt::EditRole:
        return check ? QVariant(UnboundCellText::isTicked(value(row, column)))
                     : QVariant(text(row, column));
    case Qt::CheckStateRole:
        if (!check)
            return QVariant();
        return UnboundCellText::isTicked(value(row, column)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant(col.alignment);
    case Qt::FontRole:
        return GridStyleSets::roleValue(styleFor(row, column), role);
    case Qt::ForegroundRole:
        // A mark takes the place of a style's colours but not of its font. The add-new row has no
        // entry in m_rows, hence the range test.
        if (row < m_rows.size() && m_rows.at(row).marked)
            return QGuiApplication::palette().brush(QPalette::HighlightedText);
        return GridStyleSets::roleValue(styleFor(row, column), role);
    case Qt::BackgroundRole:
        if (row < m_rows.size() && m_rows.at(row).marked)
            return QGuiApplication::palette().brush(QPalette::Highlight);
        return GridStyleSets::roleValue(styleFor(row, column), role);
    default:
        return QVariant();
    }
}

bool UnboundGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const bool check = m_columns.at(index.column()).style == UnboundGridColumn::Style::CheckBox;
    // A tick arrives as a check state: 2 (Qt::Checked) stores true, 0 and 1 store false.
    if (role == Qt::CheckStateRole && check)
        return setValue(index.row(), index.column(), value.toInt() == Qt::Checked);
    if (role == Qt::EditRole)
        return setValue(index.row(), index.column(), check ? QVariant(value.toBool()) : value);
    return false;
}

Qt::ItemFlags UnboundGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (isEditable(index.row(), index.column())) {
        if (m_columns.at(index.column()).style == UnboundGridColumn::Style::CheckBox)
            flags |= Qt::ItemIsUserCheckable;
        else
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant UnboundGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role != Qt::DisplayRole) {
        return GridStyleSets::roleValue(m_styleSets.find(m_headStyles.value(section)), role);
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return QVariant();
        return m_columns.at(section).caption;
    }
    if (section < 0 || section >= rowCount())
        return QVariant();
    // Comes before the add-new test, so the star gives way to the pencil once that row holds an
    // edit.
    if (section == m_editRow)
        return QString(QChar(0x270E)); // a pencil: the row holds unsaved edits
    if (isAddNewRow(section))
        return u"*"_s;
    return QString();
}
