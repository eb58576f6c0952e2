// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/referredpatients.h"
#include "platform/widgets/listrowsource.h"

#include <QDialog>
#include <QList>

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
    QList<ReferredPatients::Patient> m_rows;
    ListRowSource m_source;
    QString m_chart;
};
