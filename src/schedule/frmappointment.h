// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"
#include "schedule/appointmentcells.h"
#include "schedule/appointmentrecord.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class AppointmentBookHost;
class QMdiSubWindow;
class QMenu;
class UnboundGrid;

namespace Ui {
class frmAppointment;
}

// The appointment book: one provider's day, all providers' day (the
// composite view) or the current patient's appointment history, in one
// grid. One instance lives in the main window at a time; its activation
// reads the current patient again and, unless the front desk asked for the
// patient's history, rebuilds the day.
class frmAppointment : public QWidget, public UnboundRowSource
{
    Q_OBJECT
    // The code of a chosen pop-up menu item (set by the menu form by name);
    // carried out as soon as the pop-up closes, or by the grid's next click.
    Q_PROPERTY(int mnuAction READ menuAction WRITE setMnuAction)

public:
    enum ViewMode { DayView = 0, HistoryView = 1 };

    explicit frmAppointment(std::unique_ptr<AppointmentBookHost> host, QWidget *parent = nullptr);
    ~frmAppointment() override;

    // Public members.
    void Activate();
    QString Patient() const { return m_Patient; }
    QString Chart() const { return m_Chart; }
    void setViewDirty(bool dirty) { m_ViewDirty = dirty; }
    bool viewDirty() const { return m_ViewDirty; }
    void setMnuAction(int code) { m_MenuAction = qint16(code); }
    int menuAction() const { return m_MenuAction; }

    // The activation routine: the current patient, the grid's colour, the
    // default provider and the day view (or the history the front desk
    // asked for).
    void Form_Activate();
    // The day of a provider ("*" or `composite`: all providers).
    void ProviderView(QString providerId, QDate viewDate, bool composite);
    // The chart's appointment history.
    void PatientView(const QString &chart);
    // The appointment log of the current open patient over the selected rows.
    void PrintAppointmentLog();
    // An image of the window on the workstation's printer, without a dialog.
    void PrintScreen();

    // What the grid shows, for the commands and for tests.
    const QVector<AppointmentRecord> &rows() const { return m_Rows; }
    int viewMode() const { return m_ViewMode; }
    int currentRow() const { return m_CurrentRow; }
    UnboundGrid *grid() const;
    // The view key and day of the grid's saved position.
    void SaveGridPosition(QString key, QDate day);
    // The selection of the grid as a range command sees it.
    struct SelectedRange
    {
        QDateTime start;
        QDateTime end;
        int kind = 0;
    };
    SelectedRange SelectedTimeRange() const;
    SelectedRange SelectedDateRange() const;
    bool HasMultipleSelection() const;
    QDateTime SelectedSlotTime() const;
    void MakeRowCurrent(int row);

    // The book's commands, by the code of a pop-up menu's item (taken from
    // mnuAction once, whatever the command does).
    void DoMenuAction();
    enum EditMode { NewAppointment = 0, ExistingAppointment = 1, BlackoutRange = 2 };
    // The editor for a new appointment at the grid's current row (for a
    // potential patient or the book's patient) or for the current row's
    // appointment; or the blackout dialog for the selected rows. Then the
    // patient's SOAP notes when the editor asked for a check-out, else the
    // view rebuilt when it is out of date.
    void EditAppointment(int mode, bool potentialPatient = false);
    // Rebuilds the view when it is out of date (or `force`).
    void RefreshView(bool force = false);
    // Ends a pending pick-up: `always`, or when it no longer belongs to the
    // shown day and the book's patient.
    void ClearMoveAppointment(bool always = false);
    // The appointment picked up to be moved (RecordID 0: none).
    const AppointmentRecord &moveAppointment() const { return m_MoveAppointment; }

    // UnboundRowSource
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void setUpGrid();
    void connectControls();
    void watchActivation();
    void InitCalendar();
    void SelectDefaultProvider();
    int ProviderIndex(const QString &id) const;
    void DayGridLayout();
    void HistoryGridLayout();
    void setColumn(int column, int twips, const QString &caption, Qt::Alignment alignment);
    void RestoreGridPosition(const QString &key, QDate day);
    void SetBookPatient(const QString &name, const QString &chart);
    void setGridBackground(const QColor &colour);
    void showRows();
    void styleRow(const QVariant &bookmark);
    SelectedRange selectedRange(bool appointmentTimes) const;

    void cProviderListX_Click();
    void ctlMonthView_Click();
    void cComposite_Click();
    void cButton_Click();
    void cAppointment_Click();
    // The day's rows in view changed: the position is kept as on a click.
    void cAppointment_Scroll();
    void cAppointment_DblClick();
    void cAppointment_MouseUp(Qt::MouseButton button, const QPoint &position);
    // The pop-up menu of a row (`column` under the pointer) at a point of
    // the grid's viewport; the chosen item is carried out when it closes.
    void showRowMenu(int gridRow, int column, const QPoint &position);
    void prepareScheduleMenu(QMenu &menu);
    // Makes a row of the grid current without touching the selection.
    void setCurrentCell(int gridRow, int column);
    void runMenuAction(int code);
    // The row of the grid's current bookmark, or nullptr.
    const AppointmentRecord *gridRow() const;
    // The row last made current, or nullptr.
    const AppointmentRecord *currentRecord() const;
    // The editor of an appointment; returns the chart whose check-out the
    // user asked for on saving, empty for none.
    QString editAppointmentDetail(int mode, bool potentialPatient);
    void blackoutSelectedRange();
    void dropMovedAppointment();
    void resolveAppointment();
    void ClosePotentialAppointment();
    bool ReactivateBlackoutRange(const QString &providerId);

    std::unique_ptr<Ui::frmAppointment> ui;
    std::unique_ptr<AppointmentBookHost> m_host;
    QPointer<QMdiSubWindow> m_subWindow;

    QVector<AppointmentRecord> m_Rows;
    AppointmentCells::Descriptions m_descriptions; // of the planned modalities of m_Rows
    QDate m_viewDate; // the day of the day view's rows
    qint16 m_CurrentRow = 0;
    AppointmentRecord m_MoveAppointment;
    QString m_Chart;
    QString m_Patient;
    qint16 m_MenuAction = 0;
    bool m_IgnoreEvents = false;
    qint16 m_ViewMode = DayView;
    bool m_ViewDirty = false;
    bool m_activating = false;
    // The book itself is filling or placing the grid: its scrolling is no
    // position of the user's.
    bool m_placingGrid = false;
    // The active providers' ids (as listed) and names, by position.
    QStringList m_providerIds;
    QStringList m_ProviderNames;
};
