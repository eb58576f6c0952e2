// SPDX-License-Identifier: GPL-2.0-or-later
#include "bookgrid.h"

#include "core/ignoreerrors.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/bookgridcolumns.h"
#include "schedule/savedgridpositions.h"

#include <QColor>
#include <QScopedValueRollback>

// Fills, lays out and positions the grid from the day model, whose row indexes serve as the grid's
// bookmarks. Showing rows and restoring a position both raise m_placing, so that scrolling they
// cause can be told from the user's. The position travels through SavedGridPositions, and
// questions about the selection are answered by passing the grid's bookmarks to the model.
BookGrid::BookGrid(UnboundGrid &grid, AppointmentDayModel &model)
    : m_grid(grid)
    , m_model(model)
{
    BookGridColumns::setUp(m_grid);
    m_grid.setSource(&m_model);
}

void BookGrid::showRows()
{
    // The rollback puts back the earlier value on leaving, even by an exception, so nested placing
    // keeps the flag set.
    const QScopedValueRollback<bool> placing(m_placing, true);
    m_grid.setEnabled(!m_model.isEmpty());
    m_grid.rebind();
    m_grid.setRedraw(true);
    m_grid.viewport()->update();
}

void BookGrid::layOutDay()
{
    ignoringErrors([this] {
        // A width of 0 leaves the patient column at its ordinary size. The limit passed for names
        // is 304 pixels, 320 less the margin of 16 that setColumn adds again.
        BookGridColumns::layOutDay(m_grid,
            m_model.isEmpty()
                ? 0
                : m_model.widestName(m_grid.font(), BookGridColumns::widestNameMeasured()));
    });
}

void BookGrid::layOutHistory()
{
    ignoringErrors([this] { BookGridColumns::layOutHistory(m_grid); });
}

void BookGrid::styleRow(const QVariant &bookmark)
{
    const QStringList styles = m_model.styles(bookmark.toInt());
    for (int c = 0; c < styles.size(); ++c) {
        // An empty name leaves the cell's look as it is.
        if (!styles.at(c).isEmpty())
            m_grid.setCellStyleSet(bookmark, c, styles.at(c));
    }
}

void BookGrid::setBackground(const QColor &colour)
{
    // The colour is the viewport's alone: a palette of the grid's own would
    // reach its headers and scroll bars, which the style then caches anew in
    // every book opened.
    QWidget *viewport = m_grid.viewport();
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Base, colour);
    viewport->setPalette(palette);
}

void BookGrid::restorePosition(const QString &key, QDate day)
{
    const QScopedValueRollback<bool> placing(m_placing, true);
    const SavedGridPositions::Position position
        = SavedGridPositions::restore(key, day, m_model.rowCount());
    if (!m_model.isEmpty())
        m_grid.setFirstRowBookmark(position.firstRow);
    m_grid.clearSelectedBookmarks();
    // -1 stands for no selected row; the old selection has been cleared by then.
    if (position.selectedRow > -1)
        m_grid.addSelectedBookmark(position.selectedRow);
}

void BookGrid::savePosition(const QString &key, QDate day) const
{
    SavedGridPositions::Position position;
    const QVariant first = m_grid.firstRowBookmark();
    position.firstRow = first.isNull() ? 0 : first.toInt();
    const QVariantList selected = m_grid.selectedBookmarks();
    // Of several selected rows only the first in the list is kept: 4, 5 and 6 are saved as 4.
    position.selectedRow = selected.isEmpty() ? -1 : selected.constFirst().toInt();
    SavedGridPositions::save(SavedGridPositions::viewKey(key), day, position);
}

AppointmentDayModel::Range BookGrid::selectedRange(QDate day, bool appointmentTimes) const
{
    return m_model.range(m_grid.selectedBookmarks(), day, appointmentTimes);
}

bool BookGrid::hasMultipleSelection() const
{
    return m_grid.selectedBookmarks().size() >= 2;
}

QDateTime BookGrid::selectedSlotTime(QDate day) const
{
    const QVariant bookmark = m_grid.bookmark();
    // Without a current row the result is an invalid QDateTime, which callers can test for.
    if (bookmark.isNull())
        return QDateTime();
    return m_model.slotTime(bookmark.toInt(), day);
}
