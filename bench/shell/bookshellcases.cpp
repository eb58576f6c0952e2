// SPDX-License-Identifier: GPL-2.0-or-later
// The appointment book as the user meets it: opened from the Tools menu with
// no patient (all providers) and with a patient (the patient's provider),
// the next day and the next week chosen on its month calendar, a day of a
// tenth and of ten times the usual appointments, and a new appointment saved
// in the editor until the grid shows it. The raw side reads the day's
// templates and appointments and the provider list.
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include "schedule/schedulewindows.h"
#include "shell/frmmdi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

QWidget *book(const Workstation &workstation)
{
    return workstation.mainWindow().officeWindows().window(AppointmentBookKey);
}

QCalendarWidget *monthView(const Workstation &workstation)
{
    QWidget *shown = book(workstation);
    return shown ? shown->findChild<QCalendarWidget *>(u"ctlMonthView"_s) : nullptr;
}

// The book shown (made when it is not open), on the day.
void showBookOn(Workstation &workstation, QDate day)
{
    if (!book(workstation))
        workstation.mainWindow().ShowAppointmentWindow();
    Workstation::settle();
    if (QCalendarWidget *calendar = monthView(workstation))
        calendar->setSelectedDate(day);
    Workstation::untilPainted(book(workstation));
}

std::vector<Statement> dayRows(const QString &provider, QDate day)
{
    return {
        { u"SELECT \"ID\" FROM \"tblProvider\" WHERE \"Status\" = 'Active' "
          "ORDER BY \"ID\""_s,
            {} },
        savedQuery(u"qryAptProvSched"_s,
            { { u"ProviderID"_s, provider }, { u"DayCode"_s, day.dayOfWeek() % 7 + 1 } }),
        savedQuery(u"qryApt"_s,
            { { u"From"_s, QDateTime(day, QTime(0, 0)) },
                { u"Thru"_s, QDateTime(day, QTime(23, 59, 59)) }, { u"ProviderID"_s, provider } }),
    };
}

