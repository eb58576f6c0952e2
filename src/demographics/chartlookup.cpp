// SPDX-License-Identifier: GPL-2.0-or-later
#include "chartlookup.h"

bool FindChart(const QString &chart, QLineEdit *chartBox, QLineEdit *nameBox)
{
    Q_UNUSED(chart)
    Q_UNUSED(chartBox)
    Q_UNUSED(nameBox)
    return false;
}

void SelectChart(QLineEdit *chartBox, QLineEdit *nameBox)
{
    Q_UNUSED(chartBox)
    Q_UNUSED(nameBox)
}
