// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue browser's searches over the carriers, the coverage plans of
// a carrier, the carrier-and-adjuster view of one policy, and the policy
// window of the big patient: opened, another policy shown, a policy saved.
#include "clinic/benchclinic.h"

#include "insurance/cataloguesearch.h"
#include "insurance/claimnumberrows.h"
#include "insurance/clscoverages.h"
#include "insurance/frmbrowsecarrier.h"
#include "insurance/frmpatinscarrier.h"
#include "insurance/frmpatinslatebill.h"
#include "insurance/insurancewindows.h"
#include "insurance/modpacewarden.h"
#include "insurance/nyc4page.h"
#include "insurance/policyemployer.h"
#include "insurance/policytransactions.h"
#include "insurance/visitcounterbox.h"
#include "patient/clscarrier.h"
#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientsession.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include <memory>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// Builds the insurance benchmark cases: a builder sets up its data and objects when called and
// returns a Case pairing a closure over the program's own code with a raw counterpart that runs
// comparable SQL directly. Setup done in the builder stays out of the closures, which keep what
// they need alive through captured shared pointers, beside plain pointers to the database that the
// Clinic has to outlive. Closures that change data or switch policies step a captured turn
// counter, so that consecutive runs do not repeat the same change. The policy-window builders
// share one setting that holds the patient session and window registry, and the big patient has to
// be completed before the builders that read it run.
const QString FirstCarrier = u"CA10000"_s;

// The browser over the carriers with inactive ones hidden: an "Any field"
// search for three letters, then the letter button "B"; the grid reads the
// rows it shows.
Case browseCarrierAnyField(Clinic &clinic)
{
    const Db::SqlDialect &dialect = clinic.database().dialect();
    // Builds a raw statement from the same builder class the catalogue search offers, so the SQL
    // text is not repeated here. The dialect is captured by reference, which is fine because the
    // lambda is used only inside this function.
    const auto search = [&dialect](const QString &pattern, bool byName) {
        const CatalogueSearch::Statement built
            = CatalogueSearch::build(dialect, 2, true, pattern, byName, CatalogueSearch::AnyField);
        return Statement { built.sql, built.values };
    };
    // One statement for each click below: the typed "ton" becomes a contains pattern, "*ton*", and
    // the letter button becomes a prefix pattern, "B*", searched by name.
    const std::vector<Statement> statements { search(u"*ton*"_s, false), search(u"B*"_s, true) };
    auto browser = std::make_shared<frmBrowseCarrier>(nullptr, &clinic.database());
    // The catalogue number and the hide-inactive flag have to match the 2 and true given to
    // CatalogueSearch::build above, or the two sides would read different rows.
    browser->setCatalog(2);
    browser->setHideInactive(true);
    browser->resize(760, 480);
    browser->show();
    QToolButton *letterB = nullptr;
    // The letter buttons are told apart by their caption alone. The loop does not stop at a match,
    // so the last button captioned B is the one kept.
    for (QToolButton *letter : browser->findChildren<QToolButton *>()) {
        if (letter->text() == u"B"_s)
            letterB = letter;
    }
    auto *find = browser->findChild<QLineEdit *>(u"cFind"_s);
    auto *findButton = browser->findChild<QPushButton *>(u"cCommand_2"_s);
    find->setText(u"ton"_s);
    // The shared pointer to the browser is captured although the closure never names it in its
    // body: it keeps alive the child buttons behind the two plain pointers.
    auto ours = [browser, findButton, letterB] {
        findButton->click();
        letterB->click();
    };
    return { u"BrowseCarrierAnyField"_s, ours, clinic.rawReader(statements), statements };
}

