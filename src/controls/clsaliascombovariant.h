// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class QComboBox;

// Attaches a value of any kind (a record's bookmark) to each item of a combo
// box. The values are kept in slots in the order they were stored; an item's
// data (Qt::UserRole) is its slot number, which is what Bookmark takes. The
// last slot is always empty.
class clsAliasComboVariant
{
public:
    clsAliasComboVariant() = default;
    clsAliasComboVariant(const clsAliasComboVariant &) = delete;
    clsAliasComboVariant &operator=(const clsAliasComboVariant &) = delete;

    // Binds the combo box and drops every stored value; its items stay.
    void setCombo(QComboBox *combo);
    // Inserts the item at the list position (0 .. count) with the value.
    // Returns false, storing nothing, when there is no combo box or the
    // position lies outside the list.
    bool AddItemBookmark(const QString &text, const QVariant &value, int position);
    // Gives the existing item at the position a new value (in a new slot).
    bool SetItemBookmark(const QVariant &value, int position);
    // The value in the slot; "Bookmark index is out of range." and an empty
    // value for a slot that does not exist.
    QVariant Bookmark(int slot) const;

    int slotCount() const { return int(m_values.size()); }

private:
    int store(const QVariant &value);

    QPointer<QComboBox> m_combo;
    QList<QVariant> m_values { QVariant() };
};
