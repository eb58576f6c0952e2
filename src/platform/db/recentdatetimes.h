// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace Db::Internal {

// The stored date texts of one read turned into local date-times, each text
// converted once while it is among the last few seen: the dates of a list
// repeat (a row's entry and change moments, a day's appointments), and the
// local time of a text costs the zone's rules each time it is worked out.
// A value given is the one SqlDialect::fromStorage gives for the text. Kept
// for one read only: the zone may change between reads, never within one.
class RecentDateTimes
{
public:
    QVariant value(const QString &text);

private:
    struct Entry
    {
        QString text;
        QVariant value;
    };
    static constexpr int Size = 4;
    std::array<Entry, Size> m_entries;
    int m_filled = 0;
    int m_next = 0; // the entry a new text replaces
};

} // namespace Db::Internal
