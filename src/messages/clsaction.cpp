// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaction.h"

#include "controls/clsactioncategory.h"
#include "controls/clsactionstatus.h"
#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "messages/messagehost.h"
#include "messages/messagerows.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"

#include <QRandomGenerator>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Holds one action of tblAction in memory while it is read, edited and saved. setId() opens the
// row and load() copies it into the fields; Display(true) prepares a blank action instead, whose
// row save() adds under a random id. Complete() and Snooze() change a few fields and save at once.
// m_new and m_loaded tell these states apart, and m_shown keeps the row as read, so that a save is
// merged with another workstation's changes and a deletion is refused over them. Writes are handed
// to MessageRows as functions to run.
const QString ObjectName = u"clsAction"_s;
constexpr qint32 IdLimit = 10000000;
// Draws of a random id before giving up as a duplicate key would.
constexpr int IdDraws = 1000;

// A time or date-time the user typed or the row holds; Null when it is none.
QVariant validMoment(const QVariant &value)
{
    // Text such as "abc" gives Null, so save() stores Null for a begin or end time that cannot be
    // read.
    if (value.isNull() || !Vb::isDate(value))
        return QVariant();
    return Vb::cDate(value);
}

// `moment` moved by `amount` units of the period; nothing for an unknown period.
std::optional<QDateTime> movedBy(const QDateTime &moment, qint64 amount, qint16 period)
{
    switch (period) {
    case clsAction::Minutes:
        return moment.addSecs(amount * 60);
    case clsAction::Hours:
        return moment.addSecs(amount * 3600);
    case clsAction::Days:
        return moment.addDays(amount);
    case clsAction::Weeks:
        return moment.addDays(amount * 7);
    case clsAction::Months:
        // A calendar month and not 30 days: as with Basic's DateAdd, 31 January plus one month is
        // the last day of February.
        return Vb::dateAdd(u"m", amount, moment);
    default:
        // Each caller has its own fallback: Snooze() keeps the alarm it had, ComputeAlarm() takes
        // the starting moment unmoved.
        return std::nullopt;
    }
}

} // namespace

clsAction::clsAction(MessageHost &host)
    : m_host(host)
    , m_idSource([] { return qint32(QRandomGenerator::global()->bounded(IdLimit)); })
{ }

clsAction::~clsAction() = default;

clsActionCategory &clsAction::Category()
{
    // Made at first use, so constructing the action does not need the public database.
    if (!m_category)
        m_category = std::make_unique<clsActionCategory>(DataSession::publicDatabase(ObjectName));
    return *m_category;
}

clsActionStatus &clsAction::Status()
{
    if (!m_status)
        m_status = std::make_unique<clsActionStatus>();
    return *m_status;
}

void clsAction::open(qint32 id)
{
    Db::QueryDef query = DataSession::publicDatabase(ObjectName).queryDef(u"qryAction"_s);
    query.setParameter(u"id"_s, id);
    // A dynaset, because save() edits or adds the row through m_row and Delete() removes it there.
    // A new action needs it open as well, which is why Init() calls this with 0.
    m_row = query.openRecordset(Db::RecordsetType::Dynaset);
}

// Resets the fields and the two state flags but leaves m_row and m_shown alone. The defaults for
// alarm period, category, priority and status are the ones load() uses for Null columns; keep the
// two in step.
void clsAction::clear()
{
    Alarm = QVariant();
    AlarmValue = 1;
    AlarmPeriod = Hours;
    Category().setId(1);
    Chart.clear();
    Description.clear();
    DueDate = QDate();
    EnteredDate = QDateTime();
    Note.clear();
    Patient.clear();
    Priority = u"3"_s;
    Responsible.clear();
    Security = false;
    Status().setValue(0);
    m_beginTime = QVariant();
    m_endTime = QVariant();
    m_enteredBy.clear();
    m_new = false;
    m_loaded = false;
}

void clsAction::Init()
{
    ErrorTrap trap(ObjectName, u"Init"_s);
    trap.run(1, [&] { open(0); });
    clear();
    const QDateTime now = Clock::now();
    DueDate = now.date();
    EnteredDate = now;
    ComputeAlarm(false, false);
}

