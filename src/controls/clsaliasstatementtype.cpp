// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasstatementtype.h"

#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

// Offers three statement codes in a combo and translates between a code and its text through
// m_alias, where a text's index is its code.
clsAliasStatementType::clsAliasStatementType()
    : CodedCombo(Scheme::Mapped,
        {
            { 1, QString(), u"Always"_s },
            { 0, QString(), u"Never"_s },
            { 2, QString(), u"Minimum Due"_s },
        })
    , m_alias { u"Never"_s, u"Always"_s, u"Minimum Due"_s }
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
        throw SpinologError(9, u"Subscript out of range"_s, u"clsAliasStatementType"_s);
    return m_alias.at(position);
}

qint16 clsAliasStatementType::AliasToValue(const QString &text) const
{
    // The index found is the code, so "Minimum Due" gives 2. A text not found gives -1, which is
    // returned as 0, the code of "Never".
    const qsizetype code = m_alias.indexOf(text);
    return code < 0 ? 0 : qint16(code);
}