// Opening the book: the book closed before each run, the chart open or no
// patient (all providers then).
Case bookOpen(Workstation &workstation, const QString &name, const QString &chart)
{
    Workstation *station = &workstation;
    auto before = [station, chart] {
        Workstation::closeWindow(book(*station));
        if (chart.isEmpty())
            station->closePatients();
        else
            station->openOnly(chart);
    };
    auto ours = [station] {
        station->mainWindow().ShowAppointmentWindow();
        Workstation::untilPainted(book(*station));
    };
    const std::vector<Statement> rows
        = dayRows(chart.isEmpty() ? u"*"_s : u"DOC"_s, QDate::currentDate());
    Case benchCase { name, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

// A day chosen on the month calendar by the arrow keys, from `from`: all
// providers, no patient.
Case bookMove(Workstation &workstation, const QString &name, QDate from, Qt::Key key, QDate to)
{
    Workstation *station = &workstation;
    auto before = [station, from] {
        station->closePatients();
        showBookOn(*station, from);
    };
    auto ours = [station, key, to] {
        QCalendarWidget *calendar = monthView(*station);
        auto *days = calendar->findChild<QAbstractItemView *>();
        QTest::keyClick(days, key);
        Workstation::untilPainted(book(*station));
        if (calendar->selectedDate() != to)
            throw std::runtime_error("the month calendar did not move to the day");
    };
    const std::vector<Statement> rows = dayRows(u"*"_s, to);
    Case benchCase { name, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

// A day chosen on the month calendar with the mouse, from a day without
// appointments: all providers, no patient.
Case bookDay(Workstation &workstation, const QString &name, QDate day)
{
    Workstation *station = &workstation;
    const QDate empty = day.addDays(28);
    auto before = [station, empty] {
        station->closePatients();
        showBookOn(*station, empty);
    };
    auto ours = [station, day] {
        monthView(*station)->setSelectedDate(day);
        Workstation::untilPainted(book(*station));
    };
    const std::vector<Statement> rows = dayRows(u"*"_s, day);
    Case benchCase { name, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

// A new appointment of the average patient on a free weekday (the first
// row is a slot of the provider's template): a double click on the first row
// opens the editor; timed from the click on its Save until the book's grid
// shows the day again. The appointments saved go again before the next run
// (not timed).
Case bookAppointmentSave(Workstation &workstation)
{
    Workstation *station = &workstation;
    const QDate day = freeWeekday(QDate::currentDate());
    const QString chart = averagePatientChart();
    workstation.keepDialog(u"frmAppointmentEdit"_s);
    auto removeSaved = [station, day] {
        QSqlQuery remove(station->clinic().raw());
        remove.prepare(u"DELETE FROM \"tblAppointment\" WHERE \"Apt\" >= ? AND \"Apt\" < ?"_s);
        remove.addBindValue(rawValue(QDateTime(day, QTime(0, 0))));
        remove.addBindValue(rawValue(QDateTime(day.addDays(1), QTime(0, 0))));
        remove.exec();
    };
    auto savedCount = [station, day] {
        QSqlQuery count(station->clinic().raw());
        count.prepare(
            u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Apt\" >= ? AND \"Apt\" < ?"_s);
        count.addBindValue(rawValue(QDateTime(day, QTime(0, 0))));
        count.addBindValue(rawValue(QDateTime(day.addDays(1), QTime(0, 0))));
        return count.exec() && count.next() ? count.value(0).toInt() : -1;
    };
    auto before = [station, chart, day, removeSaved] {
        removeSaved();
        station->openOnly(chart);
        Workstation::closeWindow(book(*station));
        showBookOn(*station, day);
    };
    auto measured = [station, savedCount] {
        auto *grid = book(*station)->findChild<QTableView *>(u"cAppointment"_s);
        QElapsedTimer clock;
        QTimer::singleShot(0, [&clock] {
            QWidget *editor = QApplication::activeModalWidget();
            auto *save = editor ? editor->findChild<QPushButton *>(u"cButton"_s) : nullptr;
            if (!save) {
                if (editor)
                    editor->close();
                return;
            }
            // The user clicks Save on the editor as shown: its own activation
            // (queued when it showed) runs first, untimed.
            Workstation::untilPainted(editor);
            clock.start();
            save->click();
        });
        const QRect first = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        Workstation::untilPainted(book(*station));
        if (!clock.isValid())
            throw std::runtime_error("the appointment editor did not open");
        const double waited = clock.nsecsElapsed() / 1e9;
        if (savedCount() != 1)
            throw std::runtime_error("the appointment editor saved no appointment");
        return waited;
    };
    // The raw side: the row written and the day read again.
    auto insert = workstation.clinic().prepare(
        u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", \"Slot\", \"Provider\", "
        "\"Status\") VALUES (?, 'Bench, Patient', ?, 1, 'DOC', 0)"_s);
    std::vector<Statement> rows = dayRows(u"DOC"_s, day);
    auto read = workstation.clinic().rawReader(rows);
    auto raw = [insert, read, chart, day] {
        readAll(*insert, { chart, QDateTime(day, QTime(8, 0)) });
        read();
    };
    Case benchCase { u"BookAppointmentSave"_s, {}, raw, rows };
    benchCase.measured = measured;
    benchCase.beforeOurs = before;
    benchCase.beforeRaw = removeSaved;
    return benchCase;
}

} // namespace

void addBookShellCases(Workstation &workstation, std::vector<Case> &cases)
{
    const QDate today = QDate::currentDate();
    cases.push_back(bookOpen(workstation, u"BookOpenComposite"_s, QString()));
    cases.push_back(bookOpen(workstation, u"BookOpenProvider"_s, averagePatientChart()));
    cases.push_back(
        bookMove(workstation, u"BookNextDay"_s, today.addDays(-1), Qt::Key_Right, today));
    cases.push_back(
        bookMove(workstation, u"BookNextWeek"_s, today.addDays(-7), Qt::Key_Down, today));
    cases.push_back(bookAppointmentSave(workstation));
    // Flat in the years not shown, linear in the day's appointments.
    const int perProvider = workstation.clinic().size().appointmentsPerDay;
    const ClinicSize &size = workstation.clinic().size();
    cases.push_back(bookDay(workstation,
        u"BookDay%1"_s.arg(std::max(1, size.appointmentsToday / 10 / size.providers)),
        growthDay(Growth::Tenth, today)));
    cases.push_back(bookDay(workstation, u"BookDay%1"_s.arg(perProvider), today));
    cases.push_back(bookDay(
        workstation, u"BookDay%1"_s.arg(perProvider * 10), growthDay(Growth::Tenfold, today)));
}

} // namespace BenchClinic
