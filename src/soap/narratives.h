// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// The narratives of SG_DNI: free rich-text documents about a patient, named
// after the template they were generated from. Rows are named by RecordID.
namespace Narratives {

struct Entry
{
    qint64 id = 0;
    QVariant noteDate; // Null for a narrative without date
    QString category;
    QString enteredBy;
};

// The chart's narratives, newest first; those without a date last.
QList<Entry> ChartNarratives(Db::Database &db, const QString &chart);

struct Stored
{
    QString category;
    bool hasRichText = false; // binNote is set
    QByteArray richText; // binNote
    QString olderText; // Note, the older layout's plain text
};
// Error 3021 when the row is gone.
Stored Read(Db::Database &db, qint64 id);

// Stores a new narrative of the chart, dated now, under the name (cut to the
// column's size); returns its RecordID.
qint64 Add(Db::Database &db, const QString &chart, const QString &name, const QByteArray &rtf,
    const QString &user);
// Stores the document over the narrative.
void Update(Db::Database &db, qint64 id, const QByteArray &rtf);
void Delete(Db::Database &db, qint64 id);

} // namespace Narratives
