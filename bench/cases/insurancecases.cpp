// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue browser's searches over the carriers, the coverage plans of
// a carrier, the carrier-and-adjuster view of one policy, and the policy
// window of the big patient: opened, another policy shown, a policy saved.
#include "clinic/benchclinic.h"

#include "insurance/cataloguesearch.h"
#include "insurance/clscoverages.h"
#include "insurance/frmbrowsecarrier.h"
#include "insurance/frmpatinscarrier.h"
#include "insurance/insurancewindows.h"
#include "insurance/modpacewarden.h"
#include "insurance/nyc4page.h"
#include "insurance/policyemployer.h"
#include "insurance/visitcounterbox.h"
#include "patient/clscarrier.h"
#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientsession.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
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
    return { QStringLiteral("CounterEvaluation%1").arg(clinic.size().bigPatientVisits), ours,
        clinic.rawReader(statements), statements };
}

// The policy window's Pacewarden box loading a policy with 40 counters.
Case counterBoxLoad40(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    int policy = 0;
    QVariant counterId;
    {
        auto row = clinic.prepare(
            QStringLiteral("SELECT \"RecordID\", \"CounterId\" FROM \"tblThirdParty\" "
                           "WHERE \"Chart\" = ? ORDER BY \"RecordID\""));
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

// The big patient open as the front desk opens it, and the window kinds.
struct PolicyWindowSetting
{
    PolicyWindowSetting()
    {
        if (!PatientSession::current())
            patients = std::make_shared<PatientSession>();
        registerInsuranceWindows(registry);
    }
    PatientBinding binding()
    {
        const QString chart = bigPatientChart();
        if (FindOpenPatient(chart) < 0)
            OpenPatient(chart, false);
        const int index = FindOpenPatient(chart);
        const clsPatient *patient = patientSession().gOpenPatients(index).Patient.get();
        return { index, chart, patient ? patient->FullName() : QString() };
    }
    std::unique_ptr<frmPatInsCarrier> open()
    {
        std::unique_ptr<PatientWindow> made = registry.create(QStringLiteral("IC"));
        std::unique_ptr<frmPatInsCarrier> window(static_cast<frmPatInsCarrier *>(made.release()));
        window->load(binding());
        return window;
    }

    std::shared_ptr<PatientSession> patients;
    PatientWindowRegistry registry;
};

// The rows the window reads to show one policy of the big patient: the
// row, its carrier's plans and the policy's counters.
std::vector<Statement> policyRows(Clinic &clinic, const QString &subscriberId)
{
    const QString chart = bigPatientChart();
    auto row = clinic.prepare(
        QStringLiteral("SELECT \"RecordID\", \"id\" FROM \"tblThirdParty\" WHERE \"Chart\" = ? "
                       "AND \"SubID\" = ?"));
    row->bindValue(0, chart);
    row->bindValue(1, subscriberId);
    row->exec();
    row->next();
    const int policy = row->value(0).toInt();
    const QString carrier = row->value(1).toString();
    return {
        { QStringLiteral("SELECT * FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"), { policy } },
        savedQuery(QStringLiteral("qryCoverages"), { { QStringLiteral("CarrierID"), carrier } }),
        { QStringLiteral("SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = 1 "
                         "AND \"Owner\" = ? ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC"),
            { chart, policy } },
    };
}

// ShowPatientForm("IC") for the big patient: the form made, its lists, the
// policy list read and the first primary shown.
Case policyWindowOpen(Clinic &clinic, const std::shared_ptr<PolicyWindowSetting> &setting)
{
    const QString chart = bigPatientChart();
    std::vector<Statement> statements {
        { QStringLiteral(
              "SELECT tp.\"RecordID\", tp.\"Created\", tp.\"ZOrder\", tp.\"id\", "
              "c.\"Company\" FROM \"tblThirdParty\" tp LEFT JOIN \"tblCarrier\" c "
              "ON c.\"ID\" = tp.\"id\" WHERE tp.\"Chart\" = ? ORDER BY CASE WHEN "
              "tp.\"Created\" IS NULL THEN 0 ELSE 1 END, tp.\"Created\", tp.\"RecordID\""),
            { chart } },
    };
    for (Statement &shown : policyRows(clinic, QStringLiteral("ID0")))
        statements.push_back(std::move(shown));
    auto ours = [setting] { setting->open(); };
    return { QStringLiteral("PolicyWindowOpen"), ours, clinic.rawReader(statements), statements };
}

// Another policy of the open window shown: the row, the plans, the
// counters and the employer; two policies in turn.
Case policyShow(Clinic &clinic, const std::shared_ptr<PolicyWindowSetting> &setting)
{
    std::vector<Statement> statements = policyRows(clinic, QStringLiteral("BIG0"));
    auto window = std::shared_ptr<frmPatInsCarrier>(setting->open());
    auto turn = std::make_shared<int>(0);
    auto ours = [window, turn] { window->DisplayPolicy(1 + (++*turn % 2)); };
    return { QStringLiteral("PolicyShow"), ours, clinic.rawReader(statements), statements };
}

// An edited claim number saved: the changed column and the stamps written
// by RecordID in one transaction; raw: the same UPDATE.
Case policySave(Clinic &clinic, const std::shared_ptr<PolicyWindowSetting> &setting)
{
    auto window = std::shared_ptr<frmPatInsCarrier>(setting->open());
    window->DisplayPolicy(1);
    const int policy = window->policies().at(1).RecordID;
    const QVariant now = rawValue(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const std::vector<Statement> statements {
        { QStringLiteral("UPDATE \"tblThirdParty\" SET \"ClmNum\" = ?, \"ModDate\" = ?, "
                         "\"ReplicationModified\" = ? WHERE \"RecordID\" = ?"),
            { QStringLiteral("CLM-RAW"), now, now, policy } },
    };
    auto *claim = window->findChild<QLineEdit *>(QStringLiteral("cReferenceNumber"));
    auto turn = std::make_shared<int>(0);
    auto ours = [window, claim, turn] {
        claim->setText(QStringLiteral("CLM-%1").arg(++*turn % 2));
        window->UpdatePolicy();
    };
    return { QStringLiteral("PolicySave"), ours, clinic.rawReader(statements), statements };
}

// The C-4 page of the big patient opened: its 60 reports listed newest
// first and the newest shown; raw: the list and the newest row.
Case nyc4PageOpen60(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    auto newest = clinic.prepare(QStringLiteral(
        "SELECT \"RecordID\" FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ? "
        "ORDER BY \"NYC4Created\" DESC, \"RecordID\" DESC LIMIT 1"));
    newest->bindValue(0, chart);
    newest->exec();
    newest->next();
    const std::vector<Statement> statements {
        { QStringLiteral("SELECT \"RecordID\", \"NYC4Created\" FROM \"tblThirdPartyNYC4\" WHERE "
                         "\"Chart\" = ? ORDER BY \"NYC4Created\" DESC, \"RecordID\" DESC"),
            { chart } },
        { QStringLiteral("SELECT * FROM \"tblThirdPartyNYC4\" WHERE \"RecordID\" = ?"),
            { newest->value(0).toInt() } },
    };
    auto page = std::make_shared<NYC4Page>();
    auto ours = [page, chart] { page->open(chart); };
    return { QStringLiteral("NYC4PageOpen60"), ours, clinic.rawReader(statements), statements };
}

// A policy's employer looked up by its ID among 20,000 and shown in the
// employer frame; raw: the same row by its key.
Case employerShow(Clinic &clinic)
{
    // The last of the generated catalogue.
    auto middle = clinic.prepare(QStringLiteral(
        "SELECT MAX(\"ID\") FROM \"tblEmployer\" WHERE \"ID\" LIKE 'EW%'"));
    middle->exec();
    middle->next();
    const QString employer = middle->value(0).toString();
    const std::vector<Statement> statements {
        { QStringLiteral("SELECT * FROM \"tblEmployer\" WHERE \"ID\" = ?"), { employer } },
    };
    struct Frame
    {
        QWidget frame;
        QCheckBox employed { &frame };
        QLineEdit box { &frame };
        QPushButton more { &frame };
        std::array<QLineEdit, 6> lines;
        std::unique_ptr<PolicyEmployer> shown;
    };
    auto frame = std::make_shared<Frame>();
    PolicyEmployer::Controls controls;
    controls.cEmpType = &frame->employed;
    controls.cEmpFrame = &frame->frame;
    controls.cWCEmployer = &frame->box;
    controls.cEmpCmd = &frame->more;
    for (std::size_t line = 0; line < frame->lines.size(); ++line)
        controls.cEmpStatic[line] = &frame->lines[line];
    frame->shown = std::make_unique<PolicyEmployer>(controls, [] { });
    Db::Database *db = &clinic.database();
    auto ours = [frame, db, employer] { frame->shown->ShowPolicyEmployer(*db, employer); };
    return { QStringLiteral("EmployerShow"), ours, clinic.rawReader(statements), statements };
}

} // namespace

void addInsuranceCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(browseCarrierAnyField(clinic));
    cases.push_back(coveragePlans(clinic));
    cases.push_back(carrierView(clinic));
    cases.push_back(counterEvaluation(clinic));
    cases.push_back(counterBoxLoad40(clinic));
    auto policyWindows = std::make_shared<PolicyWindowSetting>();
    cases.push_back(policyWindowOpen(clinic, policyWindows));
    cases.push_back(policyShow(clinic, policyWindows));
    cases.push_back(policySave(clinic, policyWindows));
    cases.push_back(nyc4PageOpen60(clinic));
    cases.push_back(employerShow(clinic));
}

} // namespace BenchClinic