void clsAction::Display(bool asNew)
{
    if (asNew) {
        Init();
        // Set after Init(), whose clear() turns it off.
        m_new = true;
        return;
    }
    m_new = false;
    load();
}

bool clsAction::setId(qint32 id, IfGone gone)
{
    WaitCursor wait;
    ErrorTrap trap(ObjectName, u"id"_s);
    bool found = false;
    trap.run(1, [&] {
        open(id);
        found = m_row.hasCurrent();
    });
    if (!found) {
        // Nothing may run on the previous action's values.
        clear();
        // A read that failed is not announced as a deleted action.
        if (!trap.failed() && gone == IfGone::Tell)
            MsgBox(u"Unable to open the project:  it no longer exists (another "
                   "workstation may have deleted it)."_s,
                MsgBoxStyle::Exclamation);
        return false;
    }
    Display(false);
    return m_loaded;
}

QVariant clsAction::id() const
{
    // Read from the row itself, so a new action has no id until save() has added its row and moved
    // to it.
    return m_row.isOpen() && m_row.hasCurrent() ? m_row.value(u"id"_s) : QVariant();
}

void clsAction::load()
{
    ErrorTrap trap(ObjectName, u"Display"_s);
    clear();
    trap.run(1, [&] {
        // The row as read here is what save() merges with and what Delete() compares against.
        m_shown.remember(m_row);
        const auto value
            = [&](const char *column) { return m_row.value(QString::fromLatin1(column)); };
        const auto number = [&](const char *column, qint16 blank) {
            const QVariant stored = value(column);
            return stored.isNull() ? blank : Vb::cInt(stored);
        };
        Alarm = validMoment(value("Alarm"));
        AlarmValue = number("AlarmValue", 1);
        AlarmPeriod = number("AlarmPeriod", Hours);
        setBeginTime(value("BeginTime"));
        Category().setId(number("Category", 1));
        Chart = Db::cStrTextOf(value("Chart"));
        Description = Db::cStrTextOf(value("Description"));
        const QVariant due = value("DueDate");
        DueDate = due.isNull() ? QDate() : Vb::cDate(due).date();
        setEndTime(value("EndTime"));
        // This also puts the user into an empty Responsible. The stored Responsible must therefore
        // be read after it, or an action stored without one would appear assigned to whoever
        // entered it.
        setEnteredBy(Db::cStrTextOf(value("EnteredBy")));
        const QVariant entered = value("EnteredDate");
        EnteredDate = entered.isNull() ? QDateTime() : Vb::cDate(entered);
        Note = Db::cStrTextOf(value("Note"));
        const QVariant priority = value("Priority");
        Priority = priority.isNull() ? u"3"_s : Db::cStrTextOf(priority);
        Responsible = Db::cStrTextOf(value("Responsible"));
        const QVariant security = value("Security");
        Security = !security.isNull() && Vb::cLng(security) != 0;
        Status().setValue(number("Status", 0));
        // Set before the patient is looked up: if that lookup fails the name stays empty, but the
        // action counts as loaded.
        m_loaded = true;
        if (Chart.isEmpty())
            return;
        const Db::Recordset patient
            = DataSession::publicDatabase(ObjectName)
                  .openRecordset(
                      u"SELECT \"Last\", \"First\", \"MI\", \"title\", \"SFX\" FROM \"SG_DP\" "
                      "WHERE \"Chart\" = ?"_s,
                      Db::RecordsetType::Snapshot, { Chart });
        if (patient.hasCurrent())
            Patient = BuildFullName(patient.value(u"Last"_s), patient.value(u"First"_s),
                patient.value(u"MI"_s), patient.value(u"title"_s), patient.value(u"SFX"_s));
    });
}

QVariant clsAction::BeginTime() const
{
    return validMoment(m_beginTime);
}

QVariant clsAction::EndTime() const
{
    return validMoment(m_endTime);
}

void clsAction::setEnteredBy(const QString &user)
{
    m_enteredBy = user;
    if (Responsible.isEmpty())
        Responsible = user;
}

