// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "controls/frmname.h"
#include "insurance/clscoverages.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <future>
#include <thread>

using namespace Qt::StringLiterals;

// The coverage plans of a carrier: the first plan stored once, reading a
// row into the fields, adding and renaming through the name prompt.
class tst_clsCoverages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared. Each test slot builds its own InsuranceTest,
    // so counters such as chimes start from zero and no slot leans on what an earlier one did.
    void planlessCarrierStoresOneBasic();
    void workstationsOpeningTogetherStoreOneBasic();
    // A slot ending in _data fills a table first; the slot of the same name then runs once for
    // each row and reads it with QFETCH. The column names in both must match exactly.
    void noPlanForAnEmptyOrUnknownCarrier_data();
    void noPlanForAnEmptyOrUnknownCarrier();
    void readingARow_data();
    void readingARow();
    void positionsOutsideThePlans();
    void listedPlansKeepTheirRows();
    void addThroughThePrompt_data();
    void addThroughThePrompt();
    void renameKeepsTheKeys();
    void cancelledRenameChangesNothing();
    void saveToneSilencesTheChime();
};

namespace {

// Reads the plan straight from the table, past clsCoverages, so a test can tell what was stored
// from what the object merely holds in its fields. The map is keyed by column name and stays empty
// when no row has that RecordID.
QVariantMap storedPlan(Db::Database &db, int recordId)
{
    Db::Recordset row = db.openRecordset(u"SELECT * FROM \"tblCoverage\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Snapshot, { recordId });
    QVariantMap values;
    if (row.eof())
        return values;
    for (const QString &field : row.fieldNames())
        values.insert(field, row.value(field));
    return values;
}

// Answers the name prompt: types `name` and presses OK, or Cancel when
// `name` is empty.
void answerPrompt(const QString &name, QString *caption = nullptr, QString *shown = nullptr)
{
    // Must be called before Add() or Rename(), which do not return until the prompt is closed. The
    // lambda copies the two pointers, not the strings, so the caller's caption and shown have to
    // live until the prompt has been answered.
    whenModal([=](QWidget *dialog) {
        auto *prompt = qobject_cast<frmName *>(dialog);
        QVERIFY(prompt);
        // Title and suggested name are read before anything is typed or clicked: setText() would
        // replace the suggestion.
        if (caption)
            *caption = prompt->windowTitle();
        if (shown)
            *shown = prompt->cName()->text();
        // The test is for a null string, so QString() presses Cancel, while blanks or any other
        // non-null text would be typed and confirmed with OK.
        if (name.isNull()) {
            prompt->findChild<QPushButton *>(u"cCommand_1"_s)->click();
            return;
        }
        prompt->cName()->setText(name);
        prompt->findChild<QPushButton *>(u"cCommand_0"_s)->click();
    });
}

} // namespace

// Opening a carrier that has no plan has to store exactly one, and opening it again has to find
// that one. The stored row is checked column by column because the object's fields alone would not
// show what reached the table.
void tst_clsCoverages::planlessCarrierStoresOneBasic()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);
    {
        clsCoverages plans(&test.db());
        // A leftover value from before the carrier was chosen. The stored plan must carry the new
        // plan's 500, not this 12, in the field and in the row.
        plans.Deductible = 12;
        plans.setCarrierID(u"ACME"_s);
        QCOMPARE(test.planCount(u"ACME"_s), 1);
        // The table count and the object's own recordset are both checked: a plan that was stored
        // but not read back would give 1 and then 0.
        QCOMPARE(plans.Data.recordCount(), 1);
        QCOMPARE(plans.Description, u"Basic"_s);
        QCOMPARE(plans.Deductible, qint16(500));

        const QVariantMap stored = storedPlan(test.db(), plans.RowID());
        QCOMPARE(stored.value(u"Description"_s).toString(), u"Basic"_s);
        QCOMPARE(stored.value(u"CarrierID"_s).toString(), u"ACME"_s);
        QCOMPARE(stored.value(u"Deductible"_s).toInt(), 500);
        QCOMPARE(stored.value(u"Renew"_s).toString(), u"0101"_s);
        QCOMPARE(stored.value(u"SplitPat"_s).toDouble(), 100.0);
        QCOMPARE(stored.value(u"SplitWO"_s).toDouble(), 0.0);
        QCOMPARE(stored.value(u"Type"_s).toInt(), 5);
        QCOMPARE(stored.value(u"MinItemOnClaim"_s).toInt(), 1);
        QCOMPARE(stored.value(u"MaxItemOnClaim"_s).toInt(), 6);
        // Yes/no columns are compared with zero only, so the test does not depend on which nonzero
        // number stands for yes.
        for (const QString &option : { u"SGNotes"_s, u"PatientTracer"_s, u"Moonbarrow"_s })
            QVERIFY2(stored.value(option).toInt() != 0, qPrintable(option));
        QVERIFY(!stored.value(u"ReplicationModified"_s).isNull());

        // Opening it again, here and on another workstation, adds nothing.
        plans.setCarrierID(u"ACME"_s);
        QCOMPARE(plans.Data.recordCount(), 1);
    }
    // The second connection starts with a fresh object that has seen nothing of the first one's
    // work, so it can only learn of the plan from the database.
    auto other = test.secondConnection();
    clsCoverages there(other.get());
    there.setCarrierID(u"ACME"_s);
    QCOMPARE(there.Data.recordCount(), 1);
    QCOMPARE(test.planCount(u"ACME"_s), 1);
}

