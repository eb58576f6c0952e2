// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class UnboundRowSource;

// One column of an unbound grid: its Name (what layouts and owners look it
// up by), its heading and how its cells are edited.
struct UnboundGridColumn
{
    enum class Style {
        Edit, // free text
        CheckBox, // a tick; the value is a Boolean
        DropDown, // a list of values to choose from (valueList)
        // A list of rows with several columns (MultiColumnCombo) that the
        // rowSource reads; the cell takes the picked row's display column.
        RowDropDown,
    };
    // A column of a RowDropDown list.
    struct ListColumn
    {
        QString name;
        QString caption;
        int width = -1;
    };

    QString name;
    QString caption;
    Style style = Style::Edit;
    QStringList valueList; // DropDown
    bool listOnly = false; // DropDown, RowDropDown: only values of the list can be chosen
    QList<ListColumn> listColumns; // RowDropDown
    UnboundRowSource *rowSource = nullptr; // RowDropDown; not owned
    int listDisplayColumn = 0; // RowDropDown: the list column the cell takes
    QString editorName; // the cell editor's objectName; "cellEditor" when empty
    bool locked = false; // read-only
    // Edit: the characters a cell takes (the column's size); 0 for no limit.
    int maxLength = 0;
    int width = -1; // pixels; -1 keeps the grid's default
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // How a value is shown; empty shows it the Basic runtime's way (dates in
    // the short form, numbers plain).
    std::function<QString(const QVariant &)> format;
};