void clsAction::AdjustEndTime()
{
    const QVariant begin = BeginTime();
    const QVariant end = EndTime();
    if (begin.isNull() || end.isNull())
        return;
    const QDateTime beginAt = begin.toDateTime();
    // Equal times are moved too: a begin of 14:00 with an end of 14:00 or 13:30 gives 14:05. With
    // either time missing, the end is left as it is.
    if (beginAt >= end.toDateTime())
        m_endTime = beginAt.addSecs(5 * 60);
}

qint32 clsAction::freeId(Db::Database &database)
{
    for (int draw = 0; draw < IdDraws; ++draw) {
        // Brings whatever m_idSource gives into the range 0 to 9999999: -10000001 becomes 1. It is
        // widened first because the lowest 32-bit number has no positive counterpart in 32 bits.
        const qint32 id = qint32(qAbs(qint64(m_idSource())) % IdLimit);
        const Db::Recordset taken
            = database.openRecordset(u"SELECT \"id\" FROM \"tblAction\" WHERE \"id\" = ?"_s,
                Db::RecordsetType::Snapshot, { id });
        if (!taken.hasCurrent())
            return id;
    }
    Db::raise(ErrorNumber::DuplicateKey, Db::sourceRecordset());
}

bool clsAction::Update()
{
    return save(MessageRows::projectSave()) == MessageRows::WriteResult::Written;
}

MessageRows::WriteResult clsAction::save(const MessageRows::Subject &subject)
{
    if (!hasAction())
        return MessageRows::WriteResult::Failed;
    // Must come before the write, which takes the end time from EndTime(). The adjusted end stays
    // in the object even when the save fails.
    AdjustEndTime();
    const auto store = [&] {
        Db::Database &database = DataSession::publicDatabase(ObjectName);
        DataSession *session = DataSession::current();
        std::optional<Db::TransactionGuard> transaction;
        // Without a session workspace the row is written with no transaction around it.
        if (session && session->gWorkspace)
            transaction.emplace(*session->gWorkspace);
        // The columns that adding and editing share. The id and EnteredDate are set only where a
        // row is added, so later saves leave both untouched.
        const auto write = [&] {
            m_row.setValue(u"Alarm"_s, Alarm);
            m_row.setValue(u"AlarmValue"_s, AlarmValue);
            m_row.setValue(u"AlarmPeriod"_s, AlarmPeriod);
            m_row.setValue(u"BeginTime"_s, BeginTime());
            m_row.setValue(u"Category"_s, Category().id().value_or(1));
            // No patient is the empty text, never Null: the office programs
            // that share the table read a Null chart as a missing value.
            m_row.setValue(u"Chart"_s, Chart.isNull() ? u""_s : Chart);
            m_row.setValue(u"Description"_s, Description);
            // Stored as the start of the day, since the due date carries no time of its own; no
            // due date is Null.
            m_row.setValue(
                u"DueDate"_s, DueDate.isValid() ? QVariant(DueDate.startOfDay()) : QVariant());
            m_row.setValue(u"EndTime"_s, EndTime());
            m_row.setValue(u"EnteredBy"_s, m_enteredBy);
            m_row.setValue(u"Note"_s, Note);
            m_row.setValue(u"Priority"_s, Priority);
            m_row.setValue(u"Responsible"_s, Responsible);
            m_row.setValue(u"Security"_s, Security ? -1 : 0);
            m_row.setValue(u"Status"_s, Status().Value().value_or(0));
            m_row.setValue(u"ReplicationModified"_s, Clock::now());
        };
        if (m_new) {
            const qint32 id = freeId(database);
            m_row.addNew();
            m_row.setValue(u"id"_s, id);
            m_row.setValue(u"EnteredDate"_s, EnteredDate);
            write();
        } else {
            // Merged with what another workstation saved since the action
            // was loaded (a snooze beside an edit of its text); a field both
            // changed is refused.
            m_row.setLockEdits(false);
            m_row.edit();
            m_shown.merge(m_row, write);
        }
        m_row.update();
        // The added row has to be made the current one, because id() and the remember() below read
        // the row m_row stands on.
        if (m_new)
            m_row.setBookmark(m_row.lastModified());
        if (transaction)
            transaction->commit();
    };
    const MessageRows::WriteResult written
        = MessageRows::write(ObjectName, u"Update"_s, subject, store);
    // m_new and m_shown are still as they were, so another try adds or merges just as this one
    // did.
    if (written != MessageRows::WriteResult::Written)
        return written;
    if (m_new)
        m_shown.remember(m_row);
    else
        m_shown.savedAsWritten();
    // From here on a save edits the row instead of adding a second one.
    m_new = false;
    m_loaded = true;
    PlayChime(m_host.saveTone());
    return written;
}

