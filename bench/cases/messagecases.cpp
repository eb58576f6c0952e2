// SPDX-License-Identifier: GPL-2.0-or-later
// The pop-up messages shown when a patient is opened.
#include "clinic/benchclinic.h"

#include "messages/actionalarms.h"
#include "messages/clsmessagealerts.h"
#include "messages/frmpatmessage.h"
#include "messages/messagessession.h"
#include "messages/messagewindows.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"

#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// What the opening of a patient with eight due messages costs before any
// window shows: the due-message query for the chart at this moment, the set
// and its count.
Case patientOpenPopups(Clinic &clinic)
{
    const QString chart = averagePatientChart();
    const QDateTime now = Clock::now();
    const std::vector<Statement> statements {
        savedQuery(u"qryPatientMessageAlertSG"_s, { { u"Chart"_s, chart }, { u"DueDate"_s, now } }),
    };
    auto session = std::make_shared<MessagesSession>();
    auto ours = [session, chart] {
        clsMessageAlerts &alerts = session->gMessageAlerts();
        alerts.setChart(chart);
        if (alerts.dueCount() != 8)
            qFatal("PatientOpenPopups: %d due messages instead of eight", alerts.dueCount());
    };
    return { u"PatientOpenPopups"_s, ours, clinic.rawReader(statements), statements };
}

// One tick of the alarm check for a user with ten due alarms among 100,000
// projects, before any window: the due alarms, oldest first.
Case alarmCheckTick(Clinic &clinic)
{
    const QDateTime now = Clock::now();
    const std::vector<Statement> statements {
        { u"SELECT \"id\", \"Alarm\" FROM \"tblAction\" WHERE \"Alarm\" <= ? "
          "AND \"Responsible\" = ? ORDER BY \"Alarm\", \"id\""_s,
            { now, alarmUser() } },
    };
    auto ours = [] {
        if (const qsizetype due = ActionAlarms::dueAlarms(alarmUser()).size(); due != 10)
            qFatal("AlarmCheckTick: %d due alarms instead of ten", int(due));
    };
    return { u"AlarmCheckTick"_s, ours, clinic.rawReader(statements), statements };
}

// The Projects page of the messages window of a patient with 200 projects:
// the patient's projects read again into the page's list.
Case projectsPage(Clinic &clinic)
{
    const QString chart = averagePatientChart();
    const std::vector<Statement> statements {
        savedQuery(u"qryPatientToDo"_s, { { u"Chart"_s, chart }, { u"UserID"_s, alarmUser() } }),
    };
    auto registry = std::make_shared<PatientWindowRegistry>();
    registerMessageWindows(*registry);
    const PatientWindowKind *kind = registry->kind(u"MSG"_s);
    std::shared_ptr<frmPatMessage> window(
        static_cast<frmPatMessage *>(kind->factory(*kind).release()));
    window->load(PatientBinding { -1, chart, QString() });
    auto ours = [registry, window] {
        window->LoadTodo();
        const auto *list = window->findChild<QTableView *>(u"cTodo"_s);
        const int listed = list ? list->model()->rowCount() : -1;
        if (listed < 150)
            qFatal("ProjectsPage: %d rows listed", listed);
    };
    return { u"ProjectsPage"_s, ours, clinic.rawReader(statements), statements };
}

} // namespace

void addMessageCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(patientOpenPopups(clinic));
    cases.push_back(alarmCheckTick(clinic));
    cases.push_back(projectsPage(clinic));
}

} // namespace BenchClinic
