// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/diagnosisrows.h"

#include <QList>

#include <optional>

// The active diagnoses of the catalogue as the set grid's drop-down offers
// them: ordered by id, or by ICD code. The rows are read once per order and
// read again only when the order asked for changes.
class DxCodeList
{
public:
    using Order = DiagnosisRows::Order;
    using Row = DiagnosisRows::Code;

    // The rows in that order. Throws SpinologError.
    const QList<Row> &rows(Order order);
    // How often the catalogue has been read (tests).
    int reads() const { return m_reads; }

private:
    std::optional<Order> m_order;
    QList<Row> m_rows;
    int m_reads = 0;
};
