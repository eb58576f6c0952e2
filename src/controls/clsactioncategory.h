// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QComboBox;

namespace Db {
class Database;
}

// The category of a to-do action, over the rows of the saved query
// qryActionCategories (read once, when the object is made). The combo's list
// index of a category is the row's position in the query's order, not its id.
class clsActionCategory
{
public:
    // Reads the categories from the public database; a failure goes to the
    // program's error handler and leaves the list empty.
    explicit clsActionCategory(Db::Database &publicDb);
    clsActionCategory(const clsActionCategory &) = delete;
    clsActionCategory &operator=(const clsActionCategory &) = delete;

    // nullptr releases the bound combo box; a combo box is filled with every
    // category and shows the current one.
    void setCombo(QComboBox *combo);
    // An id below 0 or above the number of categories is taken as 1.
    void setId(qint16 id);
    // The selected category's id with a combo box bound, otherwise the
    // current id; no value when the combo box shows no selection.
    std::optional<qint16> id();
    // The current category's description, "" when there is none.
    QString Text() const;

    int rowCount() const { return int(m_rows.size()); }

private:
    struct Row
    {
        qint16 id = 0;
        QString description;
    };

    void PositionRow(qint16 id);

    QList<Row> m_rows;
    QPointer<QComboBox> m_combo;
    qint16 m_id = 0;
    int m_current = -1; // the current row, -1 for none
};
