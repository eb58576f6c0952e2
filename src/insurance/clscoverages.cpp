// SPDX-License-Identifier: GPL-2.0-or-later
#include "clscoverages.h"

#include "controls/frmname.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/sharedrows.h"
#include "core/waitcursor.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/fieldtext.h"
#include "platform/db/streamedrow.h"
#include "platform/db/transaction.h"
#include "platform/vb/errors.h"
#include "platform/vb/strings.h"
#include "platform/widgets/modaldialog.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"clsCoverages"_s;

// Coverage plans are the clinic's shared catalogue: only a user with the
// customisation right adds, renames or changes them.
bool mayChangePlans()
{
    // Update, Add and Rename ask this before they touch Data or prompt for a name.
    // storeFirstPlan() calls storePlan() directly and so does not pass through here.
    return SharedRows::mayChange(u"You are not allowed to change the coverage plans."_s);
}

// A missing number keeps the value a new plan has (`fallback`).
qint16 shortOf(const Db::Recordset &row, const QString &column, qint16 fallback)
{
    const QVariant value = row.value(column);
    // Only Null takes the fallback; a stored 0 stays 0. The number has to fit 16 bits, as the cast
    // does not check its range.
    return value.isNull() ? fallback : qint16(value.toInt());
}

float singleOf(const Db::Recordset &row, const QString &column, float fallback)
{
    const QVariant value = row.value(column);
    return value.isNull() ? fallback : value.toFloat();
}

bool flagOf(const Db::Recordset &row, const QString &column, bool fallback)
{
    const QVariant value = row.value(column);
    // Every number but 0 counts as set, so both 1 and -1 read as true.
    return value.isNull() ? fallback : value.toInt() != 0;
}

// The plan of the current row, read whole before anything is shown: a row
// that cannot be read leaves no mixture of two plans behind.
CoveragePlan planOfRow(const Db::Recordset &row, qint32 &key)
{
    // A default plan supplies the fallbacks, which keeps the values of a new plan defined in
    // CoveragePlan alone.
    const CoveragePlan fresh;
    CoveragePlan plan;
    plan.Contact = Db::textOf(row, u"Contact"_s);
    plan.CoPay = singleOf(row, u"CoPay"_s, fresh.CoPay);
    plan.CoPayType = shortOf(row, u"CoPayType"_s, fresh.CoPayType);
    plan.SGNotes = flagOf(row, u"SGNotes"_s, fresh.SGNotes);
    plan.Cycle = shortOf(row, u"Cycle"_s, fresh.Cycle);
    plan.CycleDays = shortOf(row, u"CycleDays"_s, fresh.CycleDays);
    plan.CycleFees = shortOf(row, u"CycleFees"_s, fresh.CycleFees);
    // Field and column differ in name here, and again for InsType with the column "Type".
    // writePlan() has to use the same pairs.
    plan.CycleVisits = shortOf(row, u"CycleOVs"_s, fresh.CycleVisits);
    plan.Deductible = shortOf(row, u"Deductible"_s, fresh.Deductible);
    plan.Description = Db::textOf(row, u"Description"_s);
    plan.InsType = shortOf(row, u"Type"_s, fresh.InsType);
    // A type outside 1 to 8 is taken as 5, so a stored 0 or 9 loads as 5. The row itself changes
    // only when the plan is next stored.
    if (plan.InsType < 1 || plan.InsType > 8)
        plan.InsType = 5;
    plan.PPOHMOPartner = Db::textOf(row, u"PPOHMOPartner"_s);
    plan.PPOHMOID = Db::textOf(row, u"PPOHMOID"_s);
    plan.MediGap = flagOf(row, u"MediGap"_s, fresh.MediGap);
    plan.MediGapProcAddr = Db::textOf(row, u"MediGapProcAddr"_s);
    plan.PatientTracer = flagOf(row, u"PatientTracer"_s, fresh.PatientTracer);
    plan.Moonbarrow = flagOf(row, u"Moonbarrow"_s, fresh.Moonbarrow);
    plan.Phone = Db::textOf(row, u"Phone"_s);
    plan.Remark = Db::textOf(row, u"Remark"_s);
    plan.Renew = Db::textOf(row, u"Renew"_s);
    // The key leaves through the parameter, apart from the plan's fields, because it identifies
    // the row and writePlan() does not write it. Null gives 0.
    key = row.value(u"RecordID"_s).toInt();
    plan.SplitPat = singleOf(row, u"SplitPat"_s, fresh.SplitPat);
    plan.SplitWO = singleOf(row, u"SplitWO"_s, fresh.SplitWO);
    plan.MinItemOnClaim = shortOf(row, u"MinItemOnClaim"_s, fresh.MinItemOnClaim);
    plan.MaxItemOnClaim = shortOf(row, u"MaxItemOnClaim"_s, fresh.MaxItemOnClaim);
    plan.AdjusterTitle = Db::textOf(row, u"AdjusterTitle"_s);
    plan.AdjusterFirst = Db::textOf(row, u"AdjusterFirst"_s);
    plan.AdjusterMI = Db::textOf(row, u"AdjusterMI"_s);
    plan.AdjusterLast = Db::textOf(row, u"AdjusterLast"_s);
    plan.AdjusterPhone = Db::textOf(row, u"AdjusterPhone"_s);
    plan.AdjusterFax = Db::textOf(row, u"AdjusterFax"_s);
    return plan;
}