// Two workstations could both find no plan and both store one. The second has to wait for the
// first one's transaction and then find its plan, leaving one row and not two.
void tst_clsCoverages::workstationsOpeningTogetherStoreOneBasic()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);

    // The other workstation is storing the carrier's first plan: it holds
    // the carrier's key and has not committed yet when this one opens it.
    std::promise<void> holding;
    // The thread opens its own connection, so its key lock and open transaction are separate from
    // those of the connection under test. The order is lock, insert, signal, pause, commit.
    std::thread other([&test, &holding] {
        auto db = test.server().open();
        Db::Transaction transaction(*db);
        db->lockKey(u"tblCoverage:ACME"_s);
        db->execute(u"INSERT INTO \"tblCoverage\" (\"CarrierID\", \"Description\") VALUES (?, ?)"_s,
            { u"ACME"_s, u"Basic"_s });
        // Signalled only after the lock is taken and the row inserted. Signalled earlier, the main
        // thread could open the carrier first and the two would not overlap as intended.
        holding.set_value();
        // Keeps the transaction open for 400 ms after the signal, which gives setCarrierID() in
        // the main thread time to run into the held key.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        transaction.commit();
    });
    holding.get_future().wait();
    clsCoverages plans(&test.db());
    plans.setCarrierID(u"ACME"_s);
    // Joined before the first QCOMPARE, because a failed comparison returns from the slot at once,
    // and destroying a thread that is still joinable ends the program.
    other.join();

    QCOMPARE(test.planCount(u"ACME"_s), 1);
    QCOMPARE(plans.Data.recordCount(), 1);
}

void tst_clsCoverages::noPlanForAnEmptyOrUnknownCarrier_data()
{
    QTest::addColumn<QString>("carrier");
    QTest::newRow("policy without a carrier") << QString();
    QTest::newRow("blank key") << u"  "_s;
    QTest::newRow("carrier not in the catalogue") << u"GONE"_s;
}

void tst_clsCoverages::noPlanForAnEmptyOrUnknownCarrier()
{
    QFETCH(QString, carrier);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    clsCoverages plans(&test.db());
    plans.setCarrierID(carrier);
    QCOMPARE(plans.Data.recordCount(), 0);
    // Counts every carrier's plans, not just those of the key under test, so a plan stored under a
    // blank or otherwise altered key would also be noticed.
    Db::Recordset all = test.db().openRecordset(
        u"SELECT COUNT(*) FROM \"tblCoverage\""_s, Db::RecordsetType::Snapshot);
    QCOMPARE(all.value(0).toInt(), 0);
    QCOMPARE(test.chimes, 0);
}

