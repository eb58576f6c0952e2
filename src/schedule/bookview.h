// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentdaymodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class QWidget;
class UnboundGrid;
struct AppointmentRecord;

// What the appointment book's commands need of its window: the grid and the
// rows it shows, the book's own patient and current row, the day chosen,
// the selection as a range, the appointment picked up to be moved, and the
// views the commands switch to.
class BookView
{
public:
    enum EditMode { NewAppointment = 0, ExistingAppointment = 1, BlackoutRange = 2 };
    using SelectedRange = AppointmentDayModel::Range;

    virtual ~BookView() = default;

    // The window: the parent of the commands' dialogs and menus, which
    // takes the focus back after each.
    virtual QWidget &viewWidget() = 0;
    virtual UnboundGrid *grid() const = 0;
    // The rows shown and the view they make.
    virtual const AppointmentDayModel &model() const = 0;

    // The book's own current patient (not the session's).
    virtual QString Patient() const = 0;
    virtual QString Chart() const = 0;
    virtual void SetBookPatient(const QString &name, const QString &chart) = 0;
    // The row last made current, and making one current with its patient
    // (MakeRowCurrent) or without (setCurrentRow).
    virtual int currentRow() const = 0;
    virtual void MakeRowCurrent(int row) = 0;
    virtual void setCurrentRow(int row) = 0;

    // The provider list's text (the view key), the calendar's day and the
    // composite choice.
    virtual QString providerText() const = 0;
    virtual QDate selectedDate() const = 0;
    virtual bool isComposite() const = 0;
    // Keeps the grid's position for the day shown.
    virtual void SaveGridPosition(QString key, QDate day) = 0;
    // The selection of the grid as a range command sees it.
    virtual SelectedRange SelectedTimeRange() const = 0;
    virtual bool HasMultipleSelection() const = 0;
    virtual QDateTime SelectedSlotTime() const = 0;
    // The code of the pop-up menu item chosen, given once: 0 afterwards.
    virtual int takeMenuAction() = 0;

    // The appointment picked up to be moved (RecordID 0: none), and ending
    // the pick-up (`always`, or when it no longer belongs to the view).
    virtual AppointmentRecord &moveAppointment() = 0;
    virtual void ClearMoveAppointment(bool always = false) = 0;

    // The views: rebuilt when out of date (or `force`), marked out of date,
    // a chart's history, a provider's day, the appointment log printed.
    virtual void RefreshView(bool force = false) = 0;
    virtual void setViewDirty(bool dirty) = 0;
    virtual void PatientView(const QString &chart) = 0;
    virtual void ProviderView(QString providerId, QDate viewDate, bool composite) = 0;
    virtual void PrintAppointmentLog() = 0;
};
