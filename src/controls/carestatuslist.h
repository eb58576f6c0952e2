// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

namespace Db {
class Database;
}

// The shared ("*PUBLIC") care statuses of the catalogue, in its order: the
// one reader of them for the assessment, its tab in the diagnosis window and
// the treatment plan. A drop-down gets a blank first entry, then one entry
// per status, so list position k (k >= 1) stands for status k - 1.
class CareStatusList
{
public:
    struct Entry
    {
        QString id; // empty where the catalogue holds none
        QString description; // "<Empty>" where the catalogue holds none
    };

    // Reads the statuses; throws SpinologError when it cannot.
    static CareStatusList read(Db::Database &db);

    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The blank entry and the statuses' descriptions.
    void fill(QComboBox *combo) const;
    // The id behind a list position; empty for the blank entry or none.
    QString idAt(int listIndex) const;
    // The list position of a status id; -1 when the catalogue lacks it.
    int listIndexOf(const QString &id) const;
    bool contains(const QString &id) const { return listIndexOf(id) >= 0; }
    // The ids in catalogue order, rows without one left out.
    QStringList ids() const;

private:
    QList<Entry> m_entries;
};
