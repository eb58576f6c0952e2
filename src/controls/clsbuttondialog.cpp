// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsbuttondialog.h"

#include "platform/vb/strings.h"

#include <QAbstractButton>

// Keeps a trimmed text for a button and shows in bold whether one is held; the button is set
// first, since only setData changes the font.
void clsButtonDialog::setData(const QString &text)
{
    m_data = Vb::trim(text);
    if (!m_button)
        return;
    QFont font = m_button->font();
    font.setBold(!m_data.isEmpty());
    m_button->setFont(font);
}

QAbstractButton *clsButtonDialog::Button() const
{
    return m_button;
}

void clsButtonDialog::setButton(QAbstractButton *button)
{
    m_button = button;
}
