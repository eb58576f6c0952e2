// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdeskcommands.h"
#include "frmfrontdesk_p.h"

#include "controls/frmmessage.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modappointmentpatient.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientfinder.h"
#include "patient/patientsession.h"
#include "platform/vb/dates.h"
#include "platform/widgets/unboundgrid.h"
#include "schedule/checkinregister.h"
#include "schedule/checkinstate.h"
#include "schedule/checkoutmessage.h"
#include "schedule/frontdeskhost.h"
#include "schedule/frontdesklistmodel.h"
#include "schedule/frontdeskview.h"
#include "schedule/modappointment.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

using FrontDeskInternal::ignoringErrors;

// Carries out the front desk's commands. Sign-in and removal read the selected row through
// FrontDeskView, write through a CheckInRegister and reload the lists. A check-out may take
// several steps: FDCheckOut puts the visit's ids and state into the open patient's entry,
// checkOutChanged remembers charts whose note is saved, readyCheckOut finds one, and
// completeCheckOut writes the visit from the stored ids and closes the patient.
FrontDeskCommands::FrontDeskCommands(FrontDeskView &desk, FrontDeskHost &host)
    : m_desk(desk)
    , m_host(host)
{ }

FrontDeskCommands::~FrontDeskCommands() = default;

CheckInRegister FrontDeskCommands::checkInRegister() const
{
    return CheckInRegister(*dataSession().gPublicDB, *dataSession().gWorkspace);
}

void FrontDeskCommands::rowGone()
{
    // Errors are passed over here so that the message still reaches the user.
    ignoringErrors([this] { m_desk.RefreshFrontDesk(); });
    ShowMessage(1300);
}

// Runs a command body under the wait cursor and an error trap. A RecordDeleted error ends in
// rowGone; others are rethrown to the trap. A return inside the body leaves only the body, so a
// command that stops early still gets its buttons set.
void FrontDeskCommands::runCommand(
    const QString &procedure, const QString &message, const std::function<void()> &body)
{
    WaitCursor wait;
    ErrorTrap trap(u"modFrontDesk"_s, procedure);
    trap.setMessage(message);
    trap.run(10, [&] {
        try {
            body();
        } catch (const SpinologError &error) {
            // Another workstation removed the row meanwhile: show the lists as they are.
            if (error.number() != ErrorNumber::RecordDeleted)
                throw;
            rowGone();
        }
    });
    ignoringErrors([this] { m_desk.SetFrontDeskButtons(); });
}

// Builds an arrival from the found patient or the selected appointment. Only a sign-in that the
// register accepts is counted, stamped and signalled, so repeating the command leaves the count as
// it was.
void FrontDeskCommands::kvFDSignIn()
{
    runCommand(u"kvFDSignIn"_s, u"Unable to sign in patient."_s, [this] {
        const bool fromSchedule = m_desk.currentPage() != FrontDeskView::FindPage;
        CheckInRegister::Arrival arrival;
        if (!fromSchedule) {
            const Db::Recordset *foundRow = m_desk.foundPatient();
            if (!foundRow)
                return;
            const Db::Recordset &found = *foundRow;
            arrival.chart = found.value(u"Chart"_s).toString();
            Db::Recordset &signedIn = m_desk.signedInList().records();
            // The loaded list may be behind the register, so signIn below has the last word.
            const bool listed
                = signedIn.isOpen() && signedIn.findFirst([&](const Db::Recordset &row) {
                      return row.value(u"Chart"_s).toString() == arrival.chart;
                  });
            if (listed) {
                m_desk.UpdateFrontDeskButtons(FrontDeskView::ScheduledPage);
                return;
            }
            arrival.name
                = found.value(u"First"_s).toString() + u' ' + found.value(u"Last"_s).toString();
        } else {
            FrontDeskListModel &scheduled = m_desk.scheduledList();
            if (!scheduled.syncToGrid())
                return;
            const Db::Recordset &row = scheduled.records();
            if (HasDoubleStarPrefix(row.value(u"Chart"_s))) {
                ShowMessage(1400);
                return;
            }
            arrival.chart = row.value(u"Chart"_s).toString();
            arrival.name = row.value(u"Name"_s).toString();
            // In the scheduled list RecordID is the appointment's id; in the signed-in list it is
            // the check-in row's, and AptID names the appointment.
            arrival.aptId = row.value(u"RecordID"_s).toInt();
            arrival.scheduled = row.value(u"Apt"_s).toDateTime();
            arrival.provider = row.value(u"Provider"_s).toString();
        }
        CheckInRegister checkIns = checkInRegister();
        if (!checkIns.signIn(arrival)) {
            // Signed in meanwhile, here or at another workstation (the
            // scheduled list: this appointment).
            if (fromSchedule)
                MsgBox(u"This patient is already signed in."_s, MsgBoxStyle::Information);
            m_desk.UpdateFrontDeskButtons(FrontDeskView::ScheduledPage);
            m_desk.LoadSignedInGrid();
            return;
        }
        IncrementSignedInNumber();
        modAppointment::StampAppointmentTime(arrival.aptId, u"In"_s);
        SignalChangeEvent();
        if (fromSchedule) {
            checkIns.setAppointmentStatus(arrival.aptId, 2);
            // The visit is no longer the open patient's next appointment.
            AppointmentNext(arrival.chart);
        }
        FreeLocks();
        if (fromSchedule)
            m_desk.LoadScheduledGrid();
        else
            m_desk.UpdateFrontDeskButtons(FrontDeskView::ScheduledPage);
        m_desk.LoadSignedInGrid();
        m_desk.showSignInCount();
    });
}

