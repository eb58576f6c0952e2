// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QString>

// The row headers of a grid, which show a mark on a few rows (the row being
// edited, the add-new row) and nothing on the others. A header sizes itself
// to the widest of its first and last hundred sections whenever the rows
// are read again, measuring each section's text through the style; with a
// handful of marks in all, each is measured once for the header's font and
// style and kept.
class RowMarkerHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit RowMarkerHeader(QWidget *parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent *event) override;

private:
    mutable QHash<QString, QSize> m_sizes; // by the section's text, for m_font
    mutable QFont m_font;
};
