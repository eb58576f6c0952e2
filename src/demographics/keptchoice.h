// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QString>

class QComboBox;

// A drop-down list whose stored value may be one the list has no entry for:
// a state code in another letter case, a race or status the site no longer
// offers, an inactive provider. Such a value gets an entry of its own, at the
// end of the list, and stays chosen until the user picks another entry, so
// the next save writes it back unchanged instead of wiping it.
class KeptChoice
{
public:
    explicit KeptChoice(QComboBox *combo);

    // After the list's own rule has run for `stored`: when the value is not
    // empty and the list does not show it, adds its entry and chooses it.
    // `shown` tells whether the list's rule took the value.
    void keep(const QString &stored, bool shown);
    // The value to store: the kept value while its entry is chosen, else
    // `listValue` (what the list's own rule reads).
    QString value(const QString &listValue) const;
    bool isKeptChosen() const;
    // Removes the kept entry (before the list shows another record).
    void forget();

private:
    QPointer<QComboBox> m_combo;
    QString m_kept;
    int m_index = -1;
};
