// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsactioncategory.h"

#include "fieldsupport.h"

#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {
// Keeps the rows of a saved query in memory and translates between a category's id and its place
// in a combo box. setCombo and setId go through PositionRow, which turns an id into a row position
// that then serves directly as the combo's index. id() goes the other way, from the combo's index
// to the row's id, and updates the m_id and m_current that Text() depends on.
const QString ObjectName = u"clsActionCategory"_s;
}

clsActionCategory::clsActionCategory(Db::Database &publicDb)
{
    ErrorTrap trap(ObjectName, u"Class_Initialize"_s);
    trap.run(1, [&] {
        Db::Recordset rows = publicDb.queryDef(u"qryActionCategories"_s)
                                 .openRecordset(Db::RecordsetType::Snapshot);
        while (!rows.eof()) {
            m_rows.append(Row {
                qint16(rows.value(u"id"_s).toInt()), rows.value(u"Description"_s).toString() });
            rows.moveNext();
        }
    });
}

void clsActionCategory::setCombo(QComboBox *combo)
{
    if (!combo) {
        m_combo = nullptr;
        return;
    }
    ErrorTrap trap(ObjectName, u"Combo"_s);
    m_combo = combo;
    // The throw happens inside the trap, so an empty category list is handled as a trapped error;
    // the method then returns with the combo bound but not filled.
    if (!trap.run(1, [&] {
            if (m_rows.isEmpty())
                throw SpinologError(
                    ErrorNumber::NoCurrentRecord, u"No current record."_s, ObjectName);
        }))
        return;
    QStringList descriptions;
    for (const Row &row : std::as_const(m_rows))
        descriptions.append(row.description);
    FieldSupport::appendItems(*m_combo, descriptions);
    PositionRow(m_id);
    m_combo->setCurrentIndex(m_current);
}

void clsActionCategory::setId(qint16 id)
{
    // The limit is the number of rows, not the highest id: with 5 rows, 6 becomes 1. An id of 0
    // passes, and unless a row has that id the combo ends up with no selection.
    if (id < 0 || id > m_rows.size())
        id = 1;
    PositionRow(id);
    if (m_combo)
        m_combo->setCurrentIndex(m_current);
}

std::optional<qint16> clsActionCategory::id()
{
    if (m_combo) {
        const int index = m_combo->currentIndex();
        if (index < 0 || index >= m_rows.size())
            return std::nullopt;
        m_current = index;
        m_id = m_rows.at(index).id;
    }
    return m_id;
}

// Goes by m_current, which follows a pick made in the combo only once id() has been called.
QString clsActionCategory::Text() const
{
    if (m_current < 0 || m_current >= m_rows.size())
        return QString();
    return m_rows.at(m_current).description;
}

void clsActionCategory::PositionRow(qint16 id)
{
    // The id is kept even when no row matches, so id() can still return it while no combo is
    // bound.
    m_id = id;
    m_current = -1; // no row with the id: nothing is current
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == id) {
            m_current = int(i);
            return;
        }
    }
}
