// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentdaymodel.h"
#include "schedule/appointmentrecord.h"
#include "schedule/bookview.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>
#include <utility>

class AppointmentBookHost;
class BookGrid;
class BookCommands;
class QMdiSubWindow;
class UnboundGrid;

namespace Ui {
class frmAppointment;
}

// The appointment book: one provider's day, all providers' day (the
// composite view) or the current patient's appointment history, in one
// grid. One instance lives in the main window at a time; its activation
// reads the current patient again and, unless the front desk asked for the
// patient's history, rebuilds the day.
//
// The rows are the model's (AppointmentDayModel); the window wires it to the
// grid and to its controls. The mouse, the pop-up menus and the commands
// they carry out are BookCommands'.
class frmAppointment : public QWidget, public BookView
{
    Q_OBJECT
    // The code of a chosen pop-up menu item (set by the menu form by name);
    // carried out as soon as the pop-up closes, or by the grid's next click.
    Q_PROPERTY(int mnuAction READ menuAction WRITE setMnuAction)

public:
    enum ViewMode {
        DayView = AppointmentDayModel::DayView,
        HistoryView = AppointmentDayModel::HistoryView,
    };

    explicit frmAppointment(std::unique_ptr<AppointmentBookHost> host, QWidget *parent = nullptr);
    ~frmAppointment() override;

    // Public members.
    void Activate();
    QString Patient() const override { return m_Patient; }
    QString Chart() const override { return m_Chart; }
    void setViewDirty(bool dirty) override { m_ViewDirty = dirty; }
    bool viewDirty() const { return m_ViewDirty; }
    void setMnuAction(int code) { m_MenuAction = qint16(code); }
    int menuAction() const { return m_MenuAction; }
    int takeMenuAction() override { return std::exchange(m_MenuAction, qint16(0)); }

    // The activation routine: the current patient, the grid's colour, the
    // default provider and the day view (or the history the front desk
    // asked for).
    void Form_Activate();
    // The day of a provider ("*" or `composite`: all providers).
    void ProviderView(QString providerId, QDate viewDate, bool composite) override;
    // The chart's appointment history.
    void PatientView(const QString &chart) override;
    // Rebuilds the view when it is out of date (or `force`).
    void RefreshView(bool force = false) override;
    // The appointment log of the current open patient over the selected rows.
    void PrintAppointmentLog() override;
    // An image of the window on the workstation's printer, without a dialog.
    void PrintScreen();

    // What the grid shows, for the commands and for tests.
    QWidget &viewWidget() override { return *this; }
    const AppointmentDayModel &model() const override { return m_model; }
    const QVector<BookRow> &rows() const { return m_model.rows(); }
    int viewMode() const { return m_model.viewMode(); }
    UnboundGrid *grid() const override;
    // The controls' state as the commands read it: the provider list's
    // text (the view key), the calendar's day and the composite choice.
    QString providerText() const override;
    QDate selectedDate() const override;
    bool isComposite() const override;

    // The book's own current patient (not the session's).
    void SetBookPatient(const QString &name, const QString &chart) override;
    // The row last made current; a day view's open time keeps the current
    // row and patient, an appointment's row makes its patient the book's,
    // and a blackout marker's row becomes current without a patient.
    int currentRow() const override { return m_CurrentRow; }
    void MakeRowCurrent(int row) override;
    // Makes the row current without touching the book's patient.
    void setCurrentRow(int row) override { m_CurrentRow = qint16(row); }

    // The view key and day of the grid's saved position.
    void SaveGridPosition(QString key, QDate day) override;
    // The selection of the grid as a range command sees it.
    SelectedRange SelectedTimeRange() const override;
    SelectedRange SelectedDateRange() const;
    bool HasMultipleSelection() const override;
    QDateTime SelectedSlotTime() const override;

    // The book's commands, by the code of a pop-up menu's item (taken from
    // mnuAction once, whatever the command does).
    void DoMenuAction();
    // The editor for a new appointment at the grid's current row (for a
    // potential patient or the book's patient) or for the current row's
    // appointment; or the blackout dialog for the selected rows. Then the
    // patient's SOAP notes when the editor asked for a check-out, else the
    // view rebuilt when it is out of date.
    void EditAppointment(int mode, bool potentialPatient = false);
    // Ends a pending pick-up: `always`, or when it no longer belongs to the
    // shown day and the book's patient.
    void ClearMoveAppointment(bool always = false) override;
    // The appointment picked up to be moved (RecordID 0: none).
    const AppointmentRecord &moveAppointment() const { return m_MoveAppointment; }
    AppointmentRecord &moveAppointment() override { return m_MoveAppointment; }

    // How often the window was activated and a day view built and shown
    // since it was made: one of each per opening, per date or provider
    // chosen and per rebuild.
    int activations() const { return m_activations; }
    int dayViewsBuilt() const { return m_dayViewsBuilt; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void setUpMonthView();
    void connectControls();
    void watchActivation();
    void InitCalendar();
    // Selects the patient's provider in the list as a user's choice would;
    // true when that choice built the day view.
    bool SelectDefaultProvider();

    bool cProviderListX_Click();
    void ctlMonthView_Click();
    void cComposite_Click();
    void cButton_Click();
    // The day's rows in view changed: the position is kept as on a click.
    void cAppointment_Scroll();

    std::unique_ptr<Ui::frmAppointment> ui;
    std::unique_ptr<AppointmentBookHost> m_host;
    AppointmentDayModel m_model;
    std::unique_ptr<BookGrid> m_bookGrid;
    std::unique_ptr<BookCommands> m_commands;
    QPointer<QMdiSubWindow> m_subWindow;

    qint16 m_CurrentRow = 0;
    AppointmentRecord m_MoveAppointment;
    QString m_Chart;
    QString m_Patient;
    qint16 m_MenuAction = 0;
    bool m_IgnoreEvents = false;
    bool m_ViewDirty = false;
    bool m_activating = false;
    bool m_closing = false;
    int m_activations = 0;
    int m_dayViewsBuilt = 0;
};
