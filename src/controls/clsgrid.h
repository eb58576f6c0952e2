// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QString>

class ColumnLayoutGrid;
class QWidget;

// The column layout of one list grid, kept per workstation user: which
// columns show, in which order and how wide, and the row height. The layout
// lives in section "<name> Register" of "sgo.ini", one value per shown
// column (its Name, its width) from left to right and "**RowHeight" last.
//
// Column Names starting with "*" are required (always shown), with "~" are
// working columns (never offered in the chooser); others are optional.
class clsGrid
{
public:
    clsGrid();
    ~clsGrid();
    clsGrid(const clsGrid &) = delete;
    clsGrid &operator=(const clsGrid &) = delete;

    // Registers the grid under a name and applies the layout saved for it;
    // the grid is made visible in any case.
    void Add(const QString &name, ColumnLayoutGrid *grid);
    // Opens the column chooser over the grid, modally.
    void Customize(QWidget *window = nullptr);
    void SaveSettings();
    // Forgets the saved layout (asking first when `ask`); the grid on the
    // screen keeps its layout until it is registered again.
    void DeleteSettings(bool ask = true);
    // Tells the user that the column may not be moved.
    void ColMoveNotAllowed(int column);

    // "<name> Register": the settings section and the chooser's caption base.
    QString GridKey() const { return m_gridKey; }
    ColumnLayoutGrid *Grid() const;

private:
    void GetSettings();
    void showGrid() const;

    QString m_gridKey;
    ColumnLayoutGrid *m_grid = nullptr; // not owned
    QPointer<QWidget> m_gridWidget; // to know whether m_grid still lives
};
