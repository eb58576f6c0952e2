// SPDX-License-Identifier: GPL-2.0-or-later
// The windows whose cost is their making, not their rows: the General
// window, the diagnosis window and the policy window of patients with a
// tenth, once and ten times the big patient's visits, through
// ShowPatientForm until painted. Each shows one patient's rows, so the three
// sizes should cost the same: after the ratio lines, one growth line per
// window, "growth <window> <tenfold/tenth>", from the runs of ours.
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include "patient/patientwindow.h"
#include "shell/modpatientspinolog.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The times of ours per window and growth, kept while the cases live; the
// growth lines are printed when the last case goes (after the ratio lines).
class GrowthLog
{
public:
    GrowthLog() = default;
    GrowthLog(const GrowthLog &) = delete;
    GrowthLog &operator=(const GrowthLog &) = delete;
    ~GrowthLog()
    {
        for (const auto &[window, bySize] : m_times) {
            const auto tenth = bySize.find(Growth::Tenth);
            const auto tenfold = bySize.find(Growth::Tenfold);
            if (tenth == bySize.end() || tenfold == bySize.end())
                continue;
            const double small = median(tenth->second);
            const double large = median(tenfold->second);
            if (small > 0)
                std::printf("growth %s %.2f (tenfold %.3f ms, tenth %.3f ms)\n",
                    window.toStdString().c_str(), large / small, large, small);
        }
        std::fflush(stdout);
    }

    void add(const QString &window, Growth growth, double ms)
    {
        m_times[window][growth].push_back(ms);
    }

private:
    static double median(std::vector<double> times)
    {
        if (times.empty())
            return 0;
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times.at(times.size() / 2);
    }

    std::map<QString, std::map<Growth, std::vector<double>>> m_times;
};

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

// The sets listed (keys and dates), the newest set, its counter.
std::vector<Statement> diagnosisRows(const QString &chart)
{
    return {
        { u"SELECT \"UID\", \"DxDate\" FROM \"tblDXSet\" WHERE \"Chart\" = ? "
          "ORDER BY \"DxDate\" DESC, \"UID\" DESC"_s,
            { chart } },
        { u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
          "ORDER BY \"DxDate\" DESC, \"UID\" DESC LIMIT 1"_s,
            { chart } },
        { u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = 2"_s, { chart } },
    };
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
        { u"DiagnosisWindowBuildShell", u"Diagnosis", diagnosisRows },
        { u"PolicyWindowBuildShell", u"IC", policyWindowRows },
    };
    auto log = std::make_shared<GrowthLog>();
    const int visits = workstation.clinic().size().bigPatientVisits;
    for (const BuiltWindow &window : windows) {
        for (const Growth growth : { Growth::Tenth, Growth::Base, Growth::Tenfold }) {
            const QString chart = historyPatientChart(growth);
            const QString name = QString::fromUtf16(window.name);
            Case benchCase
                = patientWindowCase(workstation, name + QString::number(grown(visits, growth)),
                    chart, QString::fromUtf16(window.key), window.rows(chart));
            // Ours as patientWindowCase runs it, its time kept for the growth line.
            benchCase.ours = [ours = std::move(benchCase.ours), log, name, growth] {
                QElapsedTimer clock;
                clock.start();
                ours();
                log->add(name, growth, clock.nsecsElapsed() / 1e6);
            };
            cases.push_back(std::move(benchCase));
        }
    }
}

} // namespace BenchClinic
