// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/checklistcatalogue.h"
#include "platform/db/dbtypes.h"
#include "platform/db/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Db {
class Database;
}

// The rows of one Type of the check-list catalogue (tblSGVCheckList) as the
// check lists, list editors and list combos read and write them, through an
// updatable recordset kept for the object's lifetime. Every write is saved
// at once. Errors of the database (SpinologError) reach the caller.
//
// Every write of a shared row (Owner "*PUBLIC") goes through the gate of the
// customisation right (SharedRows): without it the user is told "You are
// not allowed to change the shared lists." and nothing is written.
class CheckListRows
{
public:
    // A row as a list shows it.
    struct Row
    {
        QString description; // empty for a Null description
        Db::Bookmark key;
    };

    // Every row of the Type, whoever owns it.
    static std::unique_ptr<CheckListRows> ofType(Db::Database &db, const QString &type);
    // The rows of the Type that the lists of `owner` show (its own and the
    // shared ones).
    static std::unique_ptr<CheckListRows> listedFor(
        Db::Database &db, const QString &type, const QString &owner);

    ~CheckListRows();
    CheckListRows(const CheckListRows &) = delete;
    CheckListRows &operator=(const CheckListRows &) = delete;

    // Reads the rows again: rows added elsewhere meanwhile are listed.
    void requery();
    // False for a table whose rows have no owner: all of them are shared.
    bool hasOwners() const;

    // Every row, first to last (none for an empty list).
    QList<Row> rows();
    // The descriptions of the rows that have one, first to last.
    QStringList descriptions();
    // Up to `capacity` rows following the row `from` (preceding it when
    // `backwards`), or from the first (last) row when `from` is none, each
    // handed to `take` as it is read: a failure on the way leaves those
    // taken before it.
    void read(const std::optional<Db::Bookmark> &from, bool backwards, int capacity,
        const std::function<void(const Row &)> &take);

    // Rows by their position, 0 being the first: the number of rows (exact),
    // a row's description (empty for a Null one) and key, a key's position.
    int count();
    QString description(int position);
    Db::Bookmark key(int position);
    int position(const Db::Bookmark &key);

    // The first row whose description is the text (letter case aside,
    // compared in the program, never through a criterion built from it).
    std::optional<Db::Bookmark> find(const QString &text);
    // Appends a row of the Type with the description as given, stamped;
    // its key, or none when the right is missing.
    std::optional<Db::Bookmark> append(const QString &type, const QString &description,
        const QString &owner = QString(CheckListCatalogue::SharedOwner));
    // Gives the row a new description, stamped; false when refused.
    bool rename(const Db::Bookmark &key, const QString &description);
    // Deletes the row; false when refused.
    bool remove(const Db::Bookmark &key);

    // The lists that keep their rows for their writes, opened when first
    // needed; `source` names the caller for errors.
    // Every row of the Type, whoever owns it: opened on the first call, left
    // as it is on a later one.
    static void openType(
        std::unique_ptr<CheckListRows> &rows, const QString &source, const QString &type);
    // The shared rows of the Type: opened on the first call, read again on
    // every later one.
    static QList<Row> readShared(
        std::unique_ptr<CheckListRows> &rows, const QString &source, const QString &type);

    // The index of the entry of the name, or -1: the entry listing the
    // catalogue's row of that name, else an entry the catalogue lacks that
    // carries the name (entries have a `Description`).
    template<typename Entry>
    static int entryNamed(
        const QList<Entry> &entries, CheckListRows *catalogue, const QString &name);

    // A name typed over a listed entry's (`typed`, Null when the name was
    // not edited): the catalogue row is renamed and `description` follows;
    // an entry whose row is gone is told "The entry was previously deleted.".
    // A rename the right refuses throws (SpinologError, permission denied)
    // so that the row stays in editing with what was typed.
    static void renameListed(CheckListRows *catalogue, const std::optional<Db::Bookmark> &row,
        QString &description, const QVariant &typed, const QString &source);

private:
    explicit CheckListRows(Db::Recordset rows);
    // The owner of the current row.
    QString owner() const;

    Db::Recordset m_rows;
};

template<typename Entry>
int CheckListRows::entryNamed(
    const QList<Entry> &entries, CheckListRows *catalogue, const QString &name)
{
    int index = -1;
    if (catalogue) {
        if (const std::optional<Db::Bookmark> row = catalogue->find(name))
            index = CheckListCatalogue::entryOfRow(entries, *row);
    }
    for (int i = 0; i < entries.size() && index < 0; ++i) {
        if (!entries.at(i).catalogueRow && entries.at(i).Description == name)
            index = i;
    }
    return index;
}