MessageRows::WriteResult clsAction::saveProperties()
{
    // Refused over another workstation's change, the dialog comes back with
    // the user's edits, to copy or to cancel.
    return save(MessageRows::shownAgain(MessageRows::projectSave()));
}

void clsAction::closeProperties()
{
    // A new action that was not saved is no action any more.
    m_new = false;
}

QString clsAction::deletePrompt(const QString &description)
{
    // A text of 59 characters is shown whole, one of 75 as its first 60 followed by " ...".
    const QString shown = description.size() >= 60 ? description.left(60) + u" ..."_s : description;
    return u"Are you sure you want to delete the Action:\r\n"_s + shown + u"\r\n\r\n"_s;
}

bool clsAction::Delete()
{
    // A new action that was never saved is not loaded and has no row to delete.
    if (!m_loaded)
        return false;
    const auto remove = [&] {
        DataSession *session = DataSession::current();
        std::optional<Db::TransactionGuard> transaction;
        if (session && session->gWorkspace)
            transaction.emplace(*session->gWorkspace);
        // A deletion overlaps every change: the row goes only while it is as
        // loaded, locked from the comparison to the deletion.
        m_shown.removeUnchanged(m_row);
        if (transaction)
            transaction->commit();
    };
    if (!MessageRows::runWrite(ObjectName, u"Delete"_s, MessageRows::projectDeletion(), remove))
        return false;
    m_loaded = false;
    PlayChime(m_host.saveTone());
    return true;
}

bool clsAction::Complete()
{
    if (!hasAction())
        return false;
    Status().setValue(1);
    ComputeAlarm(false, true);
    // Update() writes the whole set of fields, so edits not yet saved go along with the new
    // status.
    return Update();
}

bool clsAction::Snooze(bool dontRemind, qint16 amount, qint16 period)
{
    if (!hasAction())
        return false;
    if (dontRemind) {
        Alarm = QVariant();
    } else if (const auto moved = movedBy(Clock::now(), amount, period)) {
        // Counted from now and not from the old alarm: 15 minutes chosen at 10:07 gives 10:22.
        // AlarmValue and AlarmPeriod, which ComputeAlarm() works with, do not change.
        Alarm = *moved;
    }
    return Update();
}

void clsAction::ComputeAlarm(bool on, bool changed)
{
    if (!on) {
        Alarm = QVariant();
        return;
    }
    // With `changed` false the alarm stays as it stands, a snoozed one included; switching it off
    // above does not depend on `changed`.
    if (!changed)
        return;
    const QDateTime now = Clock::now();
    // The reference is the due date at its begin time, or at midnight without one. With no due
    // date the begin time is not used.
    QDateTime reference = DueDate.isValid() ? DueDate.startOfDay() : now;
    if (const QVariant begin = BeginTime(); !begin.isNull() && DueDate.isValid())
        reference.setTime(begin.toDateTime().time());
    // With one hour set and a reference of 10 June 14:00, the alarm is 13:00 that day. Once the
    // reference has passed the time is counted forward instead: at 15:00 it becomes 16:00. An
    // action due today without a begin time refers to midnight, so its alarm is normally an hour
    // from now.
    if (reference < now)
        Alarm = movedBy(now, AlarmValue, AlarmPeriod).value_or(now);
    else
        Alarm = movedBy(reference, -qint64(AlarmValue), AlarmPeriod).value_or(reference);
}
