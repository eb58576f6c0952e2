// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/editedrecord.h"

#include <QDialog>

class ColumnLayoutGrid;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

// The column chooser of a list grid: the optional columns now hidden on the
// left ("Available Columns"), the columns now shown on the right ("Show
// these columns"). Required columns ("*") cannot be taken off, working
// columns ("~") are not listed. OK shows and hides the columns as chosen;
// order and widths stay, and nothing is saved (the grid's "Save Settings"
// does that).
class frmGrid : public QDialog
{
    Q_OBJECT

public:
    explicit frmGrid(QWidget *parent = nullptr);
    ~frmGrid() override;

    // The grid to customise; set before the window is shown.
    void setGrid(ColumnLayoutGrid *grid); // not owned

    QListWidget *cAvailableColumns() const { return m_available; }
    QListWidget *cShowColumns() const { return m_shown; }
    QPushButton *cCommand(int index) const { return m_commands.value(index); }

public slots:
    void done(int result) override;

private:
    void AddColumn();
    void RemoveColumn();
    void EnableColumnControls();
    void UpdateColumns();
    void AddAllColumns();
    void RemoveAllColumns();
    void commandClicked(int index);
    static void moveItem(QListWidget *from, int row, QListWidget *to);

    // The columns chosen: OK applies them; Cancel, Esc and the title bar
    // put their leave question, whose Yes applies them.
    EditedRecord m_choice;
    ColumnLayoutGrid *m_grid = nullptr; // not owned
    QTabWidget *m_tab;
    QListWidget *m_available;
    QListWidget *m_shown;
    QLabel *m_legend;
    QList<QPushButton *> m_commands; // cCommand_0 to cCommand_5
};
