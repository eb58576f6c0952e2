// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/romrecord.h"

#include <QIcon>
#include <QList>
#include <QObject>

class FlexGrid;
class QTimer;
class RomTodayDelegate;

// The exam grid of the range-of-motion window: its two header rows and eleven
// columns, the rows of one table, and the entry rules of its cells. The arrow
// cells step today's value (held down they repeat, in steps of 5 when the
// press began with Shift), the Normal, Initial and Pain cells are taken into
// today's value and pain, the Today cell takes typed digits, and the pain
// boxes set or clear the row's one pain level. Heading rows, and the table's
// first row (its heading), take no entry.
//
// Every entry marks the table edited (the grid holds changes not yet folded
// into the table's block) and reports changed(); clearing or loading the
// grid drops the mark. The owner passes the grid's events on (click, mouse
// press and release, the repeat timer, typed values) and refills the grid
// while its own edits do not count.
class RomExamGrid : public QObject
{
    Q_OBJECT

public:
    // The grid's columns.
    enum Column {
        ColMeasured = 1,
        ColNormal = 2,
        ColInitial = 3,
        ColInitialPain = 4,
        ColDown = 5,
        ColToday = 6,
        ColUp = 7,
        ColPain1 = 8,
        ColPain3 = 10,
    };
    static constexpr int FirstDataRow = 2;

    // Lays the grid out and becomes its child; the Today editor and the
    // repeat timer cTimer are children too.
    explicit RomExamGrid(FlexGrid *grid);
    ~RomExamGrid() override;

    QTimer *timer() const { return m_timer; }
    RomTodayDelegate *todayDelegate() const { return m_todayDelegate; }

    // The two header rows alone.
    void InitExamFindingGrid();
    // The rows of a table, the first being its heading.
    void LoadExamFindingGrid(const QList<RomRecord::FormatRow> &rows);
    // The rows below the headers, as they are folded into the table's block.
    QList<RomRecord::GridRow> tableRows() const;
    // Ends an open edit of the Today cell, keeping what was typed.
    void commitOpenEditor();

    // Whether the grid holds entries not yet folded into the table's block.
    bool tableEdited() const { return m_TableEdited; }
    void setTableEdited(bool edited) { m_TableEdited = edited; }

    // The grid's events.
    void click(int row, int col);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int row, int col);
    void mouseUp(Qt::MouseButton button, int row);
    void repeat(); // the timer of a pressed arrow
    void todayEdited(int row);
    void nextRow();

    // Steps today's value of the current row (down in the down-arrow column).
    void IncrementDegree();
    // Sets or clears the row's pain level of the column; true when it was set.
    bool TogglePainLevel(int row, int col);

Q_SIGNALS:
    // An entry changed the table shown.
    void changed();

private:
    void AddROMTitle(const QString &title);
    void AddROMTest(const QString &measuredValue, int normal, const QString &value, int pain);
    bool isHeadingRow(int row) const;
    bool takesInput(int row) const;
    void markChanged();
    void setArrowLook(int row, int col, bool pressed);
    // Sets the row's pain box of the level (1 to 3) and clears the others;
    // 0 clears them all.
    void setPainLevel(int row, int level);

    FlexGrid *m_grid; // the parent
    RomTodayDelegate *m_todayDelegate = nullptr; // child of the grid
    QTimer *m_timer = nullptr; // child: cTimer
    QIcon m_arrows[2]; // cImage: down, up
    QIcon m_pressedArrows[2]; // cSelImage
    bool m_TableEdited = false;
    int m_Step = 1;
    int m_pressedRow = -1;
    int m_pressedCol = -1;
};
