// SPDX-License-Identifier: GPL-2.0-or-later
#include "clspatientstatus.h"

#include "fieldsupport.h"

#include "platform/error/spinologerror.h"

#include <QComboBox>

clsPatientStatus::clsPatientStatus()
    : CodedCombo(Scheme::ItemText, {})
    , m_statuses { QStringLiteral("Active"), QStringLiteral("Inactive"), QStringLiteral("PRN"),
        QStringLiteral("New Patient"), QStringLiteral("Dismissed"), QStringLiteral("Deceased"),
        QStringLiteral("Delete") }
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
    if (position < 0 || position >= m_statuses.size())
        throw SpinologError(
            9, QStringLiteral("Subscript out of range"), QStringLiteral("clsPatientStatus"));
    m_statuses.insert(position, text);
    if (Combo())
        FieldSupport::insertItem(*Combo(), position, text);
}
