// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QWidget;
namespace Db {
class Database;
}

// The catalogue server: editors and pickers of the shared catalogues
// (carriers, account types, attorneys, diagnoses, employers, providers,
// referring physicians). It must be initialised with the program's open
// databases and site before any other use; a server whose initialisation
// failed counts as not initialised, and the next user initialises it again.
// The catalogue windows fill in the operations; this base offers none of
// them yet and does nothing when asked.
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

Q_SIGNALS:
    // Catalogue data changed; the argument is not used.
    void RefreshData(const QVariant &Argument);

protected:
    // The server's own part of the initialisation.
    virtual void initialize() { }

private:
    Db::Database *m_public = nullptr; // not owned
    Db::Database *m_system = nullptr; // not owned
    QString m_site;
    bool m_initialized = false;
};
