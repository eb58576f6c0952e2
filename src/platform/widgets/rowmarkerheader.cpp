// SPDX-License-Identifier: GPL-2.0-or-later
#include "rowmarkerheader.h"

#include <QEvent>

RowMarkerHeader::RowMarkerHeader(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{ }

QSize RowMarkerHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel *rows = model();
    // Only a section of plain text is measured by its text alone.
    if (!rows || rows->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid()
        || rows->headerData(logicalIndex, orientation(), Qt::FontRole).isValid()
        || rows->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid()
        || isSortIndicatorShown())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // A view measures its headers as soon as their font changes, before
    // they hear of it.
    if (font() != m_font) {
        m_sizes.clear();
        m_font = font();
    }
    const QString text = rows->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    auto kept = m_sizes.constFind(text);
    if (kept == m_sizes.cend())
        kept = m_sizes.insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
    return *kept;
}

bool RowMarkerHeader::event(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        m_sizes.clear();
    return QHeaderView::event(event);
}
