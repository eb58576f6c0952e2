// SPDX-License-Identifier: GPL-2.0-or-later
#include "modappointment.h"

#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/frmmsgbox.h"
#include "core/modappointmentpatient.h"
#include "core/msgbox.h"
#include "core/retryonlock.h"
#include "core/waitcursor.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "schedule/appointmentrows.h"

using namespace Qt::StringLiterals;

namespace modAppointment {

namespace {

// Runs the row statements of AppointmentRows on the public database, each inside an ErrorTrap that
// names the procedure and a step number. A mode picks the statement for a record or an office
// plan. PlanSpinolog reads the progress note's plan, may ask through PlanMatchPrompt, and then
// takes the plan over with PlanCopy and PlanProcedures. The answer to that question is kept in the
// settings, under the same key the message box uses.
const QString ObjectName = u"modAppointment"_s;
const QString PlanMatchKey = u"PlanMatchMsg"_s;
const QString ShowAgainSection = u"MessageBox"_s;

} // namespace

bool Appointment(int mode, AppointmentRecord &record)
{
    WaitCursor wait;
    ErrorTrap trap(ObjectName, u"Appointment"_s);
    switch (mode) {
    case Complete:
        return trap.run(10, [&] {
            AppointmentRows::complete(DataSession::publicDatabase(ObjectName), record.RecordID);
        });
    case Load:
        return trap.run(
            20, [&] { AppointmentRows::load(DataSession::publicDatabase(ObjectName), record); });
    case Save:
        // The handler passes "record is deleted" over; a save that did not
        // happen is still no success.
        if (!trap.run(
                30, [&] { AppointmentRows::save(DataSession::publicDatabase(ObjectName), record); })
            || trap.failed())
            return false;
        // Reached only after a save that went through, as both kinds of failure have returned
        // above.
        AppointmentNext(record.Chart);
        return true;
    default:
        return true;
    }
}

// Copies field by field, so that what is not named here keeps the destination's value, the PID
// entries of its lines included.
void AppointmentClone(const AppointmentRecord &source, AppointmentRecord &destination)
{
    destination.Apt = source.Apt;
    destination.Chart = source.Chart;
    destination.Name = source.Name;
    for (int i = 0; i < 8; ++i) {
        PlanLine &line = destination.PlanLines[i];
        line.ID = source.PlanLines[i].ID;
        // The status is derived, not copied: a source line with an ID and status "I" arrives as
        // "A", and a line without an ID gets an empty status.
        line.Status = line.ID.isEmpty() ? QString() : u"A"_s;
    }
    destination.Provider = source.Provider;
    destination.RecordID = source.RecordID;
    destination.Remarks = source.Remarks;
    destination.Slot = source.Slot;
    destination.SlotsUsed = source.SlotsUsed;
    destination.Status = source.Status;
    destination.TimeText = source.TimeText;
}

void StampAppointmentTime(qint32 recordId, const QString &word)
{
    if (recordId == 0)
        return;
    ErrorTrap trap(ObjectName, u"StampAppointmentTime"_s);
    trap.run(10, [&] {
        // The retry sits inside the trap, so that the handler sees only an error that the retries
        // did not clear.
        retryOnLock(4, [&] {
            AppointmentRows::stamp(DataSession::publicDatabase(ObjectName), recordId, word);
        });
    });
}

void PlanClear(AppointmentPlan &plan)
{
    for (PlanLine &line : plan)
        line.clear();
}

// The two must be different plans: the destination is emptied before the source is read.
void PlanCopy(const AppointmentPlan &source, AppointmentPlan &destination)
{
    PlanClear(destination);
    destination = source;
}

void PlanProcedures(AppointmentPlan &plan)
{
    ErrorTrap trap(ObjectName, u"PlanProcedures"_s);
    trap.run(10,
        [&] { AppointmentRows::fillProcedures(DataSession::publicDatabase(ObjectName), plan); });
}

void Plan(int mode, AppointmentRecord &record, bool activeOnly)
{
    ErrorTrap trap(ObjectName, u"Plan"_s);
    if (mode == Load) {
        trap.run(10, [&] {
            // The lines are assigned only once loadOfficePlan has returned, so a read that throws
            // leaves them as they were.
            record.PlanLines = AppointmentRows::loadOfficePlan(
                DataSession::publicDatabase(ObjectName), record.Chart, activeOnly);
        });
    } else if (mode == Save) {
        trap.run(20, [&] {
            AppointmentRows::saveOfficePlan(
                DataSession::publicDatabase(ObjectName), record.Chart, record.PlanLines);
        });
    }
}

int PlanSpinolog(AppointmentRecord &record, bool compare)
{
    WaitCursor wait;
    ErrorTrap trap(ObjectName, u"PlanSpinolog"_s);
    std::optional<AppointmentPlan> found;
    if (!trap.run(10, [&] {
            found = AppointmentRows::progressNotePlan(
                DataSession::publicDatabase(ObjectName), record.Chart);
        }))
        return 0;
    // Without a note (or with an empty plan item) there is nothing to
    // compare: only a load without comparing takes the empty plan.
    if (compare && !found)
        return 0;
    // When nothing was found this point is reached only without comparing, and the plan is then
    // eight blank lines.
    const AppointmentPlan notePlan = found.value_or(AppointmentPlan());
    int result = 0;
    // Without comparing, the copy below is unconditional; with it, only a Yes turns it on, so
    // equal plans are left untouched and give 0.
    bool copy = !compare;
    if (compare) {
        for (int i = 0; i < 8; ++i) {
            const PlanLine &ours = record.PlanLines[i];
            // Only ID and status count, line by line in order; differing procedure entries do not
            // raise the question. A line that is "A" in the note and "I" in the record is a
            // mismatch, answered with 12 on Yes and 11 otherwise.
            if (notePlan[i].ID != ours.ID || notePlan[i].Status != ours.Status) {
                // Only a Yes replaces the lines: a box closed unanswered keeps them.
                if (PlanMatchPrompt() != MsgBoxAnswer::Yes) {
                    result = PlanKept;
                } else {
                    result = PlanReplaced;
                    copy = true;
                }
                // The first difference settles all eight lines, so the user is asked at most once.
                break;
            }
        }
    }
    if (copy) {
        PlanCopy(notePlan, record.PlanLines);
        // Takes the entries from the modality catalogue by the new IDs; it must follow the copy,
        // which brings those IDs in.
        PlanProcedures(record.PlanLines);
    }
    return result;
}

int PlanMatchPrompt()
{
    // A remembered answer stands for the box; the show-again box itself
    // only says "do not show", so the answer is kept with the key.
    const QString stored
        = Settings::getSetting(AppInfo::title(), ShowAgainSection, PlanMatchKey, QString())
              .trimmed();
    if (stored == QLatin1String("6") || stored == QLatin1String("7"))
        return stored.toInt();
    // A bare 1 is a tick without an answer to return. It is set back to 0, so that a 1 read after
    // the box was ticked in this showing.
    if (stored == QLatin1String("1"))
        Settings::saveSetting(AppInfo::title(), ShowAgainSection, PlanMatchKey, u"0"_s);
    frmMsgBox box;
    box.setEnableShowAgain(true);
    box.setButtons(292);
    box.Key = PlanMatchKey;
    box.setPrompt(u"The active plan(s) and the current Spinolog progress "_s
        + u"note do not match."_s + u"\r\n"_s + u"Would you prefer to use "_s
        + u"the progress note?"_s);
    box.Display(1, nullptr);
    const int answer = box.result;
    // Read again because the box may have changed the value while it was open.
    const QString ticked
        = Settings::getSetting(AppInfo::title(), ShowAgainSection, PlanMatchKey, QString())
              .trimmed();
    // Only a real Yes or No replaces the tick: ticked with No stores "7", which the test at the
    // top returns next time. A box closed unanswered stores nothing here, so the question comes
    // again.
    if (ticked == QLatin1String("1") && (answer == 6 || answer == 7))
        Settings::saveSetting(
            AppInfo::title(), ShowAgainSection, PlanMatchKey, QString::number(answer));
    return answer;
}

} // namespace modAppointment
