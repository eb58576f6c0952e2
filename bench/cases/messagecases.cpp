// SPDX-License-Identifier: GPL-2.0-or-later
// The pop-up messages shown when a patient is opened.
#include "clinic/benchclinic.h"

#include "messages/clsmessagealerts.h"
#include "messages/messagessession.h"
#include "platform/clock/clock.h"

#include <memory>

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
        savedQuery(QStringLiteral("qryPatientMessageAlertSG"),
            { { QStringLiteral("Chart"), chart }, { QStringLiteral("DueDate"), now } }),
    };
    auto session = std::make_shared<MessagesSession>();
    auto ours = [session, chart] {
        clsMessageAlerts &alerts = session->gMessageAlerts();
        alerts.setChart(chart);
        if (alerts.dueCount() != 8)
            qFatal("PatientOpenPopups: %d due messages instead of eight", alerts.dueCount());
    };
    return { QStringLiteral("PatientOpenPopups"), ours, clinic.rawReader(statements), statements };
}

} // namespace

void addMessageCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(patientOpenPopups(clinic));
}

} // namespace BenchClinic
