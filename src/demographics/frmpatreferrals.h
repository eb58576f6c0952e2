// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"
#include "platform/widgets/recordsetrowsource.h"

#include <QDialog>

class UnboundGrid;

// The patients a patient has referred: every patient whose ReferredBy is
// the chart, by admission date and name. Read-only; shown modal.
class frmPatReferrals : public QDialog
{
    Q_OBJECT

public:
    explicit frmPatReferrals(QWidget *parent = nullptr);
    ~frmPatReferrals() override;

    // Lists the referrals of the chart and captions the dialog with their
    // number; an empty chart (a patient not yet saved) lists nothing.
    void setChart(const QString &chart);
    QString Chart() const { return m_chart; }

private:
    UnboundGrid *m_grid; // owned by the dialog
    Db::Recordset m_rows;
    RecordsetRowSource m_source;
    QString m_chart;
};
