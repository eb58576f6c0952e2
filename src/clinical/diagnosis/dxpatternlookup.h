// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Db {
class Database;
}

// The diagnosis look-up by pattern: the patterns of tblDXPattern by name,
// the diagnoses of one pattern in their order, and the user's selection of
// at most eight of them, kept in the order it was made. Each selected row
// shows its place (" 1" to " 8"); a ninth selection is refused. The look-up
// only reads.
class DxPatternLookup
{
public:
    static constexpr int MaxSelected = 8;

    struct Pattern
    {
        qint32 id = 0;
        QString name;
    };
    struct Row
    {
        QString num; // " 1" … while selected, else empty
        QString id;
        QString icd;
        QString brief;
    };

    // Every pattern, by name.
    void loadPatterns(Db::Database &db);
    const QList<Pattern> &patterns() const { return m_patterns; }

    // The diagnoses of the pattern in their order (whatever their Status); a
    // diagnosis the catalogue lacks is left out. The selection starts empty.
    void lookUp(Db::Database &db, qint32 patternId);
    const QList<Row> &rows() const { return m_rows; }

    // Selects the row as the next in order; false (and nothing changes) when
    // eight are selected already or the row is out of range.
    bool select(int row);
    // Takes the row out of the selection; the later ones move up a place.
    void deselect(int row);
    bool isSelected(int row) const { return m_order.contains(row); }
    // The first eight rows, in list order.
    void selectAll();
    void selectNone();

    // The selected rows' positions, in the order they were selected.
    const QList<int> &selectionOrder() const { return m_order; }
    // The selected diagnoses' ids, in the order they were selected.
    QStringList selectedIds() const;
    bool canApply() const { return !m_order.isEmpty(); }

private:
    void renumber();

    QList<Pattern> m_patterns;
    QList<Row> m_rows;
    QList<int> m_order;
};