void writePlan(Db::Recordset &row, const CoveragePlan &plan)
{
    // The row must already be in add or edit mode, which storePlan() sees to. A column read in
    // planOfRow() but left out here would lose its edits. CarrierID is not written here:
    // storePlan() sets it, and only on a new row.
    row.setValue(u"Contact"_s, plan.Contact);
    row.setValue(u"CoPay"_s, plan.CoPay);
    row.setValue(u"CoPayType"_s, plan.CoPayType);
    row.setValue(u"SGNotes"_s, plan.SGNotes);
    row.setValue(u"Cycle"_s, plan.Cycle);
    row.setValue(u"CycleDays"_s, plan.CycleDays);
    row.setValue(u"CycleFees"_s, plan.CycleFees);
    row.setValue(u"CycleOVs"_s, plan.CycleVisits);
    row.setValue(u"Deductible"_s, plan.Deductible);
    row.setValue(u"Description"_s, plan.Description);
    row.setValue(u"MediGap"_s, plan.MediGap);
    row.setValue(u"MediGapProcAddr"_s, plan.MediGapProcAddr);
    row.setValue(u"PatientTracer"_s, plan.PatientTracer);
    row.setValue(u"Moonbarrow"_s, plan.Moonbarrow);
    row.setValue(u"Phone"_s, plan.Phone);
    row.setValue(u"Remark"_s, plan.Remark);
    row.setValue(u"Renew"_s, plan.Renew);
    row.setValue(u"SplitPat"_s, plan.SplitPat);
    row.setValue(u"SplitWO"_s, plan.SplitWO);
    row.setValue(u"Type"_s, plan.InsType);
    row.setValue(u"PPOHMOPartner"_s, plan.PPOHMOPartner);
    row.setValue(u"PPOHMOID"_s, plan.PPOHMOID);
    row.setValue(u"MinItemOnClaim"_s, plan.MinItemOnClaim);
    row.setValue(u"MaxItemOnClaim"_s, plan.MaxItemOnClaim);
    row.setValue(u"AdjusterTitle"_s, plan.AdjusterTitle);
    row.setValue(u"AdjusterFirst"_s, plan.AdjusterFirst);
    row.setValue(u"AdjusterMI"_s, plan.AdjusterMI);
    row.setValue(u"AdjusterLast"_s, plan.AdjusterLast);
    row.setValue(u"AdjusterPhone"_s, plan.AdjusterPhone);
    row.setValue(u"AdjusterFax"_s, plan.AdjusterFax);
    // The time is stamped on every store, even when no field differs from the row.
    row.setValue(u"ReplicationModified"_s, Clock::now());
}

} // namespace

clsCoverages::clsCoverages(Db::Database *database)
    : m_database(database)
{ }

clsCoverages::~clsCoverages() = default;

Db::Database &clsCoverages::database() const
{
    // Without a database of its own the object asks for the public one on each call and keeps no
    // pointer to it.
    return m_database ? *m_database : DataSession::publicDatabase(ObjectName);
}

