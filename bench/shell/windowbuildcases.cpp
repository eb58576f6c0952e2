// SPDX-License-Identifier: GPL-2.0-or-later
// The windows whose cost is their making, not their rows: the General
// window and the policy window of patients of 100, 3,000 and 30,000 visits,
// through ShowPatientForm until painted. Each shows one patient's rows, so
// the three should cost the same: the growth line of each (30,000 over 100)
// follows the ratio lines. (The diagnosis window is among the clinical
// windows' cases.) And a page of the General window shown by a click on its
// tab: the page made and filled when first shown.
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include "patient/patientwindow.h"
#include "shell/modpatientspinolog.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The patient's personal, financial and responsible-party rows, the account
// types and providers the Personal page lists.
std::vector<Statement> generalRows(const QString &chart)
{
    return {
        { u"SELECT * FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, { chart } },
        { u"SELECT * FROM \"tblFinancial\" WHERE \"Chart\" = ?"_s, { chart } },
        { u"SELECT * FROM \"tblThirdParty\" WHERE \"Chart\" = ? ORDER BY \"ZOrder\", "
          "\"Created\", \"RecordID\" LIMIT 1"_s,
            { chart } },
        { u"SELECT * FROM \"tblAccountType\" WHERE \"Status\" = 1 ORDER BY \"ID\""_s, {} },
        { u"SELECT * FROM \"tblProvider\" ORDER BY \"ID\""_s, {} },
    };
}

// The General window's Financial page chosen on its tab bar.
Case generalPageSwitch(Workstation &workstation, const QString &chart)
{
    // What the page shows: the patient's financial row.
    std::vector<Statement> rows {
        { u"SELECT * FROM \"tblFinancial\" WHERE \"Chart\" = ?"_s, { chart } },
    };
    return pageSwitchCase(workstation, u"GeneralPageSwitchShell"_s, chart, u"General"_s,
        u"cTab"_s, u"tabFinancial"_s, std::move(rows));
}

struct BuiltWindow
{
    const char16_t *name;
    const char16_t *key;
    std::vector<Statement> (*rows)(const QString &chart);
};

} // namespace

void addWindowBuildShellCases(Workstation &workstation, std::vector<Case> &cases)
{
    const BuiltWindow windows[] = {
        { u"GeneralWindowShell", u"General", generalRows },
        { u"PolicyWindowBuildShell", u"IC", policyWindowRows },
    };
    const ClinicSize &size = workstation.clinic().size();
    for (const BuiltWindow &window : windows) {
        const QString name = QString::fromUtf16(window.name);
        const auto caseName = [&](Growth growth) {
            return name + QString::number(chartHistoryVisits(size, growth));
        };
        for (const Growth growth : { Growth::Tenth, Growth::Base, Growth::Tenfold }) {
            const QString chart = chartHistoryChart(growth);
            Case benchCase = patientWindowCase(workstation, caseName(growth), chart,
                QString::fromUtf16(window.key), window.rows(chart));
            if (growth == Growth::Tenfold) {
                benchCase.grownFrom = caseName(Growth::Tenth);
                benchCase.growthName = name + u"Growth"_s;
            }
            cases.push_back(std::move(benchCase));
        }
    }
    cases.push_back(generalPageSwitch(workstation, chartHistoryChart(Growth::Base)));
}

} // namespace BenchClinic
