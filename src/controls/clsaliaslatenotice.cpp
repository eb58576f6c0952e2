// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaslatenotice.h"

#include "platform/error/spinologerror.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Holds the four notice kinds twice in the same order: as the combo's coded items and as m_alias.
// The alias methods use only m_alias, so they work without a combo box and are unaffected by
// RemoveNone.
clsAliasLateNotice::clsAliasLateNotice()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), u"Normal"_s },
            { 1, QString(), u"Gentle"_s },
            { 2, QString(), u"Persistent"_s },
            { 3, QString(), u"None"_s },
        })
    , m_alias { u"Normal"_s, u"Gentle"_s, u"Persistent"_s, u"None"_s }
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
    // The count test makes a second call harmless, and since "None" is the last of the four items,
    // codes 0 to 2 keep their positions.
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
        throw SpinologError(9, u"Subscript out of range"_s, u"clsAliasLateNotice"_s);
    return m_alias.at(position);
}

qint16 clsAliasLateNotice::AliasToValue(const QString &text) const
{
    const qsizetype position = m_alias.indexOf(text);
    // An unknown text gives 4, one past the last position; ValueToAlias answers that with an empty
    // text, while AliasString throws.
    return position < 0 ? qint16(count()) : qint16(position);
}
