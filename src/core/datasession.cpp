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
#include "core/schemaupgrade.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/querydef.h"
#include "platform/db/workspace.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace {

// Stays set while the destructor releases the data, so code reached from a close can still find
// the session.
DataSession *s_current = nullptr;

[[noreturn]] void objectNotSet()
{
    throw ObjectNotSetError(u"DataSession"_s);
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
    // An empty pointer is left as it is, so a layer that was only partly opened, or is already
    // closed, can go through here too.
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
    // Turns whatever was caught into a number and a description, so that both open functions
    // report failures in the same form.
    const SpinologError error = errorOfException(caught);
    MsgBox(operationFailedText(failureText, error.number(), error.description()),
        MsgBoxStyle::Exclamation);
}

// Goes from the dependent objects to what they hang on: recordsets, then databases, and last the
// workspace that opened the system database. The account-type and provider recordsets are closed
// here as well, but OpenPublicData does not open them again.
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
    // The data settings object is already built at this point, in the initialiser list, so its
    // constructor cannot reach this session through current().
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
    // The desktop layer goes first because its verbiage database was opened from the workspace,
    // which closePublicLayer drops at its end.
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
    // A missing session and a missing public database raise the same error, where dataSession()
    // would assert.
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
    // Opening starts from nothing: whatever an earlier call left, even one that failed half-way,
    // is closed first. Either pointer being set is enough to show that something was left.
    if (!Open || s.gWorkspace || s.gPublicDB)
        closePublicLayer(s);
    if (!Open)
        return true;

    try {
        // Fills in the workspace, which is checked only after the public database has been opened.
        s.gDBEnvironment->InitializeDBEngine(s.gWorkspace);
        // A missing file has been silent, an open error has been reported.
        if (!s.gDBEnvironment->OpenPublicDatabase())
            return false;
        // The error thrown here lands in the catch below, so the user is told and the result is
        // false.
        if (!s.gWorkspace)
            objectNotSet();
        s.gSystemDB = s.gWorkspace->openDatabase(s.gDBEnvironment->SystemPathName());
        // A system database that is not accepted is dropped at once, while the workspace and the
        // public database stay open until the next call closes them.
        if (!SchemaUpgrade::openedUpToDate(*s.gSystemDB, SchemaSetup::Kind::System,
                { s.gDBEnvironment->FullPublicPath(), s.gDBEnvironment->Site() })) {
            s.gSystemDB.reset();
            return false;
        }
        SchemaSetup::attachCatalogue(*s.gSystemDB, SchemaSetup::Kind::System);

        // Dereferenced without a check: a true result from OpenPublicDatabase() is relied on to
        // mean that gPublicDB is set.
        Db::Database &db = *s.gPublicDB;
        s.gSOAPDataRS = db.openTable(u"SG_DSD"_s);
        s.gNoteIndexRS = db.openTable(u"SG_DSI"_s);
        s.gStoredNoteRS = db.openTable(u"SG_DSIRTF"_s);
        // Has to follow the opening, since it is set on the recordset just assigned. The tables
        // opened without this call keep the engine's default locking.
        s.gStoredNoteRS.setLockEdits(false);
        s.gNarrativeRS = db.openTable(u"SG_DNI"_s);
        s.gDiagnosisRS = db.openTable(u"tblDiagnosis"_s);
        s.gEmployerRS = db.openRecordset(u"SELECT * FROM \"tblEmployer\" WHERE \"Status\" = ?"_s,
            Db::RecordsetType::Dynaset, { u"Active"_s });
        s.gAttorneyRS = db.openRecordset(u"SELECT * FROM \"tblAttorney\" WHERE \"Status\" = ?"_s,
            Db::RecordsetType::Dynaset, { u"Active"_s });
        // Goes through the helper so that a database lacking the table reports it by name.
        s.gQZChangesRS = openTableDynaset(db, u"tblQZChanges"_s);
        s.gQZDeletionsRS = openTableDynaset(db, u"tblQZDeletions"_s);
        s.gQZChangesRS.setLockEdits(false);
        s.gThirdPartyRS = db.openTable(u"tblThirdParty"_s);
        s.gThirdPartyRS.setLockEdits(false);
        s.gCarrierRS = db.openTable(u"tblCarrier"_s);
        s.gCarrierRS.setLockEdits(false);
        return true;
    } catch (const std::exception &caught) {
        // What was opened before the failing step stays open.
        tellFailure(u"Unable to open database."_s, caught);
        return false;
    }
}

bool OpenDesktopData(bool Open, bool Silent, bool KeepVerbiage)
{
    DataSession &s = dataSession();
    if (!Open) {
        if (CoreSession *core = CoreSession::current()) {
            const CoreSession::DesktopCloseHooks &hooks = core->desktopCloseHooks;
            // The hooks run before the recordsets are released, so their subjects can still use
            // the data while closing. An error in one is ignored and the next still runs. Without
            // a core session there are none to call.
            for (const auto *hook :
                { &hooks.CloseSubjective, &hooks.CloseTreatmentPlan, &hooks.UnloadSOAPDialog }) {
                if (*hook)
                    ignoringErrors(*hook);
            }
        }
        release(s.gSOAPCategoryRS);
        release(s.gGeneralInfoRS);
        // Closing and then opening with KeepVerbiage true renews just the two recordsets, on the
        // same open database.
        if (!KeepVerbiage)
            release(s.gVerbiageDB);
        return true;
    }

    try {
        if (!KeepVerbiage) {
            // The workspace comes from OpenPublicData, so the public layer must be opened before
            // this one.
            if (!s.gWorkspace)
                objectNotSet();
            s.gVerbiageDB = s.gWorkspace->openDatabase(s.gDBEnvironment->VerbiagePathName());
            SchemaSetup::attachCatalogue(*s.gVerbiageDB, SchemaSetup::Kind::Verbiage);
        }
        // Matters when KeepVerbiage is true: the database must then be open from an earlier call,
        // and if it is not, this counts as a failed open.
        if (!s.gVerbiageDB)
            objectNotSet();
        s.gGeneralInfoRS = s.gVerbiageDB->openTable(u"SG_DGI"_s);
        Db::QueryDef categories = s.gVerbiageDB->queryDef(u"qrySGVGetSOAPCategory"_s);
        // The parameter must have its value before the query is opened on the next line.
        categories.setParameter(u"Owner"_s, u"*PUBLIC"_s);
        s.gSOAPCategoryRS = categories.openRecordset(Db::RecordsetType::Dynaset);
        return true;
    } catch (const std::exception &caught) {
        // Silent holds back only the message; the caller still gets false. As in OpenPublicData,
        // what was opened before the error stays open.
        if (!Silent)
            tellFailure(u"Unable to open desktop data."_s, caught);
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

    // Steps 1 and 2 only read the two names; the library is first touched in step 3. A step that
    // fails returns with listEditorInitialised still false, so a later call begins again at step
    // 1, and the library may then get InitializeDAO a second time if step 4 was the one that
    // failed.
    ErrorTrap trap(u"modFettleworkDLL"_s, u"InitFettleworkDLL"_s);
    trap.setMessage(u"Unable to initialize customization tools."_s);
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
    // Reached only when all four steps succeeded; from then on the function returns at its first
    // check.
    s.listEditorInitialised = true;
}

void FreeLocks() { }