// Removes the selected check-in row unless billing holds it. With the checked-out rows shown,
// pending transactions also refuse it, and a row not checked in here needs a Yes.
void FrontDeskCommands::kvFDSignedInRemove()
{
    runCommand(u"kvFDSignedInRemove"_s, QString(), [this] {
        m_desk.SignedInSyncBookmarks();
        FrontDeskListModel &signedIn = m_desk.signedInList();
        if (!signedIn.syncToGrid())
            return;
        const Db::Recordset &row = signedIn.records();
        if (CheckInState::isHeldByBilling(row.value(u"bQZPendingCommit"_s))) {
            MsgBox(
                u"The selected patient is still in use by Quaddle++."_s, MsgBoxStyle::Exclamation);
            return;
        }
        const QVariant state = row.value(u"State"_s);
        const qint32 recordId = row.value(u"RecordID"_s).toInt();
        const qint32 aptId = row.value(u"AptID"_s).toInt();
        bool removed = false;
        if (m_desk.displaysCheckedOut()) {
            // State holds flags, so one bit is tested. In the next branch || asks the question
            // only when IsCheckedInHere is false.
            if (CheckInState::value(state) & CheckInState::PendingTransactions) {
                MsgBox(u"There are pending transaction entered by Quaddle++.  "
                       "Please checkout patients to retreive transactions."_s,
                    MsgBoxStyle::Exclamation);
            } else if (CheckInState::IsCheckedInHere(state)
                || MsgBox(u"This patient was checked in by Tamberlinex.\r\n\r\n"
                          "Are you sure you want remove this patient from sign in?"_s,
                       MsgBoxStyle::YesNo | MsgBoxStyle::Question)
                    == MsgBoxAnswer::Yes) {
                checkInRegister().remove(recordId, aptId, false);
                removed = true;
            }
        } else {
            checkInRegister().remove(recordId, aptId, true);
            removed = true;
        }
        // Reached after a refusal or a No as well; the count drops only for a row that was
        // removed.
        FreeLocks();
        if (removed)
            DecrementSignedInNumber();
        m_desk.LoadScheduledGrid();
        m_desk.LoadSignedInGrid();
        m_desk.showSignInCount();
    });
}

