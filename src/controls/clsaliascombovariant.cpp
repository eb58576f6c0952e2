// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliascombovariant.h"

#include "fieldsupport.h"

#include "core/msgbox.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Links combo items to values of any kind through a slot number: store() puts the value in
// m_values, the item's data carries the slot, and Bookmark() turns the slot back into the value.
// setCombo comes first, because it resets the slots and nothing can be stored without a combo box.
void clsAliasComboVariant::setCombo(QComboBox *combo)
{
    m_combo = combo;
    m_values = { QVariant() };
}

int clsAliasComboVariant::store(const QVariant &value)
{
    // The value fills the empty last slot and a new empty one follows: the first value goes to
    // slot 0 and leaves two slots, the second goes to slot 1.
    const int slot = int(m_values.size()) - 1;
    m_values[slot] = value;
    m_values.append(QVariant());
    return slot;
}

bool clsAliasComboVariant::AddItemBookmark(const QString &text, const QVariant &value, int position)
{
    if (!m_combo || position < 0 || position > m_combo->count())
        return false;
    FieldSupport::insertItem(*m_combo, position, text);
    m_combo->setItemData(position, store(value));
    return true;
}

bool clsAliasComboVariant::SetItemBookmark(const QVariant &value, int position)
{
    if (!m_combo || position < 0 || position >= m_combo->count())
        return false;
    // The item's former slot is not reused, so slot numbers handed out earlier keep their values.
    m_combo->setItemData(position, store(value));
    return true;
}

QVariant clsAliasComboVariant::Bookmark(int slot) const
{
    if (slot < 0 || slot >= m_values.size()) {
        MsgBox(u"Bookmark index is out of range."_s, MsgBoxStyle::OKOnly);
        return QVariant();
    }
    return m_values.at(slot);
}
