// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// The lists of the Prior and Narratives pages: one row per stored document,
// its date as the lists show it, a second column and the creator, the row's
// key kept with it.
namespace NoteList {

// Report view with the three columns; the first two 2500 twips wide.
void Prepare(QTreeWidget *list, const QStringList &headers);
// The list view shows each row by its first column alone, without headers;
// the report view shows every column under its header.
enum class View { List, Report };
void SetView(QTreeWidget *list, View view);
View ViewOf(const QTreeWidget *list);
// Replaces the rows.
struct Row
{
    qint64 key = 0;
    QVariant date; // Null: "<Missing Date>"
    QString second;
    QString enteredBy;
};
void Fill(QTreeWidget *list, const QList<Row> &rows);
qint64 KeyOf(const QTreeWidgetItem *item);
// The selected row, or nullptr.
QTreeWidgetItem *Selected(const QTreeWidget *list);
// Selects the row of the key; none when no row has it.
void Select(QTreeWidget *list, std::optional<qint64> key);
// The selected row when the user confirms deleting it ("Are you sure you
// want to delete <what>:  <date> (<second column>)?"); nullptr otherwise.
QTreeWidgetItem *ConfirmedForDeletion(const QTreeWidget *list, const QString &what);

} // namespace NoteList