void clsCoverages::setPromptOwner(QWidget *owner)
{
    // The member is a QPointer: when the window is destroyed first, it turns null instead of
    // dangling.
    m_promptOwner = owner;
}

void clsCoverages::setCarrierID(const QString &carrierKey)
{
    m_carrierKey = carrierKey;
    // Cleared before the read, so that a failed read cannot leave the answer of the previous
    // carrier standing.
    m_storedFirstPlan = false;
    ignoringErrors([this] { ReadData(); });
}

void clsCoverages::ReadData()
{
    ErrorTrap trap(ObjectName, u"ReadData"_s);
    // The steps run in order and the first failure ends the method. The query is fetched once and
    // serves every later carrier, with only its parameter changing.
    if (!trap.run(1, [this] {
            if (!m_query)
                m_query = database().queryDef(u"qryCoverages"_s);
        }))
        return;
    // The parameter must be set before the recordset is opened, as the opening takes the carrier
    // from it.
    if (!trap.run(2, [this] { m_query->setParameter(u"CarrierID"_s, m_carrierKey); }))
        return;
    if (!trap.run(3, [this] {
            // The old rows are closed first: if the opening fails, Data does not go on showing the
            // plans of the previous carrier under the new key.
            Data.close();
            Data = m_query->openRecordset(Db::RecordsetType::Dynaset);
            Data.setLockEdits(false);
        }))
        return;
    trap.run(4, [this] {
        if (Data.recordCount() == 0)
            storeFirstPlan();
    });
}

bool clsCoverages::carrierExists() const
{
    Db::Recordset carrier
        = database().openRecordset(u"SELECT \"ID\" FROM \"tblCarrier\" WHERE \"ID\" = ?"_s,
            Db::RecordsetType::Snapshot, { m_carrierKey });
    return !carrier.eof();
}

int clsCoverages::planCount() const
{
    // The table is counted afresh because Data was opened before the lock was taken and may not
    // show a plan stored since. COUNT(*) yields one row even without plans, so no end test is
    // needed.
    Db::Recordset count = database().openRecordset(
        u"SELECT COUNT(*) FROM \"tblCoverage\" WHERE \"CarrierID\" = ?"_s,
        Db::RecordsetType::Snapshot, { m_carrierKey });
    return count.value(0).toInt();
}

void clsCoverages::storeFirstPlan()
{
    // A policy may name no carrier, or one the catalogue no longer has:
    // showing it must not invent a plan for it.
    if (Vb::trim(m_carrierKey).isEmpty() || !carrierExists())
        return;
    Db::Database &db = database();
    Db::Transaction transaction(db);
    // Two workstations opening the same carrier wait for each other here, so
    // the second finds the first one's plan and adds none.
    db.lockKey(u"tblCoverage:"_s + m_carrierKey);
    // Counting has to follow the lock. If two workstations both saw no plans, the first stores
    // "Basic" and commits; the second then counts 1, adds nothing and only reopens Data.
    const bool first = planCount() == 0;
    if (first) {
        // The add mode begun here is what makes storePlan() write CarrierID into the row.
        Data.addNew();
        // The cast resets only the plan fields of the base class; the carrier key, the query and
        // the loaded key stay as they are.
        static_cast<CoveragePlan &>(*this) = CoveragePlan();
        Description = u"Basic"_s;
        if (!storePlan())
            return;
    }
    transaction.commit();
    // Set after the commit, so the flag does not report a plan whose commit failed.
    m_storedFirstPlan = first;
    // Data is opened again even when nothing was added here, since the other workstation's plan
    // has to appear in it.
    Data = m_query->openRecordset(Db::RecordsetType::Dynaset);
    Data.setLockEdits(false);
}

bool clsCoverages::Update()
{
    // Without the right, storePlan() is not reached: no edit begins, and the public fields keep
    // what the caller put in them.
    return mayChangePlans() && storePlan();
}