// Each row names only the columns that differ from the base row in readingARow(), which has Type
// 2, Deductible 0 and PatientTracer 0. The expected numbers are what the fields hold after
// loading.
void tst_clsCoverages::readingARow_data()
{
    QTest::addColumn<QVariantMap>("columns");
    QTest::addColumn<int>("insType");
    QTest::addColumn<int>("minItems");
    QTest::addColumn<int>("maxItems");
    QTest::addColumn<int>("deductible");
    QTest::addColumn<bool>("tracer");

    const QVariant null;
    // Types 1 and 8 are kept while 0 and 9 both become 5, so these four rows pin both ends of the
    // accepted range.
    QTest::newRow("type 0 reads as 5")
        << QVariantMap { { u"Type"_s, 0 } } << 5 << 1 << 6 << 0 << false;
    QTest::newRow("type 9 reads as 5")
        << QVariantMap { { u"Type"_s, 9 } } << 5 << 1 << 6 << 0 << false;
    QTest::newRow("type 1 kept") << QVariantMap { { u"Type"_s, 1 } } << 1 << 1 << 6 << 0 << false;
    QTest::newRow("type 8 kept") << QVariantMap { { u"Type"_s, 8 } } << 8 << 1 << 6 << 0 << false;
    // Type is not overridden here, so the base row's 2 is expected next to the limits 1 and 6.
    QTest::newRow("no item limits read as 1 and 6")
        << QVariantMap { { u"MinItemOnClaim"_s, null }, { u"MaxItemOnClaim"_s, null } } << 2 << 1
        << 6 << 0 << false;
    // A missing value and a stored zero differ: Deductible 0 reads as 0 in the rows above, but a
    // null one reads as 500. In the same way a null PatientTracer reads as true and a stored 0 as
    // false.
    QTest::newRow("missing numbers take the new plan's, not the previous plan's") << QVariantMap {
        { u"Type"_s, null }, { u"Deductible"_s, null }, { u"PatientTracer"_s, null }
    } << 5 << 1 << 6 << 500 << true;
}

void tst_clsCoverages::readingARow()
{
    QFETCH(QVariantMap, columns);
    QFETCH(int, insType);
    QFETCH(int, minItems);
    QFETCH(int, maxItems);
    QFETCH(int, deductible);
    QFETCH(bool, tracer);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);
    // The plan read before: every value differs from a new plan's.
    test.addPlan(u"ACME"_s,
        { { u"Description"_s, u"Previous"_s }, { u"Contact"_s, u"Ana"_s }, { u"Type"_s, 3 },
            { u"Deductible"_s, 250 }, { u"MinItemOnClaim"_s, 2 }, { u"MaxItemOnClaim"_s, 9 },
            { u"PatientTracer"_s, 0 } });
    QVariantMap row { { u"Description"_s, u"Read"_s }, { u"Contact"_s, QVariant() },
        { u"Type"_s, 2 }, { u"Deductible"_s, 0 }, { u"PatientTracer"_s, 0 } };
    // insert() replaces an existing key, so a case's column wins over the base value, and a null
    // one takes the base value away.
    for (auto column = columns.cbegin(); column != columns.cend(); ++column)
        row.insert(column.key(), column.value());
    test.addPlan(u"ACME"_s, row);

    clsCoverages plans(&test.db());
    plans.setCarrierID(u"ACME"_s);
    // Loading the first plan fills the fields with 250, 2, 9 and "Ana". A column that the second
    // load skipped would still show one of these.
    plans.setItem(0);
    QCOMPARE(plans.Contact, u"Ana"_s);
    plans.setItem(1);
    QCOMPARE(plans.Description, u"Read"_s);
    QCOMPARE(plans.Contact, QString());
    QCOMPARE(plans.InsType, qint16(insType));
    QCOMPARE(plans.MinItemOnClaim, qint16(minItems));
    QCOMPARE(plans.MaxItemOnClaim, qint16(maxItems));
    QCOMPARE(plans.Deductible, qint16(deductible));
    QCOMPARE(plans.PatientTracer, tracer);
    QCOMPARE(plans.Item(), 1);
    QCOMPARE(plans.id(), plans.RowID());
}

