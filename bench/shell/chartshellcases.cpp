// SPDX-License-Identifier: GPL-2.0-or-later
// A patient's chart as the user meets it: the patient opened from the front
// desk (its panel, counters and pop-up messages) for histories of a tenth,
// once and ten times the big patient's visits and for the average patient; the exam, diagnosis
// and treatment plan windows and the SOAP notes window through ShowPatientForm on histories of
// 100, 3,000 and 30,000 visits; a stored note of twenty pages clicked in the SOAP window's
// previous notes. Each until the event loop is idle and the window painted.
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include "clinic/windowrows.h"
#include "patient/modpatient.h"
#include "patient/patientwindow.h"
#include "shell/frmmdi.h"
#include "shell/mainwindowpanel.h"
#include "shell/modpatientspinolog.h"

#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

QWidget *activeWindow(const Workstation &workstation)
{
    QMdiSubWindow *sub = workstation.mainWindow().mdiArea()->activeSubWindow();
    return sub ? sub->widget() : &workstation.mainWindow();
}

Case openPatient(Workstation &workstation, const QString &name, const QString &chart)
{
    Workstation *station = &workstation;
    auto before = [station] {
        station->closePatients();
        station->mainWindow().ShowFrontDesk();
        Workstation::untilPainted(activeWindow(*station));
    };
    // What opening shows is the main window's panel (its patient menu); the
    // front desk beside it does not change, so it is not waited for.
    auto ours = [station, chart] {
        OpenPatient(chart, false);
        Workstation::untilPainted(station->mainWindow().findChild<MainWindowPanel *>());
    };
    // The panel's rows: the patient, its policies and counters, what its
    // policy's counter has used over the whole history (counted by the
    // engine), its due pop-up messages.
    const QDateTime tomorrow(QDate::currentDate().addDays(1), QTime(0, 0));
    const std::vector<Statement> rows {
        { u"SELECT * FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, { chart } },
        { u"SELECT * FROM \"tblThirdParty\" WHERE \"Chart\" = ? ORDER BY "
          "\"ZOrder\", \"Created\", \"RecordID\""_s,
            { chart } },
        { u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ?"_s, { chart } },
        { u"SELECT COUNT(DISTINCT \"DOS\"), SUM(\"Amount\") FROM \"tblTransaction\" "
          "WHERE \"Chart\" = ? AND \"DOS\" < ? AND \"NotVisit\" = 0 AND \"DOS\" >= "
          "(SELECT MIN(c.\"EnteredOn\") FROM \"tblVisitCounter\" c JOIN "
          "\"tblThirdParty\" tp ON tp.\"RecordID\" = c.\"Owner\" AND tp.\"CounterId\" "
          "= c.\"RecordCreated\" WHERE c.\"Chart\" = ? AND c.\"Type\" = 1)"_s,
            { chart, tomorrow, chart } },
        { u"SELECT * FROM \"tblPatientMessage\" WHERE \"Chart\" = ? AND \"SG\" <> 0 "
          "AND \"Status\" = 0 AND \"DueDate\" <= ?"_s,
            { chart, tomorrow } },
    };
    Case benchCase { name, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

// The SOAP window's previous notes: the short note clicked (not timed), then
// the twenty pages.
Case storedNote(Workstation &workstation)
{
    Workstation *station = &workstation;
    const QString chart = officePatientChart();
    const QString key = u"SOAPNotes"_s;
    auto notes = [chart, key]() -> QTreeView * {
        QWidget *window = FindPatientWindow(chart, key);
        if (!window) {
            ShowPatientForm(key, chart);
            Workstation::settle();
            window = FindPatientWindow(chart, key);
        }
        auto *tabs = window->findChild<QTabWidget *>(u"cTab"_s);
        tabs->setCurrentWidget(window->findChild<QWidget *>(u"tabPrior"_s));
        Workstation::untilPainted(window);
        return window->findChild<QTreeView *>(u"lvwPrevious"_s);
    };
    auto click = [](QTreeView *list, int row) {
        const QModelIndex item = list->model()->index(row, 0);
        if (!item.isValid())
            throw std::runtime_error("the previous notes list has no note " + std::to_string(row));
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    };
    auto before = [station, chart, notes, click] {
        station->openOnly(chart);
        click(notes(), 0);
        Workstation::settle();
    };
    auto ours = [chart, key, notes, click] {
        click(notes(), 1);
        PatientWindow *window = FindPatientWindow(chart, key);
        Workstation::untilPainted(window);
        const auto *shown = window->findChild<QTextEdit *>(u"TocPrevious"_s);
        if (!shown || shown->document()->blockCount() < 1000)
            throw std::runtime_error("the twenty pages are not shown");
    };
    const std::vector<Statement> rows { { u"SELECT \"binNote\" FROM \"SG_DSIRTF\" WHERE "
                                          "\"Chart\" = ? AND \"NoteDate\" = ?"_s,
        { chart, QDateTime(QDate(2024, 3, 4), QTime(9, 0)) } } };
    Case benchCase { u"ShowStoredNote20Pages"_s, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

// The SOAP window's previous notes page shown for the first time, which
// lists the chart's notes (the window opened and painted before, not timed).
Case priorNotesList(Workstation &workstation, const QString &name, const QString &chart)
{
    Workstation *station = &workstation;
    const QString key = u"SOAPNotes"_s;
    auto before = [station, chart, key] {
        station->openOnly(chart);
        Workstation::closeWindow(FindPatientWindow(chart, key));
        ShowPatientForm(key, chart);
        Workstation::untilPainted(FindPatientWindow(chart, key));
    };
    auto ours = [chart, key] {
        PatientWindow *window = FindPatientWindow(chart, key);
        auto *tabs = window->findChild<QTabWidget *>(u"cTab"_s);
        tabs->setCurrentWidget(window->findChild<QWidget *>(u"tabPrior"_s));
        Workstation::untilPainted(window);
    };
    // The list's first page.
    const std::vector<Statement> rows { { u"SELECT \"UID\", \"NoteDate\", \"Category\", "
                                          "\"EnteredBy\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? "
                                          "AND \"NoteDate\" IS NOT NULL "
                                          "ORDER BY \"NoteDate\" DESC, \"UID\" DESC LIMIT 100"_s,
        { chart } } };
    Case benchCase { name, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

} // namespace

void addChartShellCases(Workstation &workstation, std::vector<Case> &cases)
{
    // Flat in the history not shown.
    for (const Growth growth : { Growth::Tenth, Growth::Base, Growth::Tenfold })
        cases.push_back(openPatient(workstation,
            u"OpenPatientShell%1"_s.arg(
                grown(workstation.clinic().size().bigPatientVisits, growth)),
            historyPatientChart(growth)));
    // An average patient: a short history, an expired counter (its warning
    // box), eight due pop-up messages.
    cases.push_back(openPatient(workstation, u"OpenPatientShellAverage"_s, averagePatientChart()));
    // Each clinical window on histories of 100, 3,000 and 30,000 visits: flat
    // in the history where it shows one record, and in what it lists where
    // it lists the history (the growth line, 30,000 over 100).
    const ClinicSize &size = workstation.clinic().size();
    const auto caseName = [&size](const QString &window, Growth growth) {
        return u"%1Shell%2"_s.arg(window).arg(chartHistoryVisits(size, growth));
    };
    for (const Growth growth : { Growth::Tenth, Growth::Base, Growth::Tenfold }) {
        const QString chart = chartHistoryChart(growth);
        for (ClinicalWindow &window : clinicalWindows(chart)) {
            Case benchCase = patientWindowCase(workstation, caseName(window.name, growth), chart,
                window.key, std::move(window.rows));
            if (growth == Growth::Tenfold) {
                benchCase.grownFrom = caseName(window.name, Growth::Tenth);
                benchCase.growthName = window.name + u"Growth"_s;
            }
            cases.push_back(std::move(benchCase));
        }
        Case notes = priorNotesList(workstation, caseName(u"PriorNotesList"_s, growth), chart);
        if (growth == Growth::Tenfold) {
            notes.grownFrom = caseName(u"PriorNotesList"_s, Growth::Tenth);
            notes.growthName = u"PriorNotesListGrowth"_s;
        }
        cases.push_back(std::move(notes));
    }
    cases.push_back(storedNote(workstation));
}

// A patient window by its key, closed before each run, its patient open.
Case patientWindowCase(Workstation &workstation, const QString &name, const QString &chart,
    const QString &key, std::vector<Statement> rows)
{
    Workstation *station = &workstation;
    auto before = [station, chart, key] {
        station->openOnly(chart);
        Workstation::closeWindow(FindPatientWindow(chart, key));
    };
    auto ours = [chart, key] {
        ShowPatientForm(key, chart);
        Workstation::untilPainted(FindPatientWindow(chart, key));
    };
    Case benchCase { name, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

} // namespace BenchClinic
