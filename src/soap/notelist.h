// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/notelistmodel.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTreeView;

// The lists of the Prior and Narratives pages: one row per stored document,
// its date as the lists show it, a second column and the creator, the row's
// key kept with it (NoteListModel, read a page at a time as it is scrolled).
namespace NoteList {

using Row = NoteListModel::Row;

// Report view with the three columns; the first two 2500 twips wide.
void Prepare(QTreeView *list, const QStringList &headers);
// The list view shows each row by its first column alone, without headers;
// the report view shows every column under its header.
enum class View { List, Report };
void SetView(QTreeView *list, View view);
View ViewOf(const QTreeView *list);
// Replaces the rows by those `read` gives, none chosen; failures to read on
// are reported as `procedure`'s. Throws SpinologError: the list is then
// empty.
void Fill(QTreeView *list, const QString &procedure, NoteListModel::PageReader read);
// Empties the list.
void Clear(QTreeView *list);
// The rows listed so far.
int Count(const QTreeView *list);
// The key of the selected row, if one is.
std::optional<qint64> Selected(const QTreeView *list);
// Selects the row of the key, reading on until it is listed; none when no
// row has it.
void Select(QTreeView *list, std::optional<qint64> key);
// The selected row's key when the user confirms deleting it ("Are you sure
// you want to delete <what>:  <date> (<second column>)?"); none otherwise.
std::optional<qint64> ConfirmedForDeletion(const QTreeView *list, const QString &what);

} // namespace NoteList
