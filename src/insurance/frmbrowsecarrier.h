// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/cataloguesearch.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class frmBrowseCarrier;
}
namespace Db {
class Database;
}
class ListRowSource;
class QAbstractButton;

// The modal browser of one outside-party catalogue (1 attorneys, 2
// carriers, 3 employers, 8 referring physicians): a search by first letter,
// by a text in one column or in any, listed in a grid. The caller sets Catalog and HideInactive,
// shows it with exec() and reads SelectedID afterwards: the chosen row's ID, or empty when the
// window was closed without a choice. It never writes a catalogue.
class frmBrowseCarrier : public QDialog
{
    Q_OBJECT

public:
    // `database` is not owned; nullptr searches the program's public database.
    explicit frmBrowseCarrier(QWidget *parent = nullptr, Db::Database *database = nullptr);
    ~frmBrowseCarrier() override;

    // Takes the grid's current row as the choice and hides the window.
    void Selected();
    void setCatalog(qint16 kind);
    void setHideInactive(bool hide);

    QString SelectedID() const { return m_selectedId; }
    QString SelectedName() const { return m_selectedName; }
    QString SelectedContact() const { return m_selectedContact; }
    QString SelectedAddress() const { return m_selectedAddress; }
    QString SelectedCity() const { return m_selectedCity; }
    QString SelectedState() const { return m_selectedState; }
    QString SelectedZIP() const { return m_selectedZip; }
    QString SelectedPhone() const { return m_selectedPhone; }
    QString SelectedFax() const { return m_selectedFax; }
    QString SelectedRemarks() const { return m_selectedRemarks; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Db::Database &database() const;
    // One search; a failure leaves the previous list as it was.
    void Browse(const QString &pattern, bool byName = false);
    void findClicked();
    void letterClicked(QAbstractButton *letter);
    bool hasListedRows() const;

    std::unique_ptr<Ui::frmBrowseCarrier> ui;
    Db::Database *m_database; // not owned
    QList<CatalogueSearch::Found> m_found; // the last search's rows
    std::unique_ptr<ListRowSource> m_source;
    qint16 m_kind = 0;
    bool m_hideInactive = false;
    QString m_selectedId;
    QString m_selectedName;
    QString m_selectedContact;
    QString m_selectedAddress;
    QString m_selectedCity;
    QString m_selectedState;
    QString m_selectedZip;
    QString m_selectedPhone;
    QString m_selectedFax;
    QString m_selectedRemarks;
};
