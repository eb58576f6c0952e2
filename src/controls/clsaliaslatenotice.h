// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <QStringList>

#include <optional>

// The kind of late notice an account gets: the code is the list index
// (0 "Normal", 1 "Gentle", 2 "Persistent", 3 "None").
class clsAliasLateNotice : public CodedCombo
{
public:
    clsAliasLateNotice();

    void setCombo(QComboBox *combo) { bind(combo); }
    // A code outside 0 .. 3 is taken as 0 ("Normal"); no value clears the
    // selection.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }
    // Takes "None" (list index 3) out of the list.
    void RemoveNone();

    QString ValueToAlias(qint16 code) const;
    int count() const { return int(m_alias.size()); }
    // Another position raises "Subscript out of range" (9).
    QString AliasString(qint16 position) const;
    // The position of the text, or 4 (the count) when it is none of them.
    qint16 AliasToValue(const QString &text) const;

private:
    QStringList m_alias;
};
