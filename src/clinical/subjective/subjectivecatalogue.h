// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// One complaint catalogue of the local verbiage database (statuses, grades,
// adjectives ...): its shared ("*PUBLIC") rows of id and description, read
// once in the order of its saved query. A row is found by its position in
// that order, the position the subjective window's lists keep for it.
class SubjectiveCatalogue
{
public:
    SubjectiveCatalogue() = default;

    // Reads the rows of the saved query (qrySGVGetStatus ...); throws
    // SpinologError when they cannot be read.
    static SubjectiveCatalogue read(Db::Database &db, const QString &query);

    qsizetype count() const { return m_rows.size(); }
    // The position of the first row with the id; -1 when none.
    int find(const QString &id) const;
    // The id of the row at the position; empty when there is no such row.
    QString id(int position) const;
    // The description of the row at the position: an empty text for a
    // missing one (or no such row), and `nullText` for a Null.
    QString description(int position, const QString &nullText = QString()) const;
    // The description of the first row with the id; empty when none.
    QString descriptionOf(const QString &id) const;

private:
    struct Row
    {
        QString id;
        QVariant description;
    };

    QList<Row> m_rows;
    QHash<QString, int> m_positions; // the first row of each id
};