// Index and key lookups that miss must leave the loaded plan alone. PPO is loaded first, as it
// sits at index 1, so a fallback to the first plan would show up as "Basic".
void tst_clsCoverages::positionsOutsideThePlans()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);
    test.addCarrier(u"OTHR"_s, u"Other Mutual"_s);
    test.addPlan(u"ACME"_s, { { u"Description"_s, u"Basic"_s }, { u"Deductible"_s, 100 } });
    const int second
        = test.addPlan(u"ACME"_s, { { u"Description"_s, u"PPO"_s }, { u"Deductible"_s, 200 } });
    const int foreign = test.addPlan(u"OTHR"_s, { { u"Description"_s, u"HMO"_s } });

    clsCoverages plans(&test.db());
    plans.setCarrierID(u"ACME"_s);
    // ItemFromRowID() does two things when it finds the key: it returns the plan's index and loads
    // that plan into the fields.
    QCOMPARE(plans.ItemFromRowID(second), 1);
    QCOMPARE(plans.Description, u"PPO"_s);

    // The plan count is past the last plan: nothing happens.
    plans.setItem(2);
    QCOMPARE(plans.Item(), 1);
    QCOMPARE(plans.Description, u"PPO"_s);

    // Another carrier's plan: the first plan's index, nothing loaded.
    QCOMPARE(plans.ItemFromRowID(foreign), 0);
    QCOMPARE(plans.Description, u"PPO"_s);
    QCOMPARE(plans.id(), second);

    // A negative index is refused and changes nothing.
    plans.setItem(-1);
    QCOMPARE(plans.Description, u"PPO"_s);

    // -1 keeps the combo's entry and hands it back.
    QComboBox combo;
    // The index goes in as a named variable because the call may write to it: 1 selects PPO, and
    // -1 comes back as the entry the combo already had, again 1.
    qint16 index = 1;
    plans.LoadCoverageCombo(&combo, index);
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentText(), u"PPO"_s);
    index = -1;
    plans.LoadCoverageCombo(&combo, index);
    QCOMPARE(index, qint16(1));
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(combo.itemText(0), u"Basic"_s);
    // The combo shows entry 1 while Item() is -1 here, so the combo's selection and the object's
    // position must not be taken for each other.
    QCOMPARE(plans.Item(), -1);
}

// listPlans() fills a combo with names and keys, and must agree entry by entry with
// LoadCoverageCombo() and with setItem(). Otherwise choosing an entry would load a different plan
// from the one named.
void tst_clsCoverages::listedPlansKeepTheirRows()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);
    test.addCarrier(u"OTHR"_s, u"Other Mutual"_s);
    const int basic = test.addPlan(u"ACME"_s, { { u"Description"_s, u"Basic"_s } });
    // Stored between two ACME plans so that ACME's plans do not follow each other in the table,
    // and a foreign plan slipping into the list would shift the entries after it.
    test.addPlan(u"OTHR"_s, { { u"Description"_s, u"HMO"_s } });
    // A plan without a name still has to take up an entry. Dropping it would move PPO from index 2
    // to 1, away from its row.
    const int unnamed = test.addPlan(u"ACME"_s, { { u"Description"_s, QVariant() } });
    const int ppo = test.addPlan(u"ACME"_s, { { u"Description"_s, u"PPO"_s } });

    clsCoverages plans(&test.db());
    plans.setCarrierID(u"ACME"_s);
    QComboBox listed;
    QVERIFY(plans.listPlans(&listed));
    // The names as the walk of the plans lists them, each entry at its
    // plan's row and keeping its plan's key.
    QComboBox walked;
    qint16 index = 0;
    plans.LoadCoverageCombo(&walked, index);
    QCOMPARE(listed.count(), walked.count());
    const QList<int> keys { basic, unnamed, ppo };
    for (int entry = 0; entry < listed.count(); ++entry) {
        QCOMPARE(listed.itemText(entry), walked.itemText(entry));
        QCOMPARE(listed.itemData(entry).toInt(), keys.at(entry));
        plans.setItem(entry);
        QCOMPARE(plans.id(), keys.at(entry));
    }

    // A plan stored since the plans were opened: the list would not match
    // their rows, so none is listed.
    test.addPlan(u"ACME"_s, { { u"Description"_s, u"HMO"_s } });
    QVERIFY(!plans.listPlans(&listed));
    QCOMPARE(listed.count(), 0);
}

// A null `stored` means that no plan may be added. `prompt` tells whether the name is typed into
// the dialog or handed to Add() directly.
void tst_clsCoverages::addThroughThePrompt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("prompt");
    QTest::newRow("cancelled") << QString() << QString() << true;
    QTest::newRow("trimmed") << u"  PPO  "_s << u"PPO"_s << true;
    // Names need not be unique within a carrier: the second "Basic" is added as a plan of its own.
    QTest::newRow("a name the carrier has") << u"Basic"_s << u"Basic"_s << true;
    // The prompt takes no blank name; a caller's blank name is stored so.
    QTest::newRow("blanks only, given") << u"   "_s << u"No Description"_s << false;
}

