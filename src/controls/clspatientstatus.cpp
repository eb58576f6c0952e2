// SPDX-License-Identifier: GPL-2.0-or-later
#include "clspatientstatus.h"

#include "fieldsupport.h"

#include "platform/error/spinologerror.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Keeps its own ordered status list and hands the base class no entries. A list position stands
// for a status, so setValue and Value translate between text and index, and AddItem inserts at the
// same place in both lists.
clsPatientStatus::clsPatientStatus()
    : CodedCombo(Scheme::ItemText, {})
    , m_statuses { u"Active"_s, u"Inactive"_s, u"PRN"_s, u"New Patient"_s, u"Dismissed"_s,
        u"Deceased"_s, u"Delete"_s }
{ }

void clsPatientStatus::setCombo(QComboBox *combo)
{
    bind(combo);
    if (combo)
        FieldSupport::appendItems(*combo, m_statuses);
}

void clsPatientStatus::setValue(const QString &status)
{
    const qsizetype position = m_statuses.indexOf(status);
    // Once "All" is inserted at 0, an unknown text selects it instead of "Active".
    setListIndex(position < 0 ? 0 : int(position));
}

QString clsPatientStatus::Value() const
{
    const int index = listIndex();
    if (index < 0 || index >= m_statuses.size())
        return QString();
    return m_statuses.at(index);
}

void clsPatientStatus::AddItem(const QString &text, qint16 position)
{
    // With the seven initial statuses, 6 is the last position accepted.
    if (position < 0 || position >= m_statuses.size())
        throw SpinologError(9, u"Subscript out of range"_s, u"clsPatientStatus"_s);
    m_statuses.insert(position, text);
    if (Combo())
        FieldSupport::insertItem(*Combo(), position, text);
}
