// SPDX-License-Identifier: GPL-2.0-or-later
// The front office's windows of a patient through ShowPatientForm: the
// policy window (flat in the patient's C-4 reports) and the messages window
// (flat in the patient's messages: it reads the page it shows), for patients
// with a tenth, once and ten times the office patient's messages and reports.
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include "messages/messagelistmodel.h"
#include "patient/patientwindow.h"
#include "shell/modpatientspinolog.h"

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The messages the window lists as it opens, its first page of the listed
// columns (the list reads on as it is scrolled; a message's other columns
// are read when it is opened, its projects when their page is first shown).
std::vector<Statement> messageRows(const QString &chart)
{
    return { { u"SELECT \"RecordID\", \"DueDate\", \"Status\", \"Description\" FROM "
               "\"tblPatientMessage\" WHERE \"Chart\" = ? AND \"DueDate\" IS NOT NULL "
               "ORDER BY \"DueDate\" DESC, \"RecordID\" DESC LIMIT "_s
            + QString::number(MessageListModel::PageSize),
        { chart } } };
}

} // namespace

// The policies with their carriers and plans, the policy's counters, and
// the newest C-4 report the window shows.
std::vector<Statement> policyWindowRows(const QString &chart)
{
    return {
        { u"SELECT * FROM \"tblThirdParty\" tp LEFT JOIN \"tblCarrier\" ca ON "
          "ca.\"ID\" = tp.\"id\" LEFT JOIN \"tblCoverage\" cv ON cv.\"RecordID\" = "
          "tp.\"CoverageID\" WHERE tp.\"Chart\" = ? ORDER BY tp.\"ZOrder\", "
          "tp.\"Created\", tp.\"RecordID\""_s,
            { chart } },
        { u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = 1"_s, { chart } },
        { u"SELECT * FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ? ORDER BY "
          "\"NYC4Created\" DESC LIMIT 1"_s,
            { chart } },
    };
}

void addOfficeShellCases(Workstation &workstation, std::vector<Case> &cases)
{
    const ClinicSize &size = workstation.clinic().size();
    for (const Growth growth : { Growth::Tenth, Growth::Base, Growth::Tenfold }) {
        const QString chart = officePatientChart(growth);
        const QString policy = growth == Growth::Base
            ? u"PolicyWindowShell"_s
            : u"PolicyWindowShell%1"_s.arg(grown(size.officeReports, growth));
        cases.push_back(
            patientWindowCase(workstation, policy, chart, u"IC"_s, policyWindowRows(chart)));
        const auto messagesCase = [&size](Growth at) {
            return u"MessagesWindow%1"_s.arg(grown(size.officeMessages, at));
        };
        Case messages = patientWindowCase(
            workstation, messagesCase(growth), chart, u"MSG"_s, messageRows(chart));
        if (growth == Growth::Tenfold) {
            messages.grownFrom = messagesCase(Growth::Tenth);
            messages.growthName = u"MessagesWindowGrowth"_s;
        }
        cases.push_back(std::move(messages));
    }
}

} // namespace BenchClinic
