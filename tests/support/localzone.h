// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>

// The process's local time zone, as TZ names it, while this lives; the zone
// before is put back at the end.
class LocalZone
{
public:
    explicit LocalZone(const QByteArray &zone);
    ~LocalZone();
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray m_saved;
    bool m_hadZone = false;
};
