// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaslatenotice.h"

#include "platform/error/spinologerror.h"

#include <QComboBox>

clsAliasLateNotice::clsAliasLateNotice()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QStringLiteral("Normal") },
            { 1, QString(), QStringLiteral("Gentle") },
            { 2, QString(), QStringLiteral("Persistent") },
            { 3, QString(), QStringLiteral("None") },
        })
    , m_alias { QStringLiteral("Normal"), QStringLiteral("Gentle"), QStringLiteral("Persistent"),
        QStringLiteral("None") }
{ }

void clsAliasLateNotice::setValue(std::optional<qint16> code)
{
    if (!code) {
        setListIndex(-1);
        return;
    }
    selectCode(*code < 0 || *code > 3 ? 0 : *code);
}

void clsAliasLateNotice::RemoveNone()
{
    if (Combo() && Combo()->count() > 3)
        Combo()->removeItem(3);
}

QString clsAliasLateNotice::ValueToAlias(qint16 code) const
{
    return code >= 0 && code < m_alias.size() ? m_alias.at(code) : QString();
}

QString clsAliasLateNotice::AliasString(qint16 position) const
{
    if (position < 0 || position >= m_alias.size())
        throw SpinologError(
            9, QStringLiteral("Subscript out of range"), QStringLiteral("clsAliasLateNotice"));
    return m_alias.at(position);
}

qint16 clsAliasLateNotice::AliasToValue(const QString &text) const
{
    const qsizetype position = m_alias.indexOf(text);
    return position < 0 ? qint16(count()) : qint16(position);
}
