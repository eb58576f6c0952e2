// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The complaints offered for one body region: the description of the set
// from the superset catalogue and its complaint codes, each followed by "~",
// from the general information row "ARSS~<id as 00000>".
class clsARSuperSet
{
public:
    QString Desc;
    QString Data;

    QString code() const { return m_code; }
    // Reads the set of a new, non-empty id while the catalogues are open. An
    // id without a catalogue row or without its row of codes leaves Desc and
    // Data as they were.
    void setCode(const QString &code);
    void Clear();

    // The key of the set's row of codes: "ARSS~" and the id padded to five digits.
    static QString generalInfoKey(const QString &id);

private:
    QString m_code;
};
