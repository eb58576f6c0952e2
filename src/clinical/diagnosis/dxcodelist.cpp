// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxcodelist.h"

#include "core/datasession.h"

using namespace Qt::StringLiterals;

// Reads the catalogue when the order differs from the last one; a read that throws leaves the
// cache unchanged.
const QList<DxCodeList::Row> &DxCodeList::rows(Order order)
{
    if (m_order == order)
        return m_rows;
    m_rows = DiagnosisRows::activeCodes(DataSession::publicDatabase(u"frmPatDX"_s), order);
    ++m_reads;
    m_order = order;
    return m_rows;
}
