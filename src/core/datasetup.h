// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <optional>

// Creates a workstation's data: the settings that point at a data folder, the
// folders of the data layout, the public and system databases, the verbiage
// template and the workgroup file. A database that already exists is kept
// (and brought to the current schema), never replaced.
namespace DataSetup {

struct Options
{
    QString folder; // the data folder is <folder>/Data
    bool demo = false; // fill new databases with the demo clinic
    QString site = QStringLiteral("Main");
    std::optional<Db::PostgresSettings> publicServer; // the public database on a server
};

struct Result
{
    QStringList created; // the databases and files made now
    QStringList kept; // the ones that were there already
};

// Throws SpinologError when a step fails; the files and folders this set-up
// made go again (a database on the server stays as made), and what was there
// before is left as it was.
Result run(const Options &options);

// The server of "--public-server": "HOST[:PORT]/DATABASE", where HOST is a
// host name or address or the folder of the server's socket (a path from
// "/"); PORT is 5432 when left out. Nothing when the text is not of that form.
std::optional<Db::PostgresSettings> serverOfArgument(const QString &text);

// The name of the verbiage template below the public root.
QString verbiageTemplatePath(const QString &fullPublicRootPath);

} // namespace DataSetup
