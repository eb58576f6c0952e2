// SPDX-License-Identifier: GPL-2.0-or-later
#include "utilityserver.h"

#include "platform/error/objectnotset.h"
#include "platform/widgets/modaldialog.h"
#include "shell/catalogue/frmcatalogeditor.h"
#include "shell/catalogue/verbiagecatalogues.h"

using namespace Qt::StringLiterals;

// Opens the catalogue editor for a utility number: utilityTable() maps the number to a table
// description, and ShowUtility() runs the editor over it on the database given to Initialize().
UtilityServer::~UtilityServer() = default;

void UtilityServer::Initialize(Db::Database *Database, const QString &Site)
{
    // Dropped first, so a failed second call leaves the server uninitialised instead of on the old
    // database.
    m_database = nullptr;
    if (!Database)
        throw ObjectNotSetError(u"UtilityServer"_s);
    m_database = Database;
    m_site = Site;
}

CatalogueTable UtilityServer::utilityTable(qint32 UtilityID)
{
    switch (UtilityID) {
    case 0:
        return VerbiageCatalogues::initials();
    case 1:
        return VerbiageCatalogues::findAndReplace();
    case 2:
        return VerbiageCatalogues::soapCategories();
    case 3:
        return VerbiageCatalogues::rangeOfMotionTables();
    case 4:
        return VerbiageCatalogues::orthoNeuroTests();
    case 22:
        return VerbiageCatalogues::dailyLivingSections();
    default:
        return {};
    }
}

void UtilityServer::ShowUtility(qint32 UtilityID, QWidget *Owner)
{
    // Checked before the number, so an uninitialised server throws even for an unknown utility.
    if (!m_database)
        throw ObjectNotSetError(u"UtilityServer"_s);
    const CatalogueTable table = utilityTable(UtilityID);
    // An empty table name is how utilityTable() reports an unknown number.
    if (table.table.isEmpty())
        return;
    ModalDialog<frmCatalogEditor> editor(*m_database, table, frmCatalogEditor::Mode::Edit, Owner);
    editor.exec();
}
