// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue browser's searches over the carriers, the coverage plans of
// a carrier and the carrier-and-adjuster view of one policy.
#include "clinic/benchclinic.h"

#include "insurance/cataloguesearch.h"
#include "insurance/clscoverages.h"
#include "insurance/frmbrowsecarrier.h"
#include "insurance/modpacewarden.h"
#include "insurance/visitcounterbox.h"
#include "patient/clscarrier.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace BenchClinic {

namespace {

const QString FirstCarrier = QStringLiteral("CA10000");

// The browser over the carriers with inactive ones hidden: an "Any field"
// search for three letters, then the letter button "B"; the grid reads the
// rows it shows.
Case browseCarrierAnyField(Clinic &clinic)
{
    const auto search = [](const QString &pattern, bool byName) {
        const CatalogueSearch::Statement built
            = CatalogueSearch::build(2, true, pattern, byName, CatalogueSearch::AnyField);
        return Statement { built.sql, built.values };
    };
    const std::vector<Statement> statements { search(QStringLiteral("*ton*"), false),
        search(QStringLiteral("B*"), true) };
    auto browser = std::make_shared<frmBrowseCarrier>(nullptr, &clinic.database());
    browser->setCatalog(2);
    browser->setHideInactive(true);
    browser->resize(760, 480);
    browser->show();
    QToolButton *letterB = nullptr;
    for (QToolButton *letter : browser->findChildren<QToolButton *>()) {
        if (letter->text() == QStringLiteral("B"))
            letterB = letter;
    }
    auto *find = browser->findChild<QLineEdit *>(QStringLiteral("cFind"));
    auto *findButton = browser->findChild<QPushButton *>(QStringLiteral("cCommand_2"));
    find->setText(QStringLiteral("ton"));
    auto ours = [browser, findButton, letterB] {
        findButton->click();
        letterB->click();
    };
    return { QStringLiteral("BrowseCarrierAnyField"), ours, clinic.rawReader(statements),
        statements };
}

// The policy window's use of the plans of a carrier with 30 plans: the
// carrier set, the policy's plan found by key, the plan combo filled.
Case coveragePlans(Clinic &clinic)
{
    const Statement plans = savedQuery(
        QStringLiteral("qryCoverages"), { { QStringLiteral("CarrierID"), FirstCarrier } });
    int lastPlan = 0;
    {
        auto newest = clinic.prepare(QStringLiteral(
            "SELECT MAX(\"RecordID\") FROM \"tblCoverage\" WHERE \"CarrierID\" = ?"));
        newest->bindValue(0, FirstCarrier);
        newest->exec();
        newest->next();
        lastPlan = newest->value(0).toInt();
    }
    auto coverages = std::make_shared<clsCoverages>(&clinic.database());
    auto combo = std::make_shared<QComboBox>();
    auto ours = [coverages, combo, lastPlan] {
        coverages->setCarrierID(FirstCarrier);
        qint16 index = qint16(coverages->ItemFromRowID(lastPlan));
        coverages->LoadCoverageCombo(combo.get(), index);
    };
    return { QStringLiteral("CoveragePlans"), ours, clinic.rawReader({ plans }), { plans } };
}

// The adjuster view of an average patient's policy among all the policies.
Case carrierView(Clinic &clinic)
{
    const QString chart = averagePatientChart();
    QVariant created;
    {
        auto policy = clinic.prepare(
            QStringLiteral("SELECT \"Created\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"));
        policy->bindValue(0, chart);
        policy->exec();
        policy->next();
        created = policy->value(0);
    }
    const QDateTime createdAt = created.toDateTime();
    const Statement adjuster = savedQuery(QStringLiteral("qryInsuranceAdjuster"),
        { { QStringLiteral("Chart"), chart }, { QStringLiteral("Created"), rawValue(createdAt) } });
    Db::Database *db = &clinic.database();
    auto ours = [db, chart, createdAt] {
        clsCarrier view(db);
        view.setChart(chart);
        view.setCreated(createdAt);
        Q_UNUSED(view.FullName());
    };
    return { QStringLiteral("CarrierView"), ours, clinic.rawReader({ adjuster }), { adjuster } };
}

// Opening the big patient evaluates its diagnosis counter both ways:
// against its notes (one per visit) and against its charges.
Case counterEvaluation(Clinic &clinic)
{
    clinic.completeBigPatient();
    const QString chart = bigPatientChart();
    const QString counters
        = QStringLiteral("SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = 2 "
                         "ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC");
    QDateTime begin;
    {
        auto counter = clinic.prepare(counters);
        counter->bindValue(0, chart);
        counter->exec();
        counter->next();
        begin = counter->value(QStringLiteral("EnteredOn")).toDateTime();
    }
    const QVariant start = rawValue(QDateTime(begin.date(), QTime(0, 0)));
    const QVariant end = rawValue(QDateTime(Clock::today().addDays(1), QTime(0, 0)));
    const std::vector<Statement> statements {
        { counters, { chart } },
        { modPacewarden::notesStatement(), { chart, start, end, chart, start, end } },
        { modPacewarden::transactionsStatement(), { chart, start, end } },
    };
    Db::Database *db = &clinic.database();
    auto ours = [db, chart, counters] {
        Db::Recordset counter = db->openRecordset(counters, Db::RecordsetType::Snapshot, { chart });
        qint16 visits = 0;
        qint16 days = 0;
        Currency dollars;
        bool usedUp = false;
        bool expired = false;
        bool overLimit = false;
        modPacewarden::ProcessSOAPNotes(*db, counter, visits, days, dollars);
        modPacewarden::ProcessVisitStamp(
            *db, counter, visits, days, dollars, usedUp, expired, overLimit, QString(), true);
    };
    return { QStringLiteral("CounterEvaluation%1").arg(clinic.size().bigPatientVisits), ours, clinic.rawReader(statements),
        statements };
}

// The policy window's Pacewarden box loading a policy with 40 counters.
Case counterBoxLoad40(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    int policy = 0;
    QVariant counterId;
    {
        auto row = clinic.prepare(QStringLiteral(
            "SELECT \"RecordID\", \"CounterId\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"));
        row->bindValue(0, chart);
        row->exec();
        row->next();
        policy = row->value(0).toInt();
        counterId = row->value(1).toDateTime();
    }
    const Statement rows { QStringLiteral("SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? "
                                          "AND \"Type\" = 1 AND \"Owner\" = ? "
                                          "ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC"),
        { chart, policy } };
    auto box = std::make_shared<VisitCounterBox>(nullptr, &clinic.database());
    auto ours = [box, policy, counterId, chart] { box->showPolicy(policy, counterId, chart); };
    return { QStringLiteral("CounterBoxLoad40"), ours, clinic.rawReader({ rows }), { rows } };
}

} // namespace

void addInsuranceCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(browseCarrierAnyField(clinic));
    cases.push_back(coveragePlans(clinic));
    cases.push_back(carrierView(clinic));
    cases.push_back(counterEvaluation(clinic));
    cases.push_back(counterBoxLoad40(clinic));
}

} // namespace BenchClinic
