// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsfdlookahead.h"
#include "controls/clspatientstatus.h"
#include "patient/patientfinder.h"
#include "platform/db/recordset.h"
#include "schedule/frontdeskaccess.h"
#include "schedule/frontdeskcommands.h"
#include "schedule/frontdesklistmodel.h"
#include "schedule/frontdeskview.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class FrontDeskHost;
class FrontDeskMenus;
class PatientPanel;
class QComboBox;
class QMdiSubWindow;
class QMenu;
class UnboundGrid;

namespace Ui {
class frmFrontDesk;
}

// The front desk: today's open appointments up to the look-ahead beside the
// patients signed in, the patient search, and the current-patient panel. It
// lives as long as the main window; the user cannot close it. It follows
// the open patients' check-outs as the patient session announces them; when
// the user comes back to it, it completes one whose note is saved and clears
// the finished check-in rows. The window wires its parts: the models
// of its two lists, the patient finder, the commands on the check-in
// register and the menus on its grids.
class frmFrontDesk : public QWidget, public FrontDeskAccess, public FrontDeskView
{
    Q_OBJECT

public:
    explicit frmFrontDesk(std::unique_ptr<FrontDeskHost> host, QWidget *parent = nullptr);
    ~frmFrontDesk() override;

    // FrontDeskAccess
    QWidget *window() override { return this; }
    QString selectedChart() const override;
    bool autoOpen() const override;
    void ResetSearchFields(const QString &status) override;
    void FrontDeskTimerTick() override;

    // FrontDeskView
    QWidget &viewWidget() override { return *this; }
    int currentPage() const override;
    FrontDeskListModel &scheduledList() override { return *m_scheduled; }
    FrontDeskListModel &signedInList() override { return *m_signedIn; }
    const Db::Recordset *foundPatient() override;
    bool displaysCheckedOut() const override { return bDisplayOverride; }
    void LoadScheduledGrid(std::optional<int> sortColumn = std::nullopt) override;
    void LoadSignedInGrid(std::optional<int> sortColumn = std::nullopt) override;
    void RefreshFrontDesk() override;
    void SetFrontDeskButtons() override;
    void UpdateFrontDeskButtons(int tab) override;
    void showSignInCount() override;
    void SignedInSyncBookmarks() override;

    // True while the signed-in list shows the checked-out rows.
    bool bDisplayOverride = false;
    bool RefreshFD() const { return m_refreshFD; }
    void setRefreshFD(bool refresh) { m_refreshFD = refresh; }
    bool WindowActive() const { return m_windowActive; }
    bool IgnoreEvents() const { return m_ignoreEvents; }
    void setIgnoreEvents(bool ignore) { m_ignoreEvents = ignore; }
    // The shared Grid menu's items on the grid of the page in front:
    // 0 Customize..., 2 Default Settings, 3 Save Settings.
    void GridMenu(int index);
    QDateTime lastRefresh() const { return m_lastRefresh; }

    // The activation: completes at most one check-out and clears the
    // finished check-in rows. Runs whenever the window becomes active.
    void Form_Activate();
    void Form_Deactivate();

    // The commands of the pop-up menus and buttons (see FrontDeskCommands).
    FrontDeskCommands &commands() { return m_commands; }
    void kvFDSignIn() { m_commands.kvFDSignIn(); }
    void kvFDSignedInRemove() { m_commands.kvFDSignedInRemove(); }
    void FDCheckOut() { m_commands.FDCheckOut(); }
    bool kvFDAppointment(const QString &chart, bool showWindow = true)
    {
        return m_commands.kvFDAppointment(chart, showWindow);
    }
    void kvFDCloseNewPatient() { m_commands.kvFDCloseNewPatient(); }
    void DeleteCheckOutPatients() { m_commands.DeleteCheckOutPatients(); }
    void openRowPatient(const UnboundGrid *grid) { m_commands.openRowPatient(grid); }
    void cButton_Click(int index);

    // Searches.
    void FindName();
    void FindChart();
    void RepeatFind();

    // The patient finder and the records behind the grids, for tests.
    PatientFinder &finder() { return *m_finder; }
    Db::Recordset &gScheduledRS() { return m_scheduled->records(); }
    Db::Recordset &gSignedInRS() { return m_signedIn->records(); }
    Db::Recordset &gFindRS() { return m_finder->results(); }
    // Moves the records of the grid to its current row; false without one.
    bool syncToGrid(const UnboundGrid *grid);
    UnboundGrid *grid(const char *name) const;
    PatientPanel *patientPanel() const;
    QMenu *menu(const char *name) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void arrangePanel();
    void placePanel();
    void setUpGrids();
    void connectControls();
    void LoadProviderCombo(QComboBox *combo);
    void restoreProvider(QComboBox *combo, const QString &section);
    void saveProvider(QComboBox *combo, const QString &section);
    void showListDate();
    void watchActivation();
    void subWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    void FocusFindGrid();

    std::unique_ptr<Ui::frmFrontDesk> ui;
    std::unique_ptr<FrontDeskHost> m_host;
    std::unique_ptr<FrontDeskListModel> m_scheduled;
    std::unique_ptr<FrontDeskListModel> m_signedIn;
    clsPatientStatus m_statusList;
    clsFDLookAhead m_lookAhead;
    std::unique_ptr<PatientFinder> m_finder;
    FrontDeskCommands m_commands;
    std::unique_ptr<FrontDeskMenus> m_menus;
    QPointer<QMdiSubWindow> m_subWindow;
    QDateTime m_lastRefresh;
    bool m_refreshFD = false;
    bool m_windowActive = false;
    bool m_ignoreEvents = false;
    bool m_refreshing = false;
    bool m_activating = false;
    bool m_loaded = false;
    bool m_panelPlaced = false;
};
