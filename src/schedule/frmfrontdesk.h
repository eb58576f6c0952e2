// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsfdlookahead.h"
#include "controls/clsgrid.h"
#include "controls/clspatientstatus.h"
#include "patient/patientfinder.h"
#include "platform/db/recordset.h"
#include "platform/widgets/recordsetrowsource.h"
#include "schedule/frontdeskaccess.h"
#include "schedule/frontdesklists.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CheckInRegister;
class FrontDeskHost;
class PatientPanel;
class QComboBox;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class UnboundGrid;

namespace Ui {
class frmFrontDesk;
}

// The front desk: today's open appointments up to the look-ahead beside the
// patients signed in, the patient search, and the current-patient panel. It
// lives as long as the main window; the user cannot close it. Its
// activation completes the check-out of a patient whose note is stored and
// clears the finished check-in rows.
class frmFrontDesk : public QWidget, public FrontDeskAccess
{
    Q_OBJECT

public:
    enum Page { ScheduledPage = 0, FindPage = 1 };

    explicit frmFrontDesk(std::unique_ptr<FrontDeskHost> host, QWidget *parent = nullptr);
    ~frmFrontDesk() override;

    // FrontDeskAccess
    QWidget *window() override { return this; }
    QString selectedChart() const override;
    bool autoOpen() const override;
    void ResetSearchFields(const QString &status) override;
    void FrontDeskTimerTick() override;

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

    // The lists and their refresh.
    void LoadScheduledGrid(std::optional<int> sortColumn = std::nullopt);
    void LoadSignedInGrid(std::optional<int> sortColumn = std::nullopt);
    void RefreshFrontDesk();
    QDateTime lastRefresh() const { return m_lastRefresh; }
    void SetFrontDeskButtons();
    void UpdateFrontDeskButtons(int tab);

    // The activation: completes at most one check-out and clears the
    // finished check-in rows. Runs whenever the window becomes active.
    void Form_Activate();
    void Form_Deactivate();

    // The commands of the pop-up menus and buttons.
    void kvFDSignIn();
    void kvFDSignedInRemove();
    void FDCheckOut();
    bool kvFDAppointment(const QString &chart, bool showWindow = true);
    void kvFDCloseNewPatient();
    void DeleteCheckOutPatients();
    void openRowPatient(const UnboundGrid *grid);
    void cButton_Click(int index);

    // Searches.
    void FindName();
    void FindChart();
    void RepeatFind();

    // The records behind the grids, for the commands and for tests.
    Db::Recordset &gScheduledRS() { return m_scheduledRS; }
    Db::Recordset &gSignedInRS() { return m_signedInRS; }
    Db::Recordset &gFindRS() { return m_finder->results(); }
    // Moves the recordset to the grid's current row; false without one.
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
    void setUpGrids();
    void setUpMenus();
    void connectControls();
    void LoadProviderCombo(QComboBox *combo);
    void restoreProvider(QComboBox *combo, const QString &section);
    void saveProvider(QComboBox *combo, const QString &section);
    void showSignInCount();
    void showListDate();
    void watchActivation();
    void subWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);

    void gridKeyDown(UnboundGrid *grid, int &key, Qt::KeyboardModifiers modifiers);
    void gridMouseUp(UnboundGrid *grid, Qt::MouseButton button, const QPoint &position);
    void popUp(QMenu *menu, const QPoint &globalPosition);
    void SetScheduledMenuItems();
    void SignedInSyncBookmarks();
    void FocusFindGrid();
    void reload(UnboundGrid *grid, RecordsetRowSource &source, Db::Recordset &records,
        Db::Recordset fresh, const QString &keyField);
    bool completeCheckOut(int index);
    // Reloads the lists and tells the user that a row was changed or
    // removed at another workstation.
    void rowGone();
    // Runs a command on the check-in register under the module's error trap:
    // the hourglass meanwhile, the lists reloaded when a row is gone, the
    // buttons set afterwards.
    void runCommand(const QString &procedure, const QString &message,
        const std::function<void()> &body);

    CheckInRegister checkInRegister() const;
    RecordsetRowSource *sourceOf(const UnboundGrid *grid);
    Db::Recordset *recordsOf(const UnboundGrid *grid);

    std::unique_ptr<Ui::frmFrontDesk> ui;
    std::unique_ptr<FrontDeskHost> m_host;
    Db::Recordset m_scheduledRS;
    Db::Recordset m_signedInRS;
    RecordsetRowSource m_scheduledSource;
    RecordsetRowSource m_signedInSource;
    FrontDeskLists::SortColumn m_scheduledSort;
    FrontDeskLists::SortColumn m_signedInSort;
    clsPatientStatus m_statusList;
    clsFDLookAhead m_lookAhead;
    clsGrid m_scheduledLayout;
    clsGrid m_findLayout;
    std::unique_ptr<PatientFinder> m_finder;
    std::unique_ptr<QMenu> m_mnuScheduled;
    std::unique_ptr<QMenu> m_mnuSignIn;
    std::unique_ptr<QMenu> m_mnuPatList;
    std::unique_ptr<QMenu> m_mnuGrid;
    QPointer<QMdiSubWindow> m_subWindow;
    QDateTime m_lastRefresh;
    bool m_refreshFD = false;
    bool m_windowActive = false;
    bool m_ignoreEvents = false;
    bool m_refreshing = false;
    bool m_activating = false;
    bool m_loaded = false;
};