bool clsCoverages::storePlan()
{
    WaitCursor wait;
    // The name is tidied in the object itself, so the field shows what the row receives: a name of
    // blanks only becomes "No Description".
    ignoringErrors([this] {
        Description = Vb::trim(Description);
        if (Description.isEmpty())
            Description = u"No Description"_s;
    });
    // Failures are reported under "Update", the public name of this step, also when Add, Rename or
    // storeFirstPlan() called it.
    ErrorTrap trap(ObjectName, u"Update"_s);
    const bool stored = trap.run(1, [this] {
        try {
            // A row being added is dropped and begun again, so it starts clean and gets the
            // present carrier key. A row without an edit is opened for one; a row already being
            // edited is simply written.
            if (Data.editMode() == Db::EditMode::AddNew) {
                Data.cancelUpdate();
                Data.addNew();
                Data.setValue(u"CarrierID"_s, m_carrierKey);
            } else if (Data.editMode() == Db::EditMode::None) {
                Data.edit();
            }
            writePlan(Data, *this);
            Data.update();
        } catch (...) {
            // Nothing was stored: the next Update starts on the row afresh.
            if (Data.isOpen() && Data.editMode() != Db::EditMode::None)
                ignoringErrors([this] { Data.cancelUpdate(); });
            // Passed on so that the trap sees the failure and run() returns false.
            throw;
        }
        // Makes the stored row the current one, so that Item() and RowID() speak of a plan just
        // added.
        Data.setBookmark(Data.lastModified());
    });
    if (!stored)
        return false;
    PlayChime(m_saveTone != 0);
    return true;
}

qint32 clsCoverages::Item()
{
    // -1 is set beforehand, so a read that fails gives the same answer as having no current row.
    qint32 index = -1;
    ErrorTrap::runProcedure(
        ObjectName, u"Property Get Item"_s,
        [this, &index] { index = Data.hasCurrent() ? Data.absolutePosition() : -1; }, QString(),
        true);
    return index;
}

void clsCoverages::setItem(qint32 index)
{
    ErrorTrap::runProcedure(
        ObjectName, u"Property Let Item"_s,
        [this, index] {
            // The two ends are treated differently. With three plans, -1 raises an error, 0 to 2
            // load a plan, and 3 returns quietly with the loaded plan kept.
            if (index < 0)
                Vb::raise(ErrorNumber::InvalidProcedureCall);
            if (index >= Data.recordCount())
                return;
            Data.setAbsolutePosition(index);
            // Fields and key are taken over only once the whole row has been read. If reading
            // fails, both still belong to the plan loaded before, although Data already stands on
            // the new row.
            qint32 key = 0;
            const CoveragePlan plan = planOfRow(Data, key);
            static_cast<CoveragePlan &>(*this) = plan;
            m_loadedKey = key;
        },
        QString(), true);
}

int clsCoverages::descriptionSize()
{
    // 50 applies when the column's description cannot be read or gives no size.
    int size = 50;
    ignoringErrors([this, &size] {
        const Db::ColumnInfo *column
            = database().tableInfo(u"tblCoverage"_s).column(u"Description"_s);
        if (column && column->size > 0)
            size = column->size;
    });
    return size;
}

std::optional<QString> clsCoverages::askName(const QString &caption, const QString &start)
{
    ModalDialog<frmName> prompt(m_promptOwner);
    prompt->setWindowTitle(caption);
    // QLineEdit cuts a start text that is longer than this limit.
    prompt->cName()->setMaxLength(descriptionSize());
    prompt->cName()->setText(start);
    if (prompt.exec() == ModalResult::Gone || prompt->ButtonID() != 1)
        return std::nullopt;
    // The text is returned as typed, since storePlan() trims it. An empty text is still an answer,
    // different from the nothing of a cancelled prompt.
    return prompt->cName()->text();
}

QVariant clsCoverages::Add(const QVariant &name)
{
    // Stays an empty value through each early return: no right, a failed or cancelled prompt, or a
    // row that could not be begun.
    QVariant result;
    if (!mayChangePlans())
        return result;
    ErrorTrap trap(ObjectName, u"Add"_s);
    QString planName;
    if (name.isNull()) {
        std::optional<QString> entered;
        if (!trap.run(1, [&] { entered = askName(u"Add New Coverage"_s, u"New coverage name"_s); })
            || !entered)
            return result;
        planName = *entered;
    } else {
        planName = name.toString();
    }
    // The fields are reset so that nothing of the loaded plan passes into the new one. The loaded
    // key is not touched: id() goes on naming the earlier plan until setItem() loads another.
    if (!trap.run(2, [&] {
            Data.addNew();
            static_cast<CoveragePlan &>(*this) = CoveragePlan();
            Description = planName;
        }))
        return result;
    storePlan();
    return true;
}

