// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QWidget;
namespace Db {
class Database;
}

struct CatalogueTable;

// The catalogue server: editors and pickers of the shared catalogues
// (carriers, account types, attorneys, diagnoses, employers, providers,
// referring physicians), each the one catalogue editor over the catalogue's
// table. It must be initialised with the program's open databases and site
// before any other use (an operation of a server that is not initialised
// throws error 91); a server whose initialisation failed counts as not
// initialised, and the next user initialises it again. The editors are
// modal and owned by the window passed in.
class CatalogServer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~CatalogServer() override;

    // Binds the server to the databases (not owned) and the site. Throws
    // what the binding throws; the server is then not initialised.
    void Initialize(
        Db::Database *publicDatabase, Db::Database *systemDatabase, const QString &site);
    bool isInitialized() const { return m_initialized; }
    Db::Database *publicDatabase() const { return m_public; }
    Db::Database *systemDatabase() const { return m_system; }
    QString site() const { return m_site; }

    // The carrier catalogue, with the carrier CarrierKey current; Answer is 1
    // when a carrier was added, changed or deleted, else 0.
    virtual void EditCarriers(QWidget *Owner, QString &CarrierKey, int &Answer);
    // The coverage plans of the carrier CarrierKey (named Company); true when
    // a plan was stored.
    virtual bool EditCoverages(QWidget *Owner, const QString &CarrierKey, const QString &Company);
    virtual void EditAccountTypes(QWidget *Owner);
    virtual void EditAttorneys(QWidget *Owner);
    virtual void EditDiagnoses(QWidget *Owner);
    virtual void EditEmployers(QWidget *Owner);
    virtual void EditProviders(QWidget *Owner);
    virtual void EditReferringPhysicians(QWidget *Owner);
    // A carrier picker; Chosen is True (-1) with the picked carrier's key and
    // name, else 0 and both left as they were.
    virtual void SelectCarrier(
        QWidget *Owner, QString &CarrierKey, QString &CarrierName, int &Chosen);

    // A picker of catalogue Kind (1 attorneys, 3 employers; any other kind
    // picks nothing). Afterwards the Selected... members describe the entry.
    enum BrowseKind { BrowseAttorneys = 1, BrowseEmployers = 3 };
    virtual void Browse(QWidget *Owner, int Kind);
    QString SelectedID() const { return m_selectedId; }
    QString SelectedName() const { return m_selectedName; }
    // Line 1 to 7 of the picked entry's address block (empty out of range).
    QString SelectedLine(int Line) const { return m_selectedLines.value(Line - 1); }
    QString SelectedRemarks() const { return m_selectedRemarks; }
    // The picked entry's columns by name ("ID", the name, "Address" ...);
    // empty when none was picked.
    QVariantMap SelectedEntry() const { return m_selectedEntry; }

Q_SIGNALS:
    // Catalogue data changed; the argument is not used.
    void RefreshData(const QVariant &Argument);

protected:
    // The server's own preparation once Initialize has bound the databases;
    // what it throws leaves the server not initialised.
    virtual void prepareServer() { }
    // Runs the catalogue's editor; true when an entry was added, changed or
    // deleted (RefreshData is raised then). `picked` receives the entry
    // picked in browse mode, `current` names the entry to start on.
    bool runEditor(QWidget *owner, const CatalogueTable &table, bool browse,
        const QVariantMap &current = {}, QVariantMap *picked = nullptr);

private:
    Db::Database *m_public = nullptr; // not owned
    Db::Database *m_system = nullptr; // not owned
    QString m_site;
    bool m_initialized = false;
    QString m_selectedId;
    QString m_selectedName;
    QStringList m_selectedLines;
    QString m_selectedRemarks;
    QVariantMap m_selectedEntry;
};
