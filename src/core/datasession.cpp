// SPDX-License-Identifier: GPL-2.0-or-later
#include "datasession.h"

#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/errorofexception.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/listeditorlibrary.h"
#include "core/msgbox.h"
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/querydef.h"
#include "platform/db/workspace.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"

namespace {

DataSession *s_current = nullptr;

[[noreturn]] void objectNotSet()
{
    throw ObjectNotSetError(QStringLiteral("DataSession"));
}

// Closing the desktop data: what fails to close is dropped all the same, and
// the next object is still released.
void release(Db::Recordset &recordset)
{
    ignoringErrors([&] { recordset.close(); });
    recordset = Db::Recordset();
}

template<typename T> void release(std::unique_ptr<T> &object)
{
    ignoringErrors([&] { object.reset(); });
}

// A dynaset of a whole table; a missing table is the engine's "cannot find
// the input table" rather than a statement that fails to parse.
Db::Recordset openTableDynaset(Db::Database &db, const QString &table)
{
    if (db.tableOrdinalPosition(table) < 0)
        Db::raise(ErrorNumber::TableNotFound, Db::sourceDatabase(), table);
    return db.openRecordset(table, Db::RecordsetType::Dynaset);
}

void tellFailure(const QString &failureText, const std::exception &caught)
{
    const SpinologError error = errorOfException(caught);
    MsgBox(operationFailedText(failureText, error.number(), error.description()),
        MsgBoxStyle::Exclamation);
}

void closePublicLayer(DataSession &s)
{
    release(s.gQZDeletionsRS);
    release(s.gQZChangesRS);
    release(s.gAttorneyRS);
    release(s.gEmployerRS);
    release(s.gProviderRS);
    release(s.gAccountTypeRS);
    release(s.gDiagnosisRS);
    release(s.gSOAPDataRS);
    release(s.gNoteIndexRS);
    release(s.gStoredNoteRS);
    release(s.gNarrativeRS);
    release(s.gThirdPartyRS);
    release(s.gCarrierRS);
    release(s.gSystemDB);
    release(s.gPublicDB);
    release(s.gWorkspace);
}

} // namespace

DataSession::DataSession()
    : gDBEnvironment(std::make_unique<clsSGDatabase>())
{
    Q_ASSERT_X(!s_current, "DataSession", "one data session at a time");
    s_current = this;
}

DataSession::~DataSession()
{
    releaseAll();
    s_current = nullptr;
}

void DataSession::releaseAll()
{
    release(gSOAPCategoryRS);
    release(gGeneralInfoRS);
    release(gVerbiageDB);
    closePublicLayer(*this);
}

DataSession *DataSession::current()
{
    return s_current;
}

Db::Database &DataSession::publicDatabase(const QString &source)
{
    if (!s_current || !s_current->gPublicDB)
        throw ObjectNotSetError(source);
    return *s_current->gPublicDB;
}

Db::Database &DataSession::catalogueDatabase(const QString &source)
{
    if (s_current && s_current->gVerbiageDB)
        return *s_current->gVerbiageDB;
    return publicDatabase(source);
}

DataSession &dataSession()
{
    Q_ASSERT_X(s_current, "dataSession", "the program has no data session");
    return *s_current;
}

