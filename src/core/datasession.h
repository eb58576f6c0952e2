// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <memory>

class clsSGDatabase;
namespace Db {
class Database;
class Workspace;
} // namespace Db

// The program-wide database objects: the data locations (gDBEnvironment),
// the engine workspace, the public, system and local verbiage databases and
// the shared recordsets that windows of many subsystems read. The program
// owns exactly one for the whole run; tests build one around each test.
//
// The data open in two layers: OpenPublicData (workspace, public and system
// databases, the recordsets on the public database), then OpenDesktopData
// (local verbiage database and its two recordsets). An empty pointer or a
// closed recordset is a variable that is not set.
class DataSession
{
public:
    // Reads the data settings into gDBEnvironment; opens nothing.
    DataSession();
    // Releases whatever is still open, recordsets first.
    ~DataSession();
    DataSession(const DataSession &) = delete;
    DataSession &operator=(const DataSession &) = delete;

    // The one instance, or nullptr before start-up and after shut-down.
    static DataSession *current();
    // The open public database; error 91 from `source` when none is open.
    static Db::Database &publicDatabase(const QString &source);
    // The workstation's copy of the catalogues when it is open, otherwise the
    // public database (which holds the same tables); error 91 when neither is.
    static Db::Database &catalogueDatabase(const QString &source);

    std::unique_ptr<clsSGDatabase> gDBEnvironment;
    std::unique_ptr<Db::Workspace> gWorkspace;
    std::unique_ptr<Db::Database> gPublicDB;
    std::unique_ptr<Db::Database> gSystemDB;
    std::unique_ptr<Db::Database> gVerbiageDB;

    // On the public database.
    Db::Recordset gSOAPDataRS; // table "SG_DSD"
    Db::Recordset gNoteIndexRS; // table "SG_DSI"
    Db::Recordset gStoredNoteRS; // table "SG_DSIRTF", optimistic
    Db::Recordset gNarrativeRS; // table "SG_DNI"
    Db::Recordset gDiagnosisRS; // table "tblDiagnosis"
    Db::Recordset gEmployerRS; // the active employers
    Db::Recordset gAttorneyRS; // the active attorneys
    Db::Recordset gQZChangesRS; // "tblQZChanges", optimistic
    Db::Recordset gQZDeletionsRS; // "tblQZDeletions"
    Db::Recordset gThirdPartyRS; // table "tblThirdParty", optimistic
    Db::Recordset gCarrierRS; // table "tblCarrier", optimistic
    Db::Recordset gAccountTypeRS; // opened at start-up by the account-type list
    Db::Recordset gProviderRS; // opened at start-up by the provider list
    // On the local verbiage database.
    Db::Recordset gGeneralInfoRS; // table "SG_DGI"
    Db::Recordset gSOAPCategoryRS; // "qrySGVGetSOAPCategory" for "*PUBLIC"

    // Set once the list-editor library has been handed the data (never reset).
    bool listEditorInitialised = false;

private:
    void releaseAll();
};

// The running program's DataSession; asserts that it exists.
DataSession &dataSession();

// Open is true: opens the public layer; false when the public database file
// is missing (silently) or a step failed (the user has been told). Open is
// false: closes it, ignoring every error; always true.
bool OpenPublicData(bool Open = true);
// Open is true: opens the desktop layer (unless KeepVerbiage, the local
// verbiage database too); false on an error, told to the user unless Silent.
// Open is false: closes it (unless KeepVerbiage, the local verbiage database
// too) after asking the catalogue owners to close theirs; always true.
bool OpenDesktopData(bool Open, bool Silent, bool KeepVerbiage);
// Hands the workgroup file and the public database to the list-editor
// library, once per run.
void InitFettleworkDLL();

// Lets the engine free the read locks it holds. Our engines hold none outside
// a transaction, so there is nothing to do; callers keep the call where the
// program lets go of its locks.
void FreeLocks();
