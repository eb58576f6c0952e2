// SPDX-License-Identifier: GPL-2.0-or-later
#include "catalogserver.h"

#include "insurance/frmcoverageeditor.h"
#include "platform/error/objectnotset.h"
#include "platform/widgets/modaldialog.h"
#include "shell/catalogue/cataloguetable.h"
#include "shell/catalogue/frmcatalogeditor.h"
#include "shell/clspreference.h"
#include "shell/shellsession.h"

#include <QWidget>

using namespace Qt::StringLiterals;

// Opens the modal catalogue editors and pickers on the bound public database and carries their
// results back. Apart from EditCoverages, which runs a dialog of its own, the operations choose a
// catalogue description and go through runEditor; it requires a completed Initialize, runs the
// dialog and raises RefreshData after a change. Browse keeps its picked entry in members that last
// until the next Browse.
CatalogServer::~CatalogServer() = default;

void CatalogServer::Initialize(
    Db::Database *publicDatabase, Db::Database *systemDatabase, const QString &site)
{
    // Cleared first and set last, so an exception from prepareServer leaves the server
    // uninitialised even when an earlier Initialize had succeeded.
    m_initialized = false;
    m_public = publicDatabase;
    m_system = systemDatabase;
    m_site = site;
    prepareServer();
    m_initialized = true;
}

bool CatalogServer::runEditor(QWidget *owner, const CatalogueTable &table, bool browse,
    const QVariantMap &current, QVariantMap *picked)
{
    if (!m_initialized || !m_public)
        throw ObjectNotSetError(u"CatalogServer"_s);
    bool changed = false;
    {
        // The inner block ends the dialog's life before RefreshData is raised, so the receivers
        // run with the editor already gone.
        ModalDialog<frmCatalogEditor> editor(*m_public, table,
            browse ? frmCatalogEditor::Mode::Browse : frmCatalogEditor::Mode::Edit, owner);
        editor->selectKey(current);
        // After Gone the editor is not read again: picked stays as it was and no signal is raised.
        if (editor.exec() == ModalResult::Gone)
            return false;
        changed = editor->changed();
        if (picked)
            *picked = editor->picked();
    }
    // This holds in browse mode too: a picker whose editor reports a change also raises the
    // signal.
    if (changed)
        Q_EMIT RefreshData(QVariant());
    return changed;
}

void CatalogServer::EditCarriers(QWidget *Owner, QString &CarrierKey, int &Answer)
{
    const bool changed
        = runEditor(Owner, OfficeCatalogues::carriers(), false, { { u"ID"_s, CarrierKey } });
    // CarrierKey only names the entry to start on; it is not written back, although it is passed
    // by reference.
    Answer = changed ? 1 : 0;
}

bool CatalogServer::EditCoverages(QWidget *Owner, const QString &CarrierKey, const QString &Company)
{
    if (!m_initialized || !m_public)
        throw ObjectNotSetError(u"CatalogServer"_s);
    const ShellSession *shell = ShellSession::current();
    // Without a session or its preferences the tone is 1.
    const qint16 saveTone = shell && shell->gPreference ? shell->gPreference->SaveTone : 1;
    ModalDialog<frmCoverageEditor> editor(CarrierKey, Company, saveTone, m_public, Owner);
    if (editor.exec() == ModalResult::Gone)
        return false;
    return editor->changed();
}

void CatalogServer::EditAccountTypes(QWidget *Owner)
{
    runEditor(Owner, OfficeCatalogues::accountTypes(), false);
}

void CatalogServer::EditAttorneys(QWidget *Owner)
{
    runEditor(Owner, OfficeCatalogues::attorneys(), false);
}

void CatalogServer::EditDiagnoses(QWidget *Owner)
{
    runEditor(Owner, OfficeCatalogues::diagnoses(), false);
}

void CatalogServer::EditEmployers(QWidget *Owner)
{
    runEditor(Owner, OfficeCatalogues::employers(), false);
}

void CatalogServer::EditProviders(QWidget *Owner)
{
    runEditor(Owner, OfficeCatalogues::providers(), false);
}

void CatalogServer::EditReferringPhysicians(QWidget *Owner)
{
    runEditor(Owner, OfficeCatalogues::referringPhysicians(), false);
}

void CatalogServer::SelectCarrier(
    QWidget *Owner, QString &CarrierKey, QString &CarrierName, int &Chosen)
{
    const CatalogueTable table = OfficeCatalogues::carriers();
    QVariantMap picked;
    runEditor(Owner, table, true, { { u"ID"_s, CarrierKey } }, &picked);
    Chosen = picked.isEmpty() ? 0 : -1;
    if (picked.isEmpty())
        return;
    CarrierKey = picked.value(u"ID"_s).toString();
    CarrierName = picked.value(table.nameField).toString();
}

void CatalogServer::Browse(QWidget *Owner, int Kind)
{
    // The last pick is cleared before anything can return or throw, so an unknown Kind or an empty
    // pick leaves no stale entry behind.
    m_selectedId.clear();
    m_selectedName.clear();
    m_selectedLines.clear();
    m_selectedRemarks.clear();
    m_selectedEntry.clear();
    CatalogueTable table;
    if (Kind == BrowseAttorneys)
        table = OfficeCatalogues::attorneys();
    else if (Kind == BrowseEmployers)
        table = OfficeCatalogues::employers();
    else
        return;
    QVariantMap picked;
    runEditor(Owner, table, true, {}, &picked);
    if (picked.isEmpty())
        return;
    // A column that the catalogue does not have gives empty text, so both catalogues can fill the
    // same block.
    const auto field
        = [&](const char *name) { return picked.value(QLatin1String(name)).toString(); };
    m_selectedId = field("ID");
    m_selectedName = picked.value(table.nameField).toString();
    // City "Reno", State "NV" and Zip "89501" give "Reno, NV 89501"; without the city the line is
    // "NV 89501", with no leading separator.
    QString place = field("City");
    if (!field("State").isEmpty())
        place += (place.isEmpty() ? QString() : u", "_s) + field("State");
    if (!field("Zip").isEmpty())
        place += (place.isEmpty() ? QString() : u" "_s) + field("Zip");
    m_selectedLines = { m_selectedName, field("Contact"), field("Address"), place, field("Phone"),
        field("Fax"), field("Status") };
    m_selectedRemarks = field("Remarks");
    m_selectedEntry = picked;
}
