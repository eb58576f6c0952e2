// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QComboBox;

namespace Db {
class Database;
}

// The shared care statuses of the catalogue, in its order, as the assessment
// offers them: a blank first entry, then one entry per status. List position
// k (k >= 1) stands for the status at catalogue position k - 1.
class CareStatusList
{
public:
    // Reads the shared ("*PUBLIC") statuses; raises SpinologError when it cannot.
    void open(Db::Database &db);
    bool isEmpty() const { return m_rows.isEmpty(); }

    // The blank entry and the statuses' descriptions.
    void fill(QComboBox *combo) const;
    // The id behind a list position; empty for the blank entry or none.
    QString idAt(int listIndex) const;
    // The list position of a status id; -1 when the catalogue lacks it.
    int listIndexOf(const QString &id) const;
    // The ids in catalogue order.
    QStringList ids() const;

private:
    QList<std::pair<QString, QString>> m_rows; // id, description
};
