// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

// A row of the chart stored before a window opens, so that the window shows
// a record to edit (the patient, a policy, an earlier exam).
struct StoredSampleRow
{
    QString table;
    // The columns beside "Chart", with their values.
    QList<std::pair<QString, QVariant>> values = {};
    // Columns that hold today's date rather than a value given here.
    QStringList today = {};
};

// One step of a user's first edit of a window.
struct SampleEditStep
{
    enum class Action {
        // The control's own edit: a button clicked, a spin box or slider
        // stepped up, a date box given a whole day, a text box typed into
        // (`text`, or "7").
        Edit,
        // The keys of `text` pressed in the control ("Home, Down, Space").
        Keys,
        // A table's cell at `row`, `column` clicked; a tree's item named
        // `text` (or the first item under its first section) clicked.
        Click,
        // A tree's item named `text` activated, as a double click does.
        Activate,
        // A list box's item at `row` chosen.
        Choose,
    };
    QString control; // objectName
    Action action = Action::Edit;
    QString text = {};
    int row = 0;
    int column = 0;
};

// What a window kind's save writes and how a user first edits it, declared
// for every registered kind, so that every kind can be opened, edited, saved
// and met with another workstation's change in one way (the window
// conformance checks read it; a kind that declares nothing fails them).
struct WindowSaves
{
    // The table the window's save writes; empty for a window that saves
    // nothing itself (`nothingSaved` says why).
    QString table = {};
    // The window's record is the chart's newest stored visit record of this
    // type (in SG_DSD).
    QString visitType = {};
    // Its save adds a new version of that record rather than writing it.
    bool addsVersion = false;
    // What the window must show before it has something to edit.
    QList<StoredSampleRow> shownFirst = {};
    // The user's first edit, step by step.
    QList<SampleEditStep> sampleEdit = {};
    // Why the window has no sample edit on a chart without records (its
    // edits go through a dialog of their own, a drawing, ...); its record is
    // then marked as edited instead.
    QString noSampleEdit = {};
    // Why the window saves nothing itself.
    QString nothingSaved = {};
    // The window's own button that saves the edited record; empty: Update.
    QString saveButton = {};
    // A record of table rows merged by column: the control the user types
    // into, the column it writes, and another column of the same row. With
    // no `otherColumn` the record is the one column, `editedColumn`, of the
    // last row shown first, and another record is an earlier row of it.
    QString mergedControl = {};
    QString editedColumn = {};
    QString otherColumn = {};
    // A visit record merged item by item (TaggedMerge): the tag of the item
    // the sample edit writes. Empty: the record's data string is one field.
    QString editedItem = {};

    // Nothing declared: the kind says neither what it saves nor why it
    // saves nothing.
    bool isEmpty() const { return table.isEmpty() && nothingSaved.isEmpty(); }
};

// What the registered window kind `kindKey` declares; an empty declaration
// for a kind not declared here.
WindowSaves declaredWindowSaves(const QString &kindKey);
