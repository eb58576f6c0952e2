// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class FlexGrid;
class QDate;
class QVariant;

// The rows of the X-ray window's list of studies (date, region, key,
// summary): read from the studies or from the list as shown, sorted on every
// column from the left as the list's headings stand, and written into the
// list below its heading.
class XrayStudyRows
{
public:
    // The list's columns, in the order it first shows them.
    enum Column { ColDate = 0, ColRegion = 1, ColId = 2, ColSummary = 3 };

    // The heading of each column, in the order the list first shows them.
    static const QString &heading(int column);
    // A study's date as the list shows it.
    static QString dateText(const QDate &date);

    // The rows of `list`, which sorts them as its headings stand now.
    explicit XrayStudyRows(FlexGrid *list);

    // A stored study; its summary is made of its findings when first shown.
    void addStudy(
        const QVariant &date, const QString &region, const QString &id, const QString &findings);
    // A row of the list as shown.
    void addShown(int row, bool selected);

    int size() const { return int(m_rows.size()); }
    // Rows with equal keys keep their order.
    void sort();
    // Below the heading, which has room for them, selected ones in the
    // highlight's colours.
    void write(const QColor &highlight) const;

private:
    enum class SortKind { Text, Date, Number };
    // A row's cells from the left, the sort key of each date or key column
    // (read once per row, not at every comparison) and whether it is
    // selected. A row read from the studies keeps its findings for the
    // summary cell, which is made when it is first needed.
    struct Row
    {
        QStringList cells;
        std::vector<qint64> numbers;
        bool selected = false;
        std::optional<QString> findings;

        QString text(int column) const;
    };

    FlexGrid *m_list; // not owned
    std::vector<SortKind> m_kinds;
    std::vector<Row> m_rows;
};
