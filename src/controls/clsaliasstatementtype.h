// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <QStringList>

#include <optional>

// When an account gets statements: 1 "Always", 0 "Never", 2 "Minimum Due"
// (listed in that order, so the codes do not follow the list).
class clsAliasStatementType : public CodedCombo
{
public:
    clsAliasStatementType();

    void setCombo(QComboBox *combo) { bind(combo); }
    // A code without an item leaves the selection as it was; no value clears it.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }

    // The text of a code, "" for any other code.
    QString ValueToAlias(qint16 code) const;
    int count() const { return int(m_alias.size()); }
    // The text at a position of the code-ordered texts; another position
    // raises "Subscript out of range" (9).
    QString AliasString(qint16 position) const;
    // 1 for "Always", 0 for "Never", 2 for "Minimum Due", and 0 for any other
    // text (case counts).
    qint16 AliasToValue(const QString &text) const;

private:
    QStringList m_alias; // by code
};