// The policy window's use of the plans of a carrier with 30 plans: the
// carrier set, the policy's plan found by key, the plan combo filled.
Case coveragePlans(Clinic &clinic)
{
    const Statement plans = savedQuery(u"qryCoverages"_s, { { u"CarrierID"_s, FirstCarrier } });
    int lastPlan = 0;
    {
        auto newest = clinic.prepare(
            u"SELECT MAX(\"RecordID\") FROM \"tblCoverage\" WHERE \"CarrierID\" = ?"_s);
        newest->bindValue(0, FirstCarrier);
        newest->exec();
        newest->next();
        // MAX returns one row even for a carrier without plans; its value is then NULL and
        // lastPlan becomes 0.
        lastPlan = newest->value(0).toInt();
    }
    auto coverages = std::make_shared<clsCoverages>(&clinic.database());
    auto combo = std::make_shared<QComboBox>();
    // The index has to be looked up before the combo is filled, since LoadCoverageCombo is given
    // it. Setting the carrier is part of each run, so it is measured along with the look-up and
    // the filling.
    auto ours = [coverages, combo, lastPlan] {
        coverages->setCarrierID(FirstCarrier);
        qint16 index = qint16(coverages->ItemFromRowID(lastPlan));
        coverages->LoadCoverageCombo(combo.get(), index);
    };
    return { u"CoveragePlans"_s, ours, clinic.rawReader({ plans }), { plans } };
}

