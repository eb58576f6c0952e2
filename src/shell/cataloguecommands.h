// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

class CatalogServer;
class QMenu;
class QWidget;
class ShellSession;

// The session's catalogue server, made and initialised on its first use: a
// server that cannot be made is reported ("Unable to establish communication
// with the Catalog Server. ...") and nullptr returned, so that the next use
// tries again; an error of the initialisation is thrown on, and the next use
// initialises a new server.
CatalogServer *CatalogServerOnFirstUse(ShellSession &shell);

// Fills the Tools menu's "&Catalogs" and "&Reports" submenus with the
// commands below, in menu order; every item is enabled at all times.
void FillCatalogMenus(QMenu *catalogs, QMenu *reports, QWidget *mainWindow);

// The Tools menu's Catalogs and Reports commands. Each hands its work to an
// outside server, made and initialised on the first command that needs it
// and kept until shut-down; a server that cannot be made is reported and
// tried again by the next command, and one whose initialisation failed is
// dropped, so that the next command initialises a new one. `mainWindow` owns
// the editors and reports.

// Catalogs: the editor of a shared catalogue; afterwards the account-type
// and provider lists are read again, whichever catalogue was edited.
void ShowAccountTypesCatalog(QWidget *mainWindow);
void ShowAttorneysCatalog(QWidget *mainWindow);
void ShowDiagnosesCatalog(QWidget *mainWindow);
void ShowEmployersCatalog(QWidget *mainWindow);
void ShowProvidersCatalog(QWidget *mainWindow);
void ShowReferringPhysiciansCatalog(QWidget *mainWindow);

// Reports > Catalogs and Appointment Schedule: the catalogue report server's
// reports; afterwards the main window goes behind the other windows.
void RunAttorneyMasterList(QWidget *mainWindow);
void RunDiagnosisMasterList(QWidget *mainWindow);
void RunEmployerMasterList(QWidget *mainWindow);
void RunPatientMasterList(QWidget *mainWindow);
void RunAppointmentScheduleReport(QWidget *mainWindow);

// The appointment book's log of a chart between the dates of the last and
// the first selected rows (either invalid: no bound on that side).
void RunAppointmentLog(
    QWidget *mainWindow, const QString &chart, const QDateTime &last, const QDateTime &first);

// Reports > Visit Recap: the clinical report server's recap, run for the
// signed-in user.
void RunVisitRecap(QWidget *mainWindow);
