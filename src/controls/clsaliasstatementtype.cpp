// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasstatementtype.h"

#include "platform/error/spinologerror.h"

clsAliasStatementType::clsAliasStatementType()
    : CodedCombo(Scheme::Mapped,
        {
            { 1, QString(), QStringLiteral("Always") },
            { 0, QString(), QStringLiteral("Never") },
            { 2, QString(), QStringLiteral("Minimum Due") },
        })
    , m_alias { QStringLiteral("Never"), QStringLiteral("Always"), QStringLiteral("Minimum Due") }
{ }

void clsAliasStatementType::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}

QString clsAliasStatementType::ValueToAlias(qint16 code) const
{
    return code >= 0 && code < m_alias.size() ? m_alias.at(code) : QString();
}

QString clsAliasStatementType::AliasString(qint16 position) const
{
    if (position < 0 || position >= m_alias.size())
        throw SpinologError(
            9, QStringLiteral("Subscript out of range"), QStringLiteral("clsAliasStatementType"));
    return m_alias.at(position);
}

qint16 clsAliasStatementType::AliasToValue(const QString &text) const
{
    const qsizetype code = m_alias.indexOf(text);
    return code < 0 ? 0 : qint16(code);
}
