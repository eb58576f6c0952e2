// SPDX-License-Identifier: GPL-2.0-or-later
#include "comboboxwidth.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

void fillComboToLongest(QComboBox &box, const QStringList &captions)
{
    box.addItems(captions);
    box.setMinimumContentsLength(0);
    widenComboTo(box, captions);
}

void widenComboTo(QComboBox &box, const QStringList &captions)
{
    if (captions.isEmpty())
        return;
    // The longest caption in characters, and the first (a new-record entry
    // may be set in wider letters than the dates below it).
    const auto longest = std::max_element(captions.cbegin(), captions.cend(),
        [](const QString &a, const QString &b) { return a.size() < b.size(); });
    const QFontMetrics metrics = box.fontMetrics();
    const int widest = std::max(
        metrics.horizontalAdvance(*longest), metrics.horizontalAdvance(captions.constFirst()));
    const int perCharacter = std::max(1, metrics.horizontalAdvance(QLatin1Char('x')));
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setMinimumContentsLength(
        std::max(box.minimumContentsLength(), (widest + perCharacter - 1) / perCharacter));
}