// Starts the check-out of the selected row and leads the user on to whatever the visit still
// lacks.
void FrontDeskCommands::FDCheckOut()
{
    FrontDeskListModel &signedIn = m_desk.signedInList();
    if (signedIn.grid()->currentRow() < 0)
        return;
    const QString chart = signedIn.grid()->cellText(0);
    runCommand(u"FDCheckOut"_s, QString(), [&] {
        if (!OpenPatient(chart, false))
            return;
        const Db::Recordset &row = signedIn.records();
        // Opening the patient may have moved the list. After syncToGrid, row reads the grid's
        // current record; a different chart would put another visit's ids into this patient's
        // entry.
        if (!signedIn.syncToGrid() || row.value(u"Chart"_s).toString() != chart)
            return;
        if (!IsReadyToCheckOut(row.value(u"bQZPendingCommit"_s), m_desk.displaysCheckedOut()))
            return;
        PatientSession &patients = patientSession();
        OpenPatientRecord *entry = patients.activeEntry();
        if (!entry)
            return;
        // Set first, as the note lookup below goes by it and completeCheckOut later takes it from
        // here.
        entry->RecordID = row.value(u"RecordID"_s).toInt();
        // A visit whose note was saved before its check-out began waits for
        // no other note: it is ready to be completed.
        const bool noteSaved = checkInRegister().visitNoteSaved(entry->RecordID);
        patients.setCheckOutState(
            patients.gActivePatient(), noteSaved ? CheckOut::NoteSaved : CheckOut::Started);
        entry->AptID = row.value(u"AptID"_s).toInt();
        modAppointment::StampAppointmentTime(entry->AptID, u"Out"_s);
        const QDateTime next = entry->NextAppointment;
        // An invalid date and the zero date both mean no next appointment. Then the appointment
        // window comes first, even with the note saved; the NoteSaved state lets a later
        // activation complete the visit.
        if (!next.isValid() || next == Vb::zeroDate()) {
            m_host.showAppointmentWindow();
        } else if (noteSaved) {
            // Nothing is left to do elsewhere: the front desk, active now,
            // completes it at once.
            completeCheckOut(patients.gActivePatient());
            DeleteCheckOutPatients();
        } else {
            m_host.showPatientForm(u"SOAPNotes"_s, chart);
            // Other handlers can run in here and might close the patient, so entry is not used
            // afterwards.
            QCoreApplication::processEvents();
        }
    });
}

// Tells whether the chart's patient was opened. The result turns true before the window is shown,
// so an error trapped while showing it still gives true.
bool FrontDeskCommands::kvFDAppointment(const QString &chart, bool showWindow)
{
    bool opened = false;
    ErrorTrap trap(u"modFrontDesk"_s, u"kvFDAppointment"_s);
    trap.setMessage(u"Unable to display appointment."_s);
    trap.run(10, [&] {
        if (HasDoubleStarPrefix(chart)) {
            ShowMessage(1400);
            return;
        }
        if (!OpenPatient(chart))
            return;
        opened = true;
        if (OpenPatientRecord *entry = patientSession().activeEntry())
            entry->FromAppointment = -1;
        if (showWindow)
            m_host.showAppointmentWindow();
    });
    return opened;
}

// Sets the selected appointment's status to 6. No check-in row changes, so only the schedule is
// reloaded.
void FrontDeskCommands::kvFDCloseNewPatient()
{
    runCommand(u"kvFDCloseNewPatient"_s, u"Unable to resolve new patient appointment."_s, [this] {
        FrontDeskListModel &scheduled = m_desk.scheduledList();
        if (!scheduled.syncToGrid())
            return;
        checkInRegister().setAppointmentStatus(scheduled.records().value(u"RecordID"_s).toInt(), 6);
        FreeLocks();
        m_desk.LoadScheduledGrid();
    });
}

