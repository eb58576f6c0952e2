// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QtGlobal>

// The modification stamp of a row shared with the handheld: the time of the
// write as a 64-bit count of 100-nanosecond intervals since 1 January 1601
// (UTC), stored as two signed 32-bit halves in ftModifiedHigh and
// ftModifiedLow. The program only stores stamps; the handheld's
// synchronisation reads them.
//
// A writer captures once per row and stores both halves of that capture:
//
//     ModifiedTime stamp;
//     stamp.CaptureModifiedTime();
//     row.setValue(u"ftModifiedHigh"_s, stamp.GetModifiedHigh());
//     row.setValue(u"ftModifiedLow"_s, stamp.GetModifiedLow());
//
// Before the first capture both halves are 0.
class ModifiedTime
{
public:
    // Takes the stamp of the program's clock now.
    void CaptureModifiedTime();
    qint32 GetModifiedHigh() const { return qint32(quint32(m_stamp >> 32)); }
    qint32 GetModifiedLow() const { return qint32(quint32(m_stamp & 0xffffffffu)); }

    quint64 stamp() const { return m_stamp; }

private:
    quint64 m_stamp = 0;
};
