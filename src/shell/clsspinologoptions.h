// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QString>
#include <QVariant>

#include <array>

class QWidget;

// The per-user options: fourteen named values of one user, kept one row per
// option and user in "tblSGVPreference" of the public database and read
// through "qrySGVGetPreference". An option without a row keeps its initial
// value; a row with an empty (Null) value gives the option's Null value.
class clsSpinologOptions
{
public:
    enum Index {
        AUTOOPEN = 0,
        DISPONTOP,
        PSINC,
        BODYVIEW,
        BUTTONGRP,
        INITIAL,
        STATUS,
        ONBODYVIEW,
        TONEDIR,
        TONELRB,
        TONETYPE,
        ROMORDER,
        CUSTOMDX,
        SUBNPSINT,
        OptionCount
    };

    // Sets the initial values, then reads the owner's rows (errors are
    // raised to the caller).
    explicit clsSpinologOptions(QString owner);

    QString Owner() const { return m_owner; }
    static QString OptionId(int index);

    // Loads the owner's stored values over the table.
    void ReadData();
    // The value of the option; an index outside 0 to 13 raises error 9.
    QVariant GetOption(int index) const;
    // Changes the value in memory only.
    QVariant SetOption(int index, const QVariant &value);
    // Writes all fourteen values for the owner.
    void Update();
    // Shows the options window (owned by `owner`); what the user confirms
    // is stored through Update.
    void Edit(QWidget *owner = nullptr);

    // A stored Boolean reads back as text: "True"/"False" and "-1"/"0" (and
    // any number, non-zero being true) are understood.
    static bool toBoolean(const QVariant &value);

private:
    void checkIndex(int index) const;

    QString m_owner;
    std::array<QVariant, OptionCount> m_values;
    Db::Recordset m_rows;
};
