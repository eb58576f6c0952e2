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
    // the grid's next click carries it out.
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

    // UnboundRowSource
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;

protected:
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
    void ClearMoveAppointment();
    void setGridBackground(const QColor &colour);
    void showRows();
    void styleRow(const QVariant &bookmark);
    SelectedRange selectedRange(bool appointmentTimes) const;

    void cProviderListX_Click();
    void ctlMonthView_Click();
    void cComposite_Click();
    void cButton_Click();
    void cAppointment_Click();
    void cAppointment_MouseUp(Qt::MouseButton button, const QPoint &position);
    // Carries out the chosen pop-up menu item (the book's commands).
    void DoMenuAction();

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
    // The active providers' ids (as listed) and names, by position.
    QStringList m_providerIds;
    QStringList m_ProviderNames;
};
