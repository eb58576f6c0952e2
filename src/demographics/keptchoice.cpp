// SPDX-License-Identifier: GPL-2.0-or-later
#include "keptchoice.h"

#include <QComboBox>

KeptChoice::KeptChoice(QComboBox *combo)
    : m_combo(combo)
{ }

void KeptChoice::keep(const QString &stored, bool shown)
{
    forget();
    if (!m_combo || shown || stored.isEmpty())
        return;
    m_kept = stored;
    m_combo->addItem(stored);
    m_index = m_combo->count() - 1;
    m_combo->setItemData(m_index, QObject::tr("Stored value, not in the list"), Qt::ToolTipRole);
    m_combo->setCurrentIndex(m_index);
}

bool KeptChoice::isKeptChosen() const
{
    return m_combo && m_index >= 0 && m_combo->currentIndex() == m_index;
}

QString KeptChoice::value(const QString &listValue) const
{
    return isKeptChosen() ? m_kept : listValue;
}

void KeptChoice::forget()
{
    if (m_combo && m_index >= 0 && m_index < m_combo->count())
        m_combo->removeItem(m_index);
    m_index = -1;
    m_kept.clear();
}