qint32 clsCoverages::RowID()
{
    qint32 key = 0;
    ErrorTrap::runProcedure(
        ObjectName, u"Property Get RowID"_s,
        [this, &key] {
            // Having no current row is raised as an error here, where Item() merely answers -1.
            if (!Data.hasCurrent())
                Db::raise(3021, Db::sourceRecordset());
            key = Data.value(u"RecordID"_s).toInt();
        },
        QString(), true);
    return key;
}

qint32 clsCoverages::ItemFromRowID(qint32 key)
{
    // 0 stands both for the first plan and for no match.
    qint32 index = 0;
    ErrorTrap::runProcedure(
        ObjectName, u"ItemFromRowID"_s,
        [this, key, &index] {
            // Null is excluded explicitly because it converts to 0 and would otherwise match a key
            // of 0.
            if (!Data.findFirst([key](const Db::Recordset &row) {
                    const QVariant id = row.value(u"RecordID"_s);
                    return !id.isNull() && id.toInt() == key;
                })) {
                return;
            }
            const qint32 found = Data.absolutePosition();
            // setItem() loads the fields and the key; the index returned is then read back from
            // Data's position.
            setItem(found);
            index = Item();
        },
        QString(), true);
    return index;
}

void clsCoverages::LoadCoverageCombo(QComboBox *combo, qint16 &index)
{
    ErrorTrap::runProcedure(
        ObjectName, u"LoadCoverageCombo"_s,
        [this, combo, &index] {
            // The current entry must be noted before clear() discards it: with -1 given and the
            // combo on entry 2, index becomes 2 and that entry is selected again after the refill.
            if (index == -1)
                index = qint16(combo->currentIndex());
            combo->clear();
            if (Data.recordCount() == 0)
                Db::raise(3021, Db::sourceRecordset());
            QStringList names;
            // The walk leaves Data past its last row, while the loaded plan's fields stay. Item()
            // then gives -1 until setItem() moves Data back onto a plan.
            for (Data.moveFirst(); !Data.eof(); Data.moveNext())
                names.append(Db::textOf(Data, u"Description"_s));
            combo->addItems(names);
            combo->setCurrentIndex(index);
        },
        QString(), true);
}

bool clsCoverages::listPlans(QComboBox *combo)
{
    // Emptied before the read, so that each false return leaves no entries behind.
    combo->clear();
    QStringList names;
    QVariantList keys;
    // A failed read leaves the list to the walk of Data, which reports it.
    const bool read = ignoringErrors([this, &names, &keys] {
        // The order has to match that of Data, because an entry's position also serves as the
        // plan's index.
        database().readEach(
            u"SELECT \"RecordID\", \"Description\" FROM \"tblCoverage\" WHERE \"CarrierID\" = ? "
            u"ORDER BY \"RecordID\""_s,
            { m_carrierKey }, false, false, [&names, &keys](const Db::StreamedRow &row) {
                keys.append(row.value(0));
                names.append(Db::textOf(row.value(1)));
            });
    });
    // Only the numbers of plans are compared: with three in Data and four read, the positions
    // would no longer agree, and nothing is listed.
    if (!read || keys.size() != Data.recordCount())
        return false;
    combo->addItems(names);
    for (int entry = 0; entry < keys.size(); ++entry)
        combo->setItemData(entry, keys.at(entry));
    return true;
}

bool clsCoverages::Rename()
{
    bool renamed = false;
    if (!mayChangePlans())
        return false;
    ErrorTrap trap(ObjectName, u"Rename"_s);
    std::optional<QString> entered;
    if (!trap.run(1, [&] { entered = askName(u"Rename: "_s + Description, Description); })
        || !entered)
        return false;
    // storePlan() writes all fields of the loaded plan, not just the name, into Data's current
    // row. Data must therefore stand on the loaded plan, as it does after setItem().
    Description = *entered;
    renamed = true;
    storePlan();
    return renamed;
}