// Deletes the finished check-in rows. It also runs unasked on activation, so an error is rolled
// back without a dialog.
void FrontDeskCommands::DeleteCheckOutPatients()
{
    // The activation may come while another operation holds the mark.
    const bool wasWorking = m_host.setWorking(true);
    // Puts back the mark found on entry instead of clearing it, so an outer operation stays
    // marked.
    const auto done = qScopeGuard([this, wasWorking] { m_host.setWorking(wasWorking); });
    ErrorTrap trap(u"modFrontDesk"_s, u"DeleteCheckOutPatients"_s);
    trap.setRollback(true);
    trap.setSuppressDialog(true);
    int deleted = 0;
    // Shown from the first row on, while the rows are walked.
    std::unique_ptr<frmMessage> progress;
    trap.run(10, [&] {
        // If this throws, the assignment does not happen: deleted stays 0, in step with the
        // rollback, and no signal or reload follows.
        deleted = checkInRegister().deleteFinished([&] {
            if (!progress) {
                progress = std::make_unique<frmMessage>(&m_desk.viewWidget());
                progress->setMessage(u"Processing.  Please wait..."_s);
                // The meter with Cancel beside it, greyed: the rows go at once.
                progress->setShowMeter(true);
                progress->setEnableCancel(false);
                progress->show();
            }
            QCoreApplication::processEvents();
        });
    });
    ignoringErrors([&] {
        // The progress shown lets its last state paint; without it there is
        // nothing to paint yet, and a window closing that brought the desk
        // forward would be painted half-gone.
        if (progress)
            QCoreApplication::processEvents();
        if (deleted > 0) {
            SignalChangeEvent();
            m_desk.LoadSignedInGrid();
        }
        progress.reset();
    });
}

// Completes the visit of the open patient at this index. Errors reach the caller, as there is no
// trap here. The result says whether the register found the visit; the patient is closed either
// way.
bool FrontDeskCommands::completeCheckOut(int index)
{
    WaitCursor wait;
    PatientSession &patients = patientSession();
    OpenPatientRecord &entry = patients.gOpenPatients(index);
    CheckInRegister::Completion visit;
    visit.recordId = entry.RecordID;
    visit.aptId = entry.AptID;
    if (entry.Patient) {
        ignoringErrors([&] { entry.Patient->ReadPersonal(); });
        visit.chart = entry.Patient->Chart();
        visit.name = entry.Patient->FullName();
        visit.provider = entry.Patient->ProviderID();
    }
    const QString name = patients.FullName(index);
    // If this throws, the state is not cleared and the patient stays open, so the check-out can be
    // tried again.
    const bool found = checkInRegister().completeCheckOut(visit);
    // Written: a patient whose window stays open is not completed twice.
    patients.setCheckOutState(index, CheckOut::None);
    if (!found)
        ErrorBeep();
    // An aptId of 0 means a visit without an appointment, so the schedule has nothing new to show.
    if (visit.aptId != 0)
        m_desk.LoadScheduledGrid();
    m_desk.LoadSignedInGrid();
    m_desk.SetFrontDeskButtons();
    // ClosePatient takes no index and closes the active patient, so this one is made active first.
    // entry must not be used after that.
    patients.setActivePatient(index);
    ClosePatient();
    m_host.showStatusMessage(u"%1 is checked out."_s.arg(name));
    return found;
}

// Keeps in m_ready the charts last announced as NoteSaved. Removing first prevents duplicates:
// NoteSaved twice leaves one entry, and None afterwards leaves none.
void FrontDeskCommands::checkOutChanged(const QString &chart, CheckOut state)
{
    m_ready.removeAll(chart);
    if (state == CheckOut::NoteSaved)
        m_ready.append(chart);
}

// Gives the table index of the first open patient ready for completion, or -1. With B, then A in
// m_ready and a table of A, B, both NoteSaved, the result is 0, for A.
int FrontDeskCommands::readyCheckOut() const
{
    const PatientSession *patients = PatientSession::current();
    if (!patients)
        return -1;
    // In the table's order, as the user opened them.
    for (int i = 0; i < patients->gOpenPatientCount(); ++i) {
        // Both must agree, since the entry's own state may differ from what m_ready remembers of
        // its chart.
        if (m_ready.contains(patients->Chart(i))
            && patients->gOpenPatients(i).CheckOutState() == CheckOut::NoteSaved)
            return i;
    }
    return -1;
}

// Opens the patient of the grid's current row. Without a row an empty chart is passed on, and
// errors are dropped without a message.
void FrontDeskCommands::openRowPatient(const UnboundGrid *view)
{
    QString chart = view->currentRow() >= 0 ? view->cellText(0) : QString();
    ignoringErrors([&] { OpenPatientByChart(chart, m_desk.autoOpen()); });
}