// The adjuster view of an average patient's policy among all the policies.
Case carrierView(Clinic &clinic)
{
    const QString chart = averagePatientChart();
    QVariant created;
    {
        auto policy
            = clinic.prepare(u"SELECT \"Created\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s);
        policy->bindValue(0, chart);
        policy->exec();
        policy->next();
        created = policy->value(0);
    }
    // The policy is identified by its chart and its Created stamp together. The one value read
    // here goes both to the raw statement, through rawValue, and to the carrier view, so both
    // sides look for the same policy.
    const QDateTime createdAt = created.toDateTime();
    const Statement adjuster = savedQuery(u"qryInsuranceAdjuster"_s,
        { { u"Chart"_s, chart }, { u"Created"_s, rawValue(createdAt) } });
    Db::Database *db = &clinic.database();
    // A new view is made in each run, so nothing the object holds can carry over from the run
    // before.
    auto ours = [db, chart, createdAt] {
        clsCarrier view(db);
        view.setChart(chart);
        view.setCreated(createdAt);
        Q_UNUSED(view.FullName());
    };
    return { u"CarrierView"_s, ours, clinic.rawReader({ adjuster }), { adjuster } };
}

// Opening the big patient evaluates its diagnosis counter both ways:
// against its notes (one per visit) and against its charges.
Case counterEvaluation(Clinic &clinic)
{
    // Has to come before the reads below, so that the counter and its period are taken from the
    // completed patient.
    clinic.completeBigPatient();
    const QString chart = bigPatientChart();
    // Newest counter first, with RecordID deciding between counters entered at the same moment.
    // The setup query, the raw list and the program's recordset share this text, so they agree on
    // which counter comes first.
    const QString counters
        = u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = 2 "
          "ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC"_s;
    QDateTime begin;
    {
        auto counter = clinic.prepare(counters);
        counter->bindValue(0, chart);
        counter->exec();
        counter->next();
        begin = counter->value(u"EnteredOn"_s).toDateTime();
    }
    // The period starts at midnight of the day the counter was entered: a counter entered on 2
    // March at 14:30 counts from 2 March 00:00, so earlier visits of that day are not cut off.
    const QVariant start = rawValue(QDateTime(begin.date(), QTime(0, 0)));
    // Midnight of tomorrow by the program's own clock, so the whole of today lies before the end.
    const QVariant end = rawValue(QDateTime(Clock::today().addDays(1), QTime(0, 0)));
    // The notes statement takes the period once per note table it reads.
    const QString notes = modPacewarden::notesStatement();
    QVariantList notesValues;
    // Each period takes three values, so the number of placeholders divided by three gives the
    // rounds: a statement with six question marks gets chart, start and end twice. This holds only
    // while the statement has no placeholders of another kind and no question mark inside a
    // literal.
    for (qsizetype period = 0; period < notes.count(QLatin1Char('?')) / 3; ++period)
        notesValues << chart << start << end;
    const std::vector<Statement> statements {
        { counters, { chart } },
        { notes, notesValues },
        { modPacewarden::transactionsStatement(), { chart, start, end } },
    };
    Db::Database *db = &clinic.database();
    // The snapshot is opened afresh and the totals start from zero in each run. Both calls get the
    // same counter and the same visits, days and dollars, with the notes processed before the
    // visit stamp.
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
    // The number of visits is part of the name, which keeps results from clinics of different
    // sizes apart.
    return { u"CounterEvaluation%1"_s.arg(clinic.size().bigPatientVisits), ours,
        clinic.rawReader(statements), statements };
}

// The policy window's Pacewarden box loading a policy with 40 counters.
Case counterBoxLoad40(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    int policy = 0;
    QVariant counterId;
    {
        auto row = clinic.prepare(u"SELECT \"RecordID\", \"CounterId\" FROM \"tblThirdParty\" "
                                  "WHERE \"Chart\" = ? ORDER BY \"RecordID\""_s);
        row->bindValue(0, chart);
        row->exec();
        row->next();
        policy = row->value(0).toInt();
        // Converted before it is stored, so the variant holds a date-time whatever type the driver
        // returned; a NULL column becomes an invalid date-time, not an empty variant.
        counterId = row->value(1).toDateTime();
    }
    // These counters are found by the policy that owns them, with Type 1, unlike the diagnosis
    // counter above, which is found by chart alone with Type 2. The chart is bound before the
    // owner.
    const Statement rows { u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? "
                           "AND \"Type\" = 1 AND \"Owner\" = ? "
                           "ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC"_s,
        { chart, policy } };
    // The box is made once and reused, so the closure measures loading a policy into it and not
    // building the widget.
    auto box = std::make_shared<VisitCounterBox>(nullptr, &clinic.database());
    auto ours = [box, policy, counterId, chart] { box->showPolicy(policy, counterId, chart); };
    return { u"CounterBoxLoad40"_s, ours, clinic.rawReader({ rows }), { rows } };
}

// The big patient open as the front desk opens it, and the window kinds.
struct PolicyWindowSetting
{
    // Makes a patient session only when none is current, so that a session set up elsewhere stays
    // in use, then registers the window kinds that open() asks the registry for.
    PolicyWindowSetting()
    {
        if (!PatientSession::current())
            patients = std::make_shared<PatientSession>();
        registerInsuranceWindows(registry);
    }
    // Opens the big patient only if it is not open yet, so repeated calls reuse the same entry.
    // The index is looked up again after opening, and an entry without a patient object gives an
    // empty name.
    PatientBinding binding()
    {
        const QString chart = bigPatientChart();
        if (FindOpenPatient(chart) < 0)
            OpenPatient(chart, false);
        const int index = FindOpenPatient(chart);
        const clsPatient *patient = patientSession().gOpenPatients(index).Patient.get();
        return { index, chart, patient ? patient->FullName() : QString() };
    }
    // Makes a window of kind "IC" and loads it with the big patient; the caller owns the result.
    // The cast is unchecked, so it depends on the registry making a frmPatInsCarrier for that
    // kind. Releasing the first pointer inside the second one's constructor passes ownership on
    // without a second deletion.
    std::unique_ptr<frmPatInsCarrier> open()
    {
        std::unique_ptr<PatientWindow> made = registry.create(u"IC"_s);
        std::unique_ptr<frmPatInsCarrier> window(static_cast<frmPatInsCarrier *>(made.release()));
        window->load(binding());
        return window;
    }

    // Empty when a session was already current. Declared before the registry, so the registry is
    // destroyed first and the session after it.
    std::shared_ptr<PatientSession> patients;
    PatientWindowRegistry registry;
};

// The rows the window reads to show one policy of the big patient: the
// row, its carrier's plans and the policy's counters.
std::vector<Statement> policyRows(Clinic &clinic, const QString &subscriberId)
{
    const QString chart = bigPatientChart();
    // The subscriber number picks one policy among those of the chart. Its RecordID then keys the
    // row and the counters below, and its "id" column is the carrier whose plans are read.
    auto row
        = clinic.prepare(u"SELECT \"RecordID\", \"id\" FROM \"tblThirdParty\" WHERE \"Chart\" = ? "
                         "AND \"SubID\" = ?"_s);
    row->bindValue(0, chart);
    row->bindValue(1, subscriberId);
    row->exec();
    row->next();
    const int policy = row->value(0).toInt();
    const QString carrier = row->value(1).toString();
    return {
        { u"SELECT * FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s, { policy } },
        savedQuery(u"qryCoverages"_s, { { u"CarrierID"_s, carrier } }),
        { u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND \"Type\" = 1 "
          "AND \"Owner\" = ? ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC"_s,
            { chart, policy } },
    };
}

// ShowPatientForm("IC") for the big patient: the form made, its lists, the
// policy list read and the first primary shown.
Case policyWindowOpen(Clinic &clinic, const std::shared_ptr<PolicyWindowSetting> &setting)
{
    const QString chart = bigPatientChart();
    // Policies without a Created stamp sort first, then the others by stamp, with RecordID
    // deciding ties. The left join keeps a policy whose carrier is not in the carrier table; its
    // Company is then NULL.
    std::vector<Statement> statements {
        { u"SELECT tp.\"RecordID\", tp.\"Created\", tp.\"ZOrder\", tp.\"id\", "
          "c.\"Company\" FROM \"tblThirdParty\" tp LEFT JOIN \"tblCarrier\" c "
          "ON c.\"ID\" = tp.\"id\" WHERE tp.\"Chart\" = ? ORDER BY CASE WHEN "
          "tp.\"Created\" IS NULL THEN 0 ELSE 1 END, tp.\"Created\", tp.\"RecordID\""_s,
            { chart } },
    };
    // The rows can be moved out because the vector returned by policyRows is a temporary that
    // nobody reads afterwards.
    for (Statement &shown : policyRows(clinic, u"ID0"_s))
        statements.push_back(std::move(shown));
    // The returned window is not kept, so it is destroyed at the end of the statement: each run
    // covers making, loading and destroying one window.
    auto ours = [setting] { setting->open(); };
    return { u"PolicyWindowOpen"_s, ours, clinic.rawReader(statements), statements };
}

// Another policy of the open window shown: the row, the plans, the
// counters and the employer; two policies in turn.
Case policyShow(Clinic &clinic, const std::shared_ptr<PolicyWindowSetting> &setting)
{
    std::vector<Statement> statements = policyRows(clinic, u"BIG0"_s);
    // Opened here, outside the closure, so a run measures only the switch to another policy.
    auto window = std::shared_ptr<frmPatInsCarrier>(setting->open());
    auto turn = std::make_shared<int>(0);
    // The counter is raised before use: the first run gives 1 + 1 and shows policy 2, the second
    // gives 1 + 0 and shows policy 1, and so on. Two runs in a row therefore never ask for the
    // same policy.
    auto ours = [window, turn] { window->DisplayPolicy(1 + (++*turn % 2)); };
    return { u"PolicyShow"_s, ours, clinic.rawReader(statements), statements };
}

// An edited claim number saved: the changed column and the stamps written
// by RecordID in one transaction; raw: the same UPDATE.
Case policySave(Clinic &clinic, const std::shared_ptr<PolicyWindowSetting> &setting)
{
    auto window = std::shared_ptr<frmPatInsCarrier>(setting->open());
    // The policy has to be on show before it can be edited and saved. The same index 1 is used to
    // fetch the RecordID below, so the raw UPDATE is aimed at that policy's row.
    window->DisplayPolicy(1);
    const int policy = window->policies().at(1).RecordID;
    const QVariant now = rawValue(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const std::vector<Statement> statements {
        { u"UPDATE \"tblThirdParty\" SET \"ClmNum\" = ?, \"ModDate\" = ?, "
          "\"ReplicationModified\" = ? WHERE \"RecordID\" = ?"_s,
            { u"CLM-RAW"_s, now, now, policy } },
    };
    auto *claim = window->findChild<QLineEdit *>(u"cReferenceNumber"_s);
    auto turn = std::make_shared<int>(0);
    // The number alternates between CLM-1 and CLM-0, starting with CLM-1. It therefore differs
    // from the one saved by the run before, and each save has an edited column to write.
    auto ours = [window, claim, turn] {
        claim->setText(u"CLM-%1"_s.arg(++*turn % 2));
        window->UpdatePolicy();
    };
    return { u"PolicySave"_s, ours, clinic.rawReader(statements), statements };
}

// The big patient's policy whose charges wait for claims (500 of them
// beside 900 on claims): its key, and its carrier and another one.
struct BilledPolicy
{
    int recordId = 0;
    QDateTime created;
    // Index 0 is the policy's own carrier as read at setup, index 1 the other one. The two arrays
    // go together: a carrier has to be used with the plan at the same index, since a plan belongs
    // to one carrier.
    QString carriers[2];
    // Kept as variants so that a NULL plan is passed on as NULL and not turned into 0.
    QVariant plans[2];
};

BilledPolicy billedPolicy(Clinic &clinic)
{
    BilledPolicy policy;
    auto row = clinic.prepare(
        u"SELECT \"RecordID\", \"Created\", \"id\", \"CoverageID\" FROM \"tblThirdParty\" "
        "WHERE \"Chart\" = ? AND \"SubID\" = 'BIG4'"_s);
    row->bindValue(0, bigPatientChart());
    row->exec();
    row->next();
    policy.recordId = row->value(0).toInt();
    policy.created = row->value(1).toDateTime();
    policy.carriers[0] = row->value(2).toString();
    policy.plans[0] = row->value(3);
    // The other carrier's plan is its lowest RecordID. MIN returns a row even when the carrier has
    // no plans, and the value is then NULL.
    auto other = clinic.prepare(
        u"SELECT MIN(\"RecordID\") FROM \"tblCoverage\" WHERE \"CarrierID\" = ?"_s);
    policy.carriers[1] = FirstCarrier;
    other->bindValue(0, FirstCarrier);
    other->exec();
    other->next();
    policy.plans[1] = other->value(0);
    return policy;
}

// "CHANGE" of that policy: the policy row and its 500 charges not yet on a
// claim given the other carrier (the two carriers in turn), in one
// transaction; raw: the same two UPDATEs in one transaction.
Case changeCarrier500(Clinic &clinic)
{
    const BilledPolicy policy = billedPolicy(clinic);
    const QString chart = bigPatientChart();
    // Drops the milliseconds, because charges are matched to the policy by whole second. A policy
    // created at 10:15:30.250 gives 10:15:30.000, and the condition below takes charges from there
    // up to, but not including, 10:15:31.
    const QDateTime second = policy.created.addMSecs(-policy.created.time().msec());
    const QString updatePolicy
        = u"UPDATE \"tblThirdParty\" SET \"id\" = ?, \"CoverageID\" = ?, "
          "\"ReplicationModified\" = ? WHERE \"RecordID\" = ? AND \"Chart\" = ?"_s;
    // Shared by the count and the UPDATE, so both select the same charges. It does not test
    // BillTo, so charges moved to the other carrier are still found by the next run.
    const QString unclaimed
        = u"\"Chart\" = ? AND \"BillToCreated\" >= ? AND \"BillToCreated\" < ? AND \"OnClaim\" = ?"_s;
    const QString moveCharges
        = u"UPDATE \"tblTransaction\" SET \"BillTo\" = ?, \"ReplicationModified\" = ? WHERE "_s
        + unclaimed;
    // Four values in the order of the placeholders in the condition above; a change to one needs
    // the same change to the other.
    const QVariantList chargesKey { chart, rawValue(second), rawValue(second.addSecs(1)),
        rawValue(PolicyTransactions::unclaimedMark()) };
    const std::vector<Statement> statements {
        { u"SELECT COUNT(*) FROM \"tblTransaction\" WHERE "_s + unclaimed, chargesKey },
        { moveCharges,
            QVariantList { policy.carriers[1], rawValue(QDateTime::currentDateTime()) }
                + chargesKey },
    };
    Db::Database *db = &clinic.database();
    auto turn = std::make_shared<int>(0);
    // The first run gives index 1 and moves the charges to the other carrier, the second gives
    // index 0 and moves them back. Without the alternation, later runs would write the carrier
    // that is already there.
    auto ours = [db, policy, chart, turn] {
        const int to = ++*turn % 2;
        PolicyTransactions::changeCarrier(
            *db, { chart, policy.recordId, policy.created }, policy.carriers[to], policy.plans[to]);
    };
    QSqlDatabase *raw = &clinic.raw();
    auto rawPolicy = clinic.prepare(updatePolicy);
    auto rawCharges = clinic.prepare(moveCharges);
    // A counter of its own, so the raw side also starts with the other carrier and alternates,
    // however often the program's side has run.
    auto rawTurn = std::make_shared<int>(0);
    // Passed in place of a raw reader because the raw side has to write as well. The policy and
    // its charges get one common time stamp and are committed together, so the charges never show
    // a carrier the policy row does not have yet.
    auto rawChange = [raw, rawPolicy, rawCharges, rawTurn, policy, chart, chargesKey] {
        const int to = ++*rawTurn % 2;
        const QVariant now = rawValue(QDateTime::currentDateTime());
        raw->transaction();
        const QVariantList policyValues { policy.carriers[to], policy.plans[to], now,
            policy.recordId, chart };
        for (int i = 0; i < policyValues.size(); ++i)
            rawPolicy->bindValue(i, policyValues.at(i));
        rawPolicy->exec();
        // The SET values come first and the key of the charges after them, matching the order of
        // placeholders in moveCharges.
        const QVariantList chargeValues = QVariantList { policy.carriers[to], now } + chargesKey;
        for (int i = 0; i < chargeValues.size(); ++i)
            rawCharges->bindValue(i, chargeValues.at(i));
        rawCharges->exec();
        raw->commit();
    };
    return { u"ChangeCarrier500"_s, ours, rawChange, statements };
}

// The late-billing dialog's rows for the big patient (200 of its own
// charges among 6,000), read into the dialog and its grid's first page.
Case lateBillingOpen(Clinic &clinic)
{
    const BilledPolicy policy = billedPolicy(clinic);
    const Statement rows = savedQuery(u"qryInsLateBill"_s, { { u"Chart"_s, bigPatientChart() } });
    auto dialog = std::make_shared<frmPatInsLateBill>(nullptr, &clinic.database());
    dialog->setChart(bigPatientChart());
    dialog->setCarrier(u"Carrier"_s);
    dialog->setCarrierID(policy.carriers[0]);
    dialog->setCarrierCreated(policy.created);
    dialog->resize(620, 400);
    // Display runs again on the same dialog each time, so making and sizing it stay outside the
    // closure.
    auto ours = [dialog] {
        dialog->Display();
        Q_UNUSED(dialog->findChild<UnboundGrid *>(u"cTransactions"_s)->model()->rowCount());
    };
    return { u"LateBillingOpen"_s, ours, clinic.rawReader({ rows }), { rows } };
}

// Billing those 200 charges to the policy with the balances, in one
// transaction; before each run the charges are made the patient's again
// and read (not timed). Raw: 200 UPDATEs by key and the balances' UPDATE
// in one transaction.
Case lateBilling200(Clinic &clinic)
{
    const BilledPolicy policy = billedPolicy(clinic);
    const QString chart = bigPatientChart();
    std::vector<int> keys;
    {
        // Charges neither assigned nor carrying a carrier. NULL counts as 0 for Assigned, and an
        // empty BillTo counts the same as a NULL one.
        auto read = clinic.prepare(
            u"SELECT \"RecordID\" FROM \"tblTransaction\" WHERE \"Chart\" = ? AND "
            "COALESCE(\"Assigned\", 0) = 0 AND (\"BillTo\" IS NULL OR \"BillTo\" = '')"_s);
        read->bindValue(0, chart);
        read->exec();
        while (read->next())
            keys.push_back(read->value(0).toInt());
    }
    const auto lowest = std::min_element(keys.begin(), keys.end());
    const auto highest = std::max_element(keys.begin(), keys.end());
    // The lowest and highest key bound the reset below: keys 510, 512 and 699 give 510 to 699.
    // With no keys the bounds are 0 and -1, a range no row can fall into, so the reset changes
    // nothing.
    const int from = lowest == keys.end() ? 0 : *lowest;
    const int to = highest == keys.end() ? -1 : *highest;
    // Puts charges back into the state the query above selects. It works by range and not by list,
    // so it touches every charge of the chart between the bounds and relies on the unbilled ones
    // lying together.
    auto reset
        = clinic.prepare(u"UPDATE \"tblTransaction\" SET \"Assigned\" = 0, \"BillTo\" = NULL, "
                         "\"BillToCreated\" = NULL, \"OnClaim\" = NULL WHERE \"Chart\" = ? AND "
                         "\"RecordID\" >= ? AND \"RecordID\" <= ?"_s);
    const auto makeUnbilled = [reset, chart, from, to] {
        reset->bindValue(0, chart);
        reset->bindValue(1, from);
        reset->bindValue(2, to);
        reset->exec();
    };
    Db::Database *db = &clinic.database();
    auto rows = std::make_shared<QList<PolicyTransactions::LateBillRow>>();
    // The reset has to come before the read, since charges billed by the last run would otherwise
    // still be billed when the rows are read. The list is shared with the billing closure, which
    // sees the refilled contents.
    auto beforeOurs = [makeUnbilled, rows, db, chart] {
        makeUnbilled();
        *rows = PolicyTransactions::lateBillRows(*db, chart);
    };
    auto ours = [db, rows, chart, policy] {
        PolicyTransactions::billLate(*db, { chart, policy.carriers[0], policy.created }, *rows);
    };
    QSqlDatabase *raw = &clinic.raw();
    auto billOne = clinic.prepare(
        u"UPDATE \"tblTransaction\" SET \"Assigned\" = -1, \"BillTo\" = ?, \"BillToCreated\" = ?, "
        "\"OnClaim\" = ?, \"ReplicationModified\" = ? WHERE \"RecordID\" = ?"_s);
    auto balances = clinic.prepare(
        u"UPDATE \"tblFinancial\" SET \"PatBal\" = \"PatBal\" - ?, \"InsBal\" = \"InsBal\" + ?, "
        "\"ReplicationModified\" = ? WHERE \"Chart\" = ?"_s);
    // One UPDATE per key and then the balances, all in one transaction with one time stamp. The
    // prepared statements are reused, so only the bound values change from charge to charge.
    auto rawBill = [raw, billOne, balances, keys, chart, policy] {
        const QVariant now = rawValue(QDateTime::currentDateTime());
        raw->transaction();
        for (int key : keys) {
            billOne->bindValue(0, policy.carriers[0]);
            billOne->bindValue(1, rawValue(policy.created));
            billOne->bindValue(2, rawValue(PolicyTransactions::unclaimedMark()));
            billOne->bindValue(3, now);
            billOne->bindValue(4, key);
            billOne->exec();
        }
        // Takes 45.5 for each charge: 200 keys give "9100.0000". The same amount leaves the
        // patient's balance and is added to the insurance balance, so their sum stays as it was.
        const QString total = QString::number(45.5 * double(keys.size()), 'f', 4);
        balances->bindValue(0, total);
        balances->bindValue(1, total);
        balances->bindValue(2, now);
        balances->bindValue(3, chart);
        balances->exec();
        raw->commit();
    };
    const std::vector<Statement> statements {
        { u"SELECT * FROM \"tblTransaction\" WHERE \"RecordID\" = ?"_s, { from } },
        { u"SELECT * FROM \"tblFinancial\" WHERE \"Chart\" = ?"_s, { chart } },
    };
    // The last two arguments are the preparations for each side. Both need the charges unbilled
    // again, but only the program's side needs the rows read into a list.
    return { u"LateBilling200"_s, ours, rawBill, statements, beforeOurs, makeUnbilled };
}

// The claim-number look-up of the average patient's policy, whose number
// two other policies share.
Case claimLookup(Clinic &clinic)
{
    QString claimNumber;
    {
        auto row
            = clinic.prepare(u"SELECT \"ClmNum\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s);
        row->bindValue(0, averagePatientChart());
        row->exec();
        row->next();
        claimNumber = row->value(0).toString();
    }
    // A missing name part counts as empty text, so a patient with only the last name Smith appears
    // as "Smith, ". The inner join leaves out policies whose chart has no patient row. Chart and
    // RecordID settle the order among equal names.
    const Statement lookUp {
        u"SELECT tp.\"ClmNum\", tp.\"Chart\", "
        "COALESCE(p.\"Last\", '') || ', ' || COALESCE(p.\"First\", '') AS \"Name\" "
        "FROM \"SG_DP\" p INNER JOIN \"tblThirdParty\" tp ON p.\"Chart\" = tp.\"Chart\" "
        "WHERE tp.\"ClmNum\" = ? "
        "ORDER BY COALESCE(p.\"Last\", '') || ', ' || COALESCE(p.\"First\", ''), tp.\"Chart\", "
        "tp.\"RecordID\""_s,
        { claimNumber }
    };
    Db::Database *db = &clinic.database();
    auto ours
        = [db, claimNumber] { Q_UNUSED(ClaimNumberRows::policiesCarrying(*db, claimNumber)); };
    return { u"ClaimLookup"_s, ours, clinic.rawReader({ lookUp }), { lookUp } };
}

// The C-4 page of the big patient opened: its 60 reports listed newest
// first and the newest shown; raw: the list and the newest row.
Case nyc4PageOpen60(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    // Uses the same order as the list below, so this is the key of the list's first row, the
    // report that is shown when the page opens.
    auto newest
        = clinic.prepare(u"SELECT \"RecordID\" FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ? "
                         "ORDER BY \"NYC4Created\" DESC, \"RecordID\" DESC LIMIT 1"_s);
    newest->bindValue(0, chart);
    newest->exec();
    newest->next();
    const std::vector<Statement> statements {
        { u"SELECT \"RecordID\", \"NYC4Created\" FROM \"tblThirdPartyNYC4\" WHERE "
          "\"Chart\" = ? ORDER BY \"NYC4Created\" DESC, \"RecordID\" DESC"_s,
            { chart } },
        { u"SELECT * FROM \"tblThirdPartyNYC4\" WHERE \"RecordID\" = ?"_s,
            { newest->value(0).toInt() } },
    };
    // Made once and opened again in each run, so building the page's widgets is not measured.
    auto page = std::make_shared<NYC4Page>();
    auto ours = [page, chart] { page->open(chart); };
    return { u"NYC4PageOpen60"_s, ours, clinic.rawReader(statements), statements };
}

// A policy's employer looked up by its ID among 20,000 and shown in the
// employer frame; raw: the same row by its key.
Case employerShow(Clinic &clinic)
{
    // The last of the generated catalogue.
    auto middle
        = clinic.prepare(u"SELECT MAX(\"ID\") FROM \"tblEmployer\" WHERE \"ID\" LIKE 'EW%'"_s);
    middle->exec();
    middle->next();
    // The IDs are text, so MAX compares them character by character: EW9 would come after EW10.
    const QString employer = middle->value(0).toString();
    const std::vector<Statement> statements {
        { u"SELECT * FROM \"tblEmployer\" WHERE \"ID\" = ?"_s, { employer } },
    };
    // Keeps the widgets and the object working on them together. Members are destroyed in reverse
    // order, so the employer object goes before the widgets it was given, and the child widgets go
    // before their parent, which then no longer tries to delete them.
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
    // Runs over the six line edits, so cEmpStatic needs at least that many places.
    for (std::size_t line = 0; line < frame->lines.size(); ++line)
        controls.cEmpStatic[line] = &frame->lines[line];
    frame->shown = std::make_unique<PolicyEmployer>([] {});
    Db::Database *db = &clinic.database();
    // Hands over the controls before the first ShowPolicyEmployer, which has to have somewhere to
    // show the employer. The callback given above does nothing, as no window is waiting for it
    // here.
    frame->shown->pageMade(controls, *db);
    auto ours = [frame, db, employer] { frame->shown->ShowPolicyEmployer(*db, employer); };
    return { u"EmployerShow"_s, ours, clinic.rawReader(statements), statements };
}

} // namespace

// Appends the cases in a fixed order. The builders do their setup during these calls, while the
// closures are only stored.
void addInsuranceCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(browseCarrierAnyField(clinic));
    cases.push_back(coveragePlans(clinic));
    cases.push_back(carrierView(clinic));
    // This builder completes the big patient, so it has to stay ahead of the builders below that
    // read that patient's policies, charges and reports.
    cases.push_back(counterEvaluation(clinic));
    cases.push_back(counterBoxLoad40(clinic));
    // One setting for the three window cases, so they share a session and a registry. The show and
    // save builders open their windows right here, which means the patient is already open by the
    // time the stored closures run.
    auto policyWindows = std::make_shared<PolicyWindowSetting>();
    cases.push_back(policyWindowOpen(clinic, policyWindows));
    cases.push_back(policyShow(clinic, policyWindows));
    cases.push_back(policySave(clinic, policyWindows));
    cases.push_back(changeCarrier500(clinic));
    cases.push_back(lateBillingOpen(clinic));
    cases.push_back(lateBilling200(clinic));
    cases.push_back(claimLookup(clinic));
    cases.push_back(nyc4PageOpen60(clinic));
    cases.push_back(employerShow(clinic));
}

} // namespace BenchClinic
