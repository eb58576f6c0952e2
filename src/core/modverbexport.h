// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;

// The workstation's local copy of the verbiage tables ("kv_verb.mdb"): made
// from the empty template and kept in step with the public database, one way
// only. Rows are matched on the local table's primary key; a public row
// replaces the local one only when its ReplicationModified is later (a Null
// stamp counts as the oldest); local rows whose key the public table no
// longer has are deleted. Each of these three steps of a table runs in a
// transaction of its own: a failing step is undone, the ones before it stay.

// Creates the local verbiage database from the template and fills it. True on
// success, also when it exists already and Replace is false; false on a
// failure, which the user has been told.
bool CreateLocalVerbiage(bool Replace = false);

// Brings one table (TableName), or every ordinary table of the local
// database that the public database also has (TableName empty), in step.
// Requires gPublicDB and gVerbiageDB. Failures are told to the user (the
// failed tables in the log viewer); the result is true only when everything
// was brought in step. The progress targets are optional and used only when
// both are given.
bool SynchronizeVerbiage(const QString &TableName = QString(), QLabel *ProgressLabel = nullptr,
    QProgressBar *ProgressBar = nullptr);

// The fields of a table's copy: the key the rows are matched on (the local
// primary key, empty when it has none), the fields inserted and the fields
// updated. A field takes part only when both tables have it.
QStringList BuildVerbiageKeyJoin(const QString &TableName);
QStringList BuildVerbiageFieldList(const QString &TableName);
QStringList BuildVerbiageSetList(const QString &TableName);
// Whether the table is one the copy leaves alone (the engine's and the
// schema's own tables).
bool IsSystemTable(const QString &TableName);
