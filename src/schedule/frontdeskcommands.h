// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

enum class CheckOut : qint16;
class CheckInRegister;
class FrontDeskHost;
class FrontDeskView;
class UnboundGrid;

// The front desk's commands on the check-in register: sign-in, removal,
// check-out and its completion, the appointment history, closing a potential
// patient's appointment, clearing the finished rows, and opening the patient
// of a grid's row. They work on the window's lists and pages through its
// view.
class FrontDeskCommands
{
public:
    FrontDeskCommands(FrontDeskView &desk, FrontDeskHost &host); // both not owned
    ~FrontDeskCommands();
    FrontDeskCommands(const FrontDeskCommands &) = delete;
    FrontDeskCommands &operator=(const FrontDeskCommands &) = delete;

    // Signs in the patient of the scheduled list's row, or of the find
    // page's row when that page is in front.
    void kvFDSignIn();
    void kvFDSignedInRemove();
    void FDCheckOut();
    // Opens the patient for the appointment history; shows the appointment
    // book unless told not to. False when the patient was not opened.
    bool kvFDAppointment(const QString &chart, bool showWindow = true);
    void kvFDCloseNewPatient();
    void DeleteCheckOutPatients();
    // Completes the check-out of open patient `index` and closes the patient;
    // false when its check-in row was gone.
    bool completeCheckOut(int index);
    // Follows the open patients' check-outs as the patient session announces
    // them: a patient whose visit note is saved is ready to be completed.
    void checkOutChanged(const QString &chart, CheckOut state);
    // The open patient first in the table whose check-out is ready, or -1.
    int readyCheckOut() const;
    // Opens the patient of the grid's current row.
    void openRowPatient(const UnboundGrid *grid);

private:
    CheckInRegister checkInRegister() const;
    // Reloads the lists and tells the user that a row was changed or
    // removed at another workstation.
    void rowGone();
    // Runs a command on the check-in register under the module's error trap:
    // the hourglass meanwhile, the lists reloaded when a row is gone, the
    // buttons set afterwards.
    void runCommand(
        const QString &procedure, const QString &message, const std::function<void()> &body);

    FrontDeskView &m_desk;
    FrontDeskHost &m_host;
    // The charts whose check-out is ready, as announced.
    QStringList m_ready;
};
