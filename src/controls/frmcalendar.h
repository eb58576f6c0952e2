// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>

#include <functional>
#include <optional>

class QCalendarWidget;

// The modal calendar in which a date field lets the user pick a day: a click
// on a day (or Enter on it) chooses it and closes the dialog; Esc closes it
// without a choice. Selectable days run from 1 January 1753 to the latest
// date given (31 December 9999 unless set). Each opening is a new dialog, so
// Selected starts False.
class frmCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit frmCalendar(QWidget *parent = nullptr);

    // Asks for a day in a new calendar over `parent`, opened on `defaultDate`
    // and ending at `maxDate`: the day chosen, or nothing when the calendar
    // was closed without a choice.
    static std::optional<QDate> pick(
        QWidget *parent, const QDateTime &defaultDate, const QDate &maxDate);

    // What answers pick() in place of the calendar (the tests' own answer,
    // given at once); none: the calendar. Kept by the core session, with
    // its other hooks, and ends with it. Returns the one it replaces.
    using Picker = std::function<std::optional<QDate>(
        QWidget *parent, const QDateTime &defaultDate, const QDate &maxDate)>;
    static Picker setPicker(Picker picker);

    // Taken when it lies between the earliest and latest selectable dates.
    void setDefaultDate(const QDateTime &date);
    void setDefaultDate(const QDate &date);
    void setMaxDate(const QDate &date);
    bool Selected() const { return m_selected; }
    QDate SelectedDate() const;

    QCalendarWidget *calendar() const { return m_year; }

protected:
    bool event(QEvent *event) override;

private:
    void choose();

    QCalendarWidget *m_year; // cYear
    bool m_selected = false;
};
