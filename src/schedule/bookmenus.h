// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class QAction;
class QMenu;

// The appointment book's three pop-up menus, prepared for the row under
// the pointer before they are shown: captions, shown and enabled items. The
// menus belong to the shell's hidden menu window; their items are named
// "<array>_<index>" and a chosen item hands the book its code (the index
// plus 10, 20 or 30).
namespace BookMenus {

inline const QString ScheduleMenu = QStringLiteral("mnuAptSchedule");
inline const QString AppointmentMenu = QStringLiteral("mnuApt");
inline const QString HistoryMenu = QStringLiteral("mnuAptHistory");

inline constexpr int ScheduleBase = 10;
inline constexpr int AppointmentBase = 20;
inline constexpr int HistoryBase = 30;

// An open patient of the open-patient table, in table order.
struct OpenPatient
{
    QString chart;
    QString name;
};

// The schedule menu of an open slot or of the time columns.
struct ScheduleState
{
    QDateTime slotTime; // of the row under the pointer
    QString patient; // the book's current patient; empty when none
    QString chart;
    bool pickedUp = false; // an appointment waits to be dropped
    QDateTime pickedUpTime;
    QList<OpenPatient> openPatients;
    bool composite = false;
};

// The appointment menu of a booked row.
struct AppointmentState
{
    QString name;
    QDateTime apt;
    QString chart;
    bool composite = false;
    bool multipleSelection = false;
};

// The history menu of a row of the patient's history.
struct HistoryState
{
    QDateTime apt;
    QString bookChart;
};

void prepareSchedule(QMenu &menu, const ScheduleState &state);
void prepareAppointment(QMenu &menu, const AppointmentState &state);
void prepareHistory(QMenu &menu, const HistoryState &state);

// Whether the chart is a patient on file, who can be booked: not empty, not
// a potential patient's ("**") nor a pseudo-patient's such as a blackout
// marker ("%%").
bool isPatientOnFile(const QString &chart);

// The item of the menu named "<array>_<index>", or nullptr.
QAction *item(const QMenu &menu, int index);

} // namespace BookMenus
