// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clscomplaintfinding.h"

#include <QList>
#include <QString>

#include <memory>

class FlexGrid;

// The complaints of the subjective record: their findings in the record's
// order, one per complaint code, and the grid that lists them, a row per
// finding below the header ("Complaints" with the description, the hidden
// code, "Side", "Status" with the status text).
class ComplaintList
{
public:
    using FindingPtr = std::shared_ptr<clsComplaintFinding>;

    explicit ComplaintList(FlexGrid *grid);

    // No complaints: the grid holds its header alone.
    void clear();
    qsizetype size() const { return m_findings.size(); }
    const QList<FindingPtr> &findings() const { return m_findings; }
    // The finding of a code (letter case ignored); null when there is none.
    FindingPtr finding(const QString &code) const;

    // Whether the row lists a complaint (below the header, within the grid).
    bool isComplaintRow(int row) const;
    QString code(int row) const;
    QString description(int row) const;
    // The first row of the code (exact), -1 when none.
    int rowOf(const QString &code) const;
    // Makes the row the grid's current one.
    void select(int row);

    // Adds a finding and its row at the end; answers the row.
    int append(const FindingPtr &finding, const QString &description, const QString &status);
    // Shows a finding on its row again.
    void showRow(int row, const clsComplaintFinding &finding, const QString &description,
        const QString &status);
    // Removes the complaint of a row: its finding and the row.
    void remove(int row);
    // Removes a row alone (one whose finding is missing).
    void removeRow(int row);

private:
    FlexGrid *m_grid; // not owned
    QList<FindingPtr> m_findings;
};