bool OpenPublicData(bool Open)
{
    DataSession &s = dataSession();
    if (!Open || s.gWorkspace || s.gPublicDB)
        closePublicLayer(s);
    if (!Open)
        return true;

    try {
        s.gDBEnvironment->InitializeDBEngine(s.gWorkspace);
        // A missing file has been silent, an open error has been reported.
        if (!s.gDBEnvironment->OpenPublicDatabase())
            return false;
        if (!s.gWorkspace)
            objectNotSet();
        s.gSystemDB = s.gWorkspace->openDatabase(s.gDBEnvironment->SystemPathName());
        SchemaSetup::attachCatalogue(*s.gSystemDB, SchemaSetup::Kind::System);

        Db::Database &db = *s.gPublicDB;
        s.gSOAPDataRS = db.openTable(QStringLiteral("SG_DSD"));
        s.gNoteIndexRS = db.openTable(QStringLiteral("SG_DSI"));
        s.gStoredNoteRS = db.openTable(QStringLiteral("SG_DSIRTF"));
        s.gStoredNoteRS.setLockEdits(false);
        s.gNarrativeRS = db.openTable(QStringLiteral("SG_DNI"));
        s.gDiagnosisRS = db.openTable(QStringLiteral("tblDiagnosis"));
        s.gEmployerRS
            = db.openRecordset(QStringLiteral("SELECT * FROM \"tblEmployer\" WHERE \"Status\" = ?"),
                Db::RecordsetType::Dynaset, { QStringLiteral("Active") });
        s.gAttorneyRS
            = db.openRecordset(QStringLiteral("SELECT * FROM \"tblAttorney\" WHERE \"Status\" = ?"),
                Db::RecordsetType::Dynaset, { QStringLiteral("Active") });
        s.gQZChangesRS = openTableDynaset(db, QStringLiteral("tblQZChanges"));
        s.gQZDeletionsRS = openTableDynaset(db, QStringLiteral("tblQZDeletions"));
        s.gQZChangesRS.setLockEdits(false);
        s.gThirdPartyRS = db.openTable(QStringLiteral("tblThirdParty"));
        s.gThirdPartyRS.setLockEdits(false);
        s.gCarrierRS = db.openTable(QStringLiteral("tblCarrier"));
        s.gCarrierRS.setLockEdits(false);
        return true;
    } catch (const std::exception &caught) {
        // What was opened before the failing step stays open.
        tellFailure(QStringLiteral("Unable to open database."), caught);
        return false;
    }
}

bool OpenDesktopData(bool Open, bool Silent, bool KeepVerbiage)
{
    DataSession &s = dataSession();
    if (!Open) {
        if (CoreSession *core = CoreSession::current()) {
            const CoreSession::DesktopCloseHooks &hooks = core->desktopCloseHooks;
            for (const auto *hook :
                { &hooks.CloseSubjective, &hooks.CloseTreatmentPlan, &hooks.UnloadSOAPDialog }) {
                if (*hook)
                    ignoringErrors(*hook);
            }
        }
        release(s.gSOAPCategoryRS);
        release(s.gGeneralInfoRS);
        if (!KeepVerbiage)
            release(s.gVerbiageDB);
        return true;
    }

    try {
        if (!KeepVerbiage) {
            if (!s.gWorkspace)
                objectNotSet();
            s.gVerbiageDB = s.gWorkspace->openDatabase(s.gDBEnvironment->VerbiagePathName());
            SchemaSetup::attachCatalogue(*s.gVerbiageDB, SchemaSetup::Kind::Verbiage);
        }
        if (!s.gVerbiageDB)
            objectNotSet();
        s.gGeneralInfoRS = s.gVerbiageDB->openTable(QStringLiteral("SG_DGI"));
        Db::QueryDef categories = s.gVerbiageDB->queryDef(QStringLiteral("qrySGVGetSOAPCategory"));
        categories.setParameter(QStringLiteral("Owner"), QStringLiteral("*PUBLIC"));
        s.gSOAPCategoryRS = categories.openRecordset(Db::RecordsetType::Dynaset);
        return true;
    } catch (const std::exception &caught) {
        if (!Silent)
            tellFailure(QStringLiteral("Unable to open desktop data."), caught);
        return false;
    }
}

void InitFettleworkDLL()
{
    DataSession &s = dataSession();
    if (s.listEditorInitialised)
        return;
    CoreSession *core = CoreSession::current();
    ListEditorLibrary *library = core ? core->listEditorLibrary() : nullptr;
    if (!library)
        return; // nothing registered yet: a later call hands the data over

    ErrorTrap trap(QStringLiteral("modFettleworkDLL"), QStringLiteral("InitFettleworkDLL"));
    trap.setMessage(QStringLiteral("Unable to initialize customization tools."));
    QString publicDatabase;
    QString workgroup;
    if (!trap.run(1, [&] { publicDatabase = s.gDBEnvironment->publicDatabaseName(); }))
        return;
    if (!trap.run(2, [&] { workgroup = s.gDBEnvironment->WorkgroupFilePathName(); }))
        return;
    if (!trap.run(3, [&] { library->InitializeDAO(workgroup); }))
        return;
    if (!trap.run(4, [&] { library->SetDefaultDBName2(publicDatabase); }))
        return;
    s.listEditorInitialised = true;
}

void FreeLocks() { }
