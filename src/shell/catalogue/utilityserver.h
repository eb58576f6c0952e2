// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>

struct CatalogueTable;
class QWidget;
namespace Db {
class Database;
}

// The utility server: the note and objective catalogues by utility number
// (0 initials, 1 find and replace, 2 note categories, 3 range-of-motion
// tables, 4 orthopaedic and neurological tests, 22 activities of daily
// living), each the catalogue editor over its table. Initialise it before
// use; an unknown number shows nothing.
class UtilityServer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~UtilityServer() override;

    // Binds the server to the public database (not owned) and the site;
    // throws when it cannot, and the server is then not initialised.
    virtual void Initialize(Db::Database *Database, const QString &Site);
    bool isInitialized() const { return m_database != nullptr; }

    // Shows the utility owned by Owner and returns when the user closed it.
    virtual void ShowUtility(qint32 UtilityID, QWidget *Owner);

    // The catalogue of a utility; an empty table for an unknown number.
    static CatalogueTable utilityTable(qint32 UtilityID);

private:
    Db::Database *m_database = nullptr; // not owned
    QString m_site;
};