void tst_clsCoverages::addThroughThePrompt()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, prompt);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);
    clsCoverages plans(&test.db());
    plans.setCarrierID(u"ACME"_s);
    // Choosing the carrier has already stored its first plan, so an added one makes the count 2
    // and gets index 1.
    QCOMPARE(test.planCount(u"ACME"_s), 1);

    QString caption;
    QString shown;
    QVariant added;
    if (prompt) {
        answerPrompt(typed, &caption, &shown);
        added = plans.Add();
        QCOMPARE(caption, u"Add New Coverage"_s);
        QCOMPARE(shown, u"New coverage name"_s);
    } else {
        added = plans.Add(typed);
    }
    // Cancelling gives a null QVariant, which is distinct from the true of a stored plan, and
    // leaves the table at one plan.
    if (stored.isNull()) {
        QVERIFY(added.isNull());
        QCOMPARE(test.planCount(u"ACME"_s), 1);
        return;
    }
    QCOMPARE(added, QVariant(true));
    QCOMPARE(test.planCount(u"ACME"_s), 2);
    QCOMPARE(plans.Description, stored);
    const QVariantMap row = storedPlan(test.db(), plans.RowID());
    QCOMPARE(row.value(u"Description"_s).toString(), stored);
    QCOMPARE(row.value(u"CarrierID"_s).toString(), u"ACME"_s);
    QCOMPARE(row.value(u"Deductible"_s).toInt(), 500);
    QCOMPARE(plans.Item(), 1);
}

void tst_clsCoverages::renameKeepsTheKeys()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);
    // Deductible 300 differs from a new plan's 500 and the old stamp lies years before the clock
    // set below, so both a reset column and a stamp left alone would be seen.
    const int key = test.addPlan(u"ACME"_s,
        { { u"Description"_s, u"Basic"_s }, { u"Deductible"_s, 300 },
            { u"ReplicationModified"_s, QDateTime(QDate(2020, 1, 1), QTime(8, 0)) } });
    clsCoverages plans(&test.db());
    plans.setCarrierID(u"ACME"_s);
    plans.setItem(0);

    const QDateTime stamp(QDate(2026, 3, 2), QTime(9, 30, 15));
    // Fixes the time while this object lives, so that the stored modification time can be compared
    // to the second.
    Clock::Override clock(stamp);
    QString caption;
    QString shown;
    answerPrompt(u"Gold"_s, &caption, &shown);
    QVERIFY(plans.Rename());
    QCOMPARE(caption, u"Rename: Basic"_s);
    QCOMPARE(shown, u"Basic"_s);

    const QVariantMap row = storedPlan(test.db(), key);
    QCOMPARE(row.value(u"Description"_s).toString(), u"Gold"_s);
    QCOMPARE(row.value(u"CarrierID"_s).toString(), u"ACME"_s);
    QCOMPARE(row.value(u"Deductible"_s).toInt(), 300);
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), stamp);
    // The rename has to update the row in place. A delete and insert would change the key that
    // other records may hold.
    QCOMPARE(plans.RowID(), key);
    QCOMPARE(plans.id(), key);
    QCOMPARE(test.planCount(u"ACME"_s), 1);
}

// Cancelling must leave the field and the row as they were, and without a chime, since nothing was
// saved.
void tst_clsCoverages::cancelledRenameChangesNothing()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);
    const int key = test.addPlan(u"ACME"_s, { { u"Description"_s, u"Basic"_s } });
    clsCoverages plans(&test.db());
    plans.setCarrierID(u"ACME"_s);
    plans.setItem(0);
    answerPrompt(QString());
    QVERIFY(!plans.Rename());
    QCOMPARE(plans.Description, u"Basic"_s);
    QCOMPARE(storedPlan(test.db(), key).value(u"Description"_s).toString(), u"Basic"_s);
    QCOMPARE(test.chimes, 0);
}

void tst_clsCoverages::saveToneSilencesTheChime()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme Mutual"_s);
    test.addPlan(u"ACME"_s, { { u"Description"_s, u"Basic"_s } });
    clsCoverages plans(&test.db());
    plans.setCarrierID(u"ACME"_s);
    plans.setItem(0);
    // Tone 0 saves in silence and 1 saves with a chime. The fixture's counter is never reset, so a
    // total of 1 after both updates shows that only the second one sounded.
    plans.setSaveTone(0);
    plans.Remark = u"quiet"_s;
    plans.Update();
    QCOMPARE(test.chimes, 0);
    plans.setSaveTone(1);
    plans.Update();
    QCOMPARE(test.chimes, 1);
    QCOMPARE(storedPlan(test.db(), plans.RowID()).value(u"Remark"_s).toString(), u"quiet"_s);
}

QTEST_MAIN(tst_clsCoverages)
#include "tst_clscoverages.moc"
