// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// One body region of a sensory test with its finding: normal (150),
// anaesthesia (151), hyperaesthesia (152), hypoaesthesia (153) or
// paraesthesia (154), and an optional note on the sensation.
//
// Its text is the name, "~", the finding as one character (the Windows-1252
// character of its number), "~", the note or one blank, "~". A "~", "|",
// "<" or ">" typed in the name or the note is written as an entity.
class clsSTRegion
{
public:
    static constexpr int Normal = 150;
    static constexpr int Anesthesia = 151;
    static constexpr int Hyperesthesia = 152;
    static constexpr int Hypoesthesia = 153;
    static constexpr int Paraesthesia = 154;

    QString sRegion;
    int iFinding = 0;
    QString sSensation;

    // Raises "Invalid procedure call" (5) for a finding that is no
    // character (outside 0 to 255).
    QString Data() const;
    // Reads the fields closed by "~". Raises "Invalid procedure call" (5)
    // when the finding field is empty; the name has been taken by then.
    void setData(const QString &text);

    // "Normal" ... "Paraesthesia", with the note for the last three; empty
    // for a code outside 150 to 154.
    QString findingText() const;
    bool hasFindingText() const { return iFinding >= Normal && iFinding <= Paraesthesia; }
};
