// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class AppointmentBookHost;
class QMenu;
class BookView;
class UnboundGrid;
struct BookRow;

// The appointment book's mouse, its pop-up menus and the commands they
// carry out: booking and editing, moving, closing, blackouts and their
// lifting, resolving and the history. It works on the book through its
// view and asks the shell (the host) for the menus and for a check-out.
class BookCommands : public QObject
{
    Q_OBJECT

public:
    BookCommands(BookView &book, AppointmentBookHost &host); // both not owned
    ~BookCommands() override;

    // The grid's clicks, double clicks, right button and menu key.
    void connectGrid(UnboundGrid &grid);

    // The command of the book's menu code (taken from its mnuAction once,
    // whatever the command does).
    void DoMenuAction();
    // The editor of a new or an existing appointment, or the blackout dialog
    // (BookView::EditMode); see frmAppointment::EditAppointment.
    void EditAppointment(int mode, bool potentialPatient = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cAppointment_Click();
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
    const BookRow *gridRow() const;
    // The row last made current, or nullptr.
    const BookRow *currentRecord() const;
    // The editor of an appointment; returns the chart whose check-out the
    // user asked for on saving, empty for none.
    QString editAppointmentDetail(int mode, bool potentialPatient);
    void blackoutSelectedRange();
    void dropMovedAppointment();
    void resolveAppointment();
    void ClosePotentialAppointment();
    bool ReactivateBlackoutRange(const QString &providerId);

    BookView &m_book;
    AppointmentBookHost &m_host;
};
