// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/policytransactions.h"

#include <QDateTime>
#include <QDialog>
#include <QList>

#include <memory>

class ListRowSource;
namespace Ui {
class frmPatInsLateBill;
}
namespace Db {
class Database;
}

// Late billing: the patient's transactions of patient responsibility, of
// which the user picks some or all and bills them to one policy. The billing
// marks the rows billed to the policy and moves their total from the
// patient's balance to the insurance balance, in one transaction; it closes
// the dialog when done. A failure changes nothing and keeps the dialog open
// with its selection (a row billed elsewhere meanwhile: the rows read again).
// Escape closes it without a write.
class frmPatInsLateBill : public QDialog
{
    Q_OBJECT

public:
    // `database` is not owned; nullptr bills in the program's public database.
    explicit frmPatInsLateBill(QWidget *parent = nullptr, Db::Database *database = nullptr);
    ~frmPatInsLateBill() override;

    // Set by the caller before the dialog is shown.
    void setChart(const QString &chart) { m_chart = chart; }
    void setCarrier(const QString &company) { m_carrier = company; }
    void setCarrierID(const QString &carrierId) { m_carrierId = carrierId; }
    void setCarrierCreated(const QDateTime &created) { m_carrierCreated = created; }

    // Reads the chart's rows into the grid; "Select All" is usable when there are some.
    void Display();
    // Ticks or clears every row, by "Select All".
    void SelectTransactions();
    // Bills the selected rows; true when they were billed.
    bool BillSelectedTransactions();
    // "Change" is usable while a row is selected.
    void EnableChange();

    const QList<PolicyTransactions::LateBillRow> &rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Db::Database &database() const;
    void commandClicked();

    std::unique_ptr<Ui::frmPatInsLateBill> ui;
    Db::Database *m_database; // not owned
    QList<PolicyTransactions::LateBillRow> m_rows;
    std::unique_ptr<ListRowSource> m_source;
    QString m_chart;
    QString m_carrier;
    QString m_carrierId;
    QDateTime m_carrierCreated;
    bool m_loaded = false;
};
