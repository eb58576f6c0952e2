// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/claimnumberrows.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class ListRowSource;
namespace Ui {
class frmClaimNumbers;
}
namespace Db {
class Database;
}

// The patients whose policies carry a claim number: one row per policy with
// the number, its chart and the patient's name ("Last, First"), in the order
// of that name. It only lists; it is closed with its close box.
class frmClaimNumbers : public QDialog
{
    Q_OBJECT

public:
    using Match = ClaimNumberRows::Match;

    // `database` is not owned; nullptr looks in the program's public database.
    explicit frmClaimNumbers(QWidget *parent = nullptr, Db::Database *database = nullptr);
    ~frmClaimNumbers() override;

    // Set by the caller before the dialog is shown; compared exactly.
    void setClaimNumber(const QString &claimNumber) { m_claimNumber = claimNumber; }
    QString ClaimNumber() const { return m_claimNumber; }
    const QList<Match> &matches() const { return m_matches; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();

    std::unique_ptr<Ui::frmClaimNumbers> ui;
    Db::Database *m_database; // not owned
    std::unique_ptr<ListRowSource> m_source;
    QList<Match> m_matches;
    QString m_claimNumber;
    bool m_loaded = false;
};
