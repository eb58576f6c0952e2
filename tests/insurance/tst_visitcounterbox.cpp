// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "insurance/visitcounterbox.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/vb/conversion.h"
#include "platform/vb/currency.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <future>
#include <thread>

using namespace Qt::StringLiterals;

// The policy window's "Pacewarden" box: counters listed newest first and
// kept by key, new periods, saving a picked entry, deleting with its
// question, the begin-time edit, and the writes that go together.
class tst_VisitCounterBox : public QObject
{
    Q_OBJECT

private slots:
    void policyWithoutCounter();
    void counterIdWithoutRowGetsOne();
    void newCounterTwiceListsThreeNewestFirst();
    void savingAPickedEntryWritesThatEntry();
    void twoCountersWithOneBeginTimeAreEditedApart();
    void deletingAnOlderEntry();
    // Qt Test runs a slot whose name ends in _data first and then calls the slot of the same name
    // once for each row it added.
    void deletingTheCurrentCounter_data();
    void deletingTheCurrentCounter();
    void deletingTheOnlyCounterBringsItBackEmpty();
    void pickingAnEntryChangesNothing();
    void savesOfTwoWorkstationsMerge_data();
    void savesOfTwoWorkstationsMerge();
    void workstationsShowingTogetherAddOneKeyRow();
    void newCounterOnAPolicyDeletedElsewhere();
    void beginTimeWrittenWhenToggledBack();
    void beginTimeIsCheckedAgainstTheExpiry_data();
    void beginTimeIsCheckedAgainstTheExpiry();
    void invalidTimeKeepsTheFocus();
    void invalidTimeLeftWithTabIsToldOnce();
    void invalidTimeIsToldOnlyOnLeavingTheField();
    void visitsAllowedTakesDigitsOnly();
    void writesThatFailHalfwayLeaveBothTables_data();
    void writesThatFailHalfwayLeaveBothTables();
    void fitsATab();
    void expiryIsSavedAsTyped_data();
    void expiryIsSavedAsTyped();
};

namespace {

const QString Chart = u"C1"_s;

// The year is fixed at 2026 and the time is 9:00:00 unless given, so at(2, 1) is 1 February 2026,
// 9:00.
QDateTime at(int month, int day, int hour = 9, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

// A policy of chart C1 whose counters the box shows.
class BoxFixture
{
public:
    // Without a usable database the constructor stops early: policy stays 0 and box stays null.
    // Each test therefore puts INSURANCE_REQUIRE right after the fixture, before it touches
    // anything else in it.
    BoxFixture()
    {
        if (!test.isValid())
            return;
        test.db().execute(u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"Created\", \"id\") "
                          "VALUES (?, ?, 'CAR')"_s,
            { Chart, at(1, 2) });
        // No condition is needed to find the new row, as the fixture stores a single policy.
        // setCounterId() and storedCounterId() rely on the same thing.
        Db::Recordset row = test.db().openRecordset(
            u"SELECT \"RecordID\" FROM \"tblThirdParty\""_s, Db::RecordsetType::Snapshot);
        policy = row.value(0).toInt();
        box = std::make_unique<VisitCounterBox>(nullptr, &test.db());
    }

    // Inserts a counter of the policy and returns its RecordID. The key goes into both
    // RecordCreated, which the policy's CounterId is matched with, and EnteredOn, the begin time
    // shown. Further columns come in through more, which must not name one of the five given here,
    // or the INSERT would list it twice.
    int addCounter(const QDateTime &key, const QVariantMap &more = {})
    {
        QStringList names { u"\"Chart\""_s, u"\"Type\""_s, u"\"Owner\""_s, u"\"EnteredOn\""_s,
            u"\"RecordCreated\""_s };
        QVariantList values { Chart, 1, policy, key, key };
        for (auto column = more.cbegin(); column != more.cend(); ++column) {
            names.append(u"\""_s + column.key() + u"\""_s);
            values.append(column.value());
        }
        // One mark for each value, in the order of the names: with two further columns there are
        // seven of each.
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks.append(u"?"_s);
        test.db().execute(u"INSERT INTO \"tblVisitCounter\" (%1) VALUES (%2)"_s.arg(
                              names.join(u","_s), marks.join(u","_s)),
            values);
        // The row just inserted has the highest RecordID, so the maximum identifies it even when
        // two counters share one key.
        Db::Recordset last = test.db().openRecordset(
            u"SELECT MAX(\"RecordID\") FROM \"tblVisitCounter\""_s, Db::RecordsetType::Snapshot);
        return last.value(0).toInt();
    }
    // Goes straight to the table, past the box, so it belongs before show(), which reads the key
    // from there.
    void setCounterId(const QVariant &key)
    {
        test.db().execute(u"UPDATE \"tblThirdParty\" SET \"CounterId\" = ?"_s, { key });
    }
    QVariant storedCounterId()
    {
        Db::Recordset row = test.db().openRecordset(
            u"SELECT \"CounterId\" FROM \"tblThirdParty\""_s, Db::RecordsetType::Snapshot);
        return row.value(0);
    }
    // The policy's counter rows, newest begin time first.
    QList<QVariantMap> counters()
    {
        // RecordID breaks ties, so that counters with one begin time come in a fixed order, the
        // later added first. The tests compare these rows with the entries of the list by
        // position.
        Db::Recordset rows = test.db().openRecordset(
            u"SELECT * FROM \"tblVisitCounter\" ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC"_s,
            Db::RecordsetType::Snapshot);
        QList<QVariantMap> list;
        for (; !rows.eof(); rows.moveNext()) {
            QVariantMap row;
            for (const QString &field : rows.fieldNames())
                row.insert(field, rows.value(field));
            list.append(row);
        }
        return list;
    }
    // Reads the key afresh from the policy at each call, as the box is handed the key and not left
    // to look it up.
    void show() { box->showPolicy(policy, storedCounterId(), Chart); }

    // Finds a control by its object name and type; the result is null when no child has both.
    template<typename T> T *control(const QString &name) { return box->findChild<T *>(name); }
    // The counter list as the user finds it: dropped down (and closed), as
    // its entries past the one shown are listed when first needed.
    QComboBox *list()
    {
        auto *list = control<QComboBox>(u"cCounterId"_s);
        list->showPopup();
        list->hidePopup();
        return list;
    }
    QStringList entries()
    {
        QStringList texts;
        for (int index = 0; index < list()->count(); ++index)
            texts.append(list()->itemText(index));
        return texts;
    }
    void click(const QString &button) { control<QPushButton>(button)->click(); }
    // True when all four fields are enabled. Its negation therefore says that at least one is
    // disabled, not that all are.
    bool fieldsEnabled()
    {
        return control<QLineEdit>(u"cExpiresOn"_s)->isEnabled()
            && control<QLineEdit>(u"cVisitsAllowed"_s)->isEnabled()
            && control<QLineEdit>(u"cChargeLimit"_s)->isEnabled()
            && control<QCheckBox>(u"cNoPacewarden"_s)->isEnabled();
    }

    // Declared before the box so that it is destroyed after it: the box was given a pointer to
    // this object's database.
    InsuranceTest test;
    int policy = 0;
    std::unique_ptr<VisitCounterBox> box;
};

// The conversion that the list entries and the question before deleting are compared with, so the
// tests hold no date format of their own.
QString text(const QDateTime &time)
{
    return Vb::cStr(time);
}

// A stored number: amounts read back as Currency.
double number(const QVariant &value)
{
    // A Null gives 0 here, so a test that has to tell "never set" from zero asks isNull() instead.
    return value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().toDouble()
                                                               : value.toDouble();
}

} // namespace

void tst_VisitCounterBox::policyWithoutCounter()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    // The clock is set a quarter of a second past 12:00:30 on purpose: the key expected below is
    // 12:00:30 exactly, so the fraction has to be dropped before the key is stored. Otherwise the
    // policy's key and the row's could differ after a round trip through the database.
    Clock::Override clock(at(3, 10, 12, 0, 30).addMSecs(250));
    fixture.show();
    // With no CounterId the box has nothing to show or edit: an empty list, fields not all enabled
    // and a zero for the visits.
    QCOMPARE(fixture.list()->count(), 0);
    QVERIFY(!fixture.fieldsEnabled());
    QCOMPARE(fixture.control<QLineEdit>(u"cVisitsAllowed"_s)->text(), u"0"_s);

    fixture.click(u"cAddCounter"_s);
    const QDateTime key = at(3, 10, 12, 0, 30);
    // The same key must be found in three places: in the policy, in the box and in the new row.
    // That equality is what ties the counter to its policy.
    QCOMPARE(fixture.storedCounterId().toDateTime(), key);
    QCOMPARE(fixture.box->counterId().toDateTime(), key);
    const QList<QVariantMap> rows = fixture.counters();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).value(u"RecordCreated"_s).toDateTime(), key);
    QCOMPARE(rows.at(0).value(u"EnteredOn"_s).toDateTime(), key);
    QCOMPARE(rows.at(0).value(u"Owner"_s).toInt(), fixture.policy);
    QCOMPARE(rows.at(0).value(u"Type"_s).toInt(), 1);
    QCOMPARE(rows.at(0).value(u"Ignore"_s).toInt(), 0);
    QCOMPARE(fixture.entries(), QStringList { text(key) });
    QVERIFY(fixture.fieldsEnabled());
}

void tst_VisitCounterBox::counterIdWithoutRowGetsOne()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    // The policy names a counter that has no row. Showing the policy is enough to add it, without
    // a click.
    fixture.setCounterId(at(2, 1));
    fixture.show();
    const QList<QVariantMap> rows = fixture.counters();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).value(u"EnteredOn"_s).toDateTime(), at(2, 1));
    // The new row holds Null, not 0, for what was never entered, though the screen shows 0 and
    // 0.00 for it.
    QVERIFY(rows.at(0).value(u"VisitsAllowed"_s).isNull());
    QVERIFY(rows.at(0).value(u"ChargeLimit"_s).isNull());
    QCOMPARE(fixture.entries(), QStringList { text(at(2, 1)) });
    // Values never set show as none.
    QCOMPARE(fixture.control<QLineEdit>(u"cVisitsAllowed"_s)->text(), u"0"_s);
    QCOMPARE(fixture.control<QLineEdit>(u"cChargeLimit"_s)->text(), u"0.00"_s);
    QVERIFY(!fixture.control<QCheckBox>(u"cNoPacewarden"_s)->isChecked());
    // Adding the missing row is not an edit by the user, so there is nothing to save.
    QVERIFY(!fixture.control<QPushButton>(u"cSaveCounter"_s)->isEnabled());
}

void tst_VisitCounterBox::newCounterTwiceListsThreeNewestFirst()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(2, 1), { { u"VisitsAllowed"_s, 4 } });
    fixture.setCounterId(at(2, 1));
    fixture.show();
    {
        // Each click has its own clock, ended with its block, so the three counters get different
        // keys: 1 February, 1 March and 5 March.
        Clock::Override clock(at(3, 1));
        fixture.click(u"cAddCounter"_s);
    }
    {
        Clock::Override clock(at(3, 5));
        fixture.click(u"cAddCounter"_s);
    }
    QCOMPARE(fixture.entries(), QStringList({ text(at(3, 5)), text(at(3, 1)), text(at(2, 1)) }));
    // The new counter is the one shown, and the policy's key has moved to it; the two earlier
    // counters stay stored as history.
    QCOMPARE(fixture.list()->currentIndex(), 0);
    QCOMPARE(fixture.storedCounterId().toDateTime(), at(3, 5));
    QCOMPARE(fixture.counters().size(), 3);
}

void tst_VisitCounterBox::savingAPickedEntryWritesThatEntry()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    const int older = fixture.addCounter(at(1, 5), { { u"VisitsAllowed"_s, 4 } });
    fixture.addCounter(at(2, 1), { { u"VisitsAllowed"_s, 6 }, { u"ChargeLimit"_s, 250 } });
    fixture.setCounterId(at(2, 1));
    fixture.show();
    QCOMPARE(fixture.control<QLineEdit>(u"cVisitsAllowed"_s)->text(), u"6"_s);
    QCOMPARE(fixture.control<QLineEdit>(u"cChargeLimit"_s)->text(), u"250.00"_s);

    // Newest first puts 1 February at index 0 and 5 January at index 1. The policy's key still
    // names the February counter, so a save that went by that key would hit the wrong row.
    fixture.list()->setCurrentIndex(1);
    QCOMPARE(fixture.control<QLineEdit>(u"cVisitsAllowed"_s)->text(), u"4"_s);
    auto *visits = fixture.control<QLineEdit>(u"cVisitsAllowed"_s);
    visits->clear();
    QTest::keyClicks(visits, u"9"_s);
    fixture.control<QCheckBox>(u"cNoPacewarden"_s)->click();
    QVERIFY(fixture.control<QPushButton>(u"cSaveCounter"_s)->isEnabled());
    fixture.click(u"cSaveCounter"_s);
    // A save that went through leaves nothing unsaved, so the button goes off again until the next
    // edit.
    QVERIFY(!fixture.control<QPushButton>(u"cSaveCounter"_s)->isEnabled());

    const QList<QVariantMap> rows = fixture.counters();
    QCOMPARE(rows.at(1).value(u"RecordID"_s).toInt(), older);
    QCOMPARE(rows.at(1).value(u"VisitsAllowed"_s).toInt(), 9);
    // Tested for not being zero rather than for 1: a set check box is stored as -1, as the merge
    // cases below expect.
    QVERIFY(rows.at(1).value(u"Ignore"_s).toInt() != 0);
    // The current counter keeps its 6 visits and its flag: the save touched the picked row alone.
    QCOMPARE(rows.at(0).value(u"VisitsAllowed"_s).toInt(), 6);
    QCOMPARE(rows.at(0).value(u"Ignore"_s).toInt(), 0);

    // Emptied, "Visits Allowed" stores no limit.
    visits->clear();
    fixture.click(u"cSaveCounter"_s);
    // An emptied field is stored as Null and not as 0, which would be a limit of no visits.
    QVERIFY(fixture.counters().at(1).value(u"VisitsAllowed"_s).isNull());
}

void tst_VisitCounterBox::twoCountersWithOneBeginTimeAreEditedApart()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    // The two rows agree in key and begin time and differ in RecordID, so the box can tell them
    // apart by nothing else.
    const int first = fixture.addCounter(at(2, 1), { { u"VisitsAllowed"_s, 3 } });
    const int second = fixture.addCounter(at(2, 1), { { u"VisitsAllowed"_s, 5 } });
    fixture.setCounterId(at(2, 1));
    fixture.show();
    QCOMPARE(fixture.entries().size(), 2);
    // With equal begin times the later added counter comes first, so index 1 is the first one,
    // with 3 visits.
    fixture.list()->setCurrentIndex(1);
    auto *visits = fixture.control<QLineEdit>(u"cVisitsAllowed"_s);
    QCOMPARE(visits->text(), u"3"_s);
    visits->setText(u"8"_s);
    // click() does nothing on a disabled button, so this also relies on the changed text having
    // enabled Save.
    fixture.click(u"cSaveCounter"_s);
    // Collected by RecordID, so that the check does not lean on the order of two rows with equal
    // times.
    QMap<int, int> allowed;
    for (const QVariantMap &row : fixture.counters())
        allowed.insert(row.value(u"RecordID"_s).toInt(), row.value(u"VisitsAllowed"_s).toInt());
    QCOMPARE(allowed.value(first), 8);
    QCOMPARE(allowed.value(second), 5);
}

void tst_VisitCounterBox::deletingAnOlderEntry()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(1, 5));
    const int current = fixture.addCounter(at(2, 1));
    fixture.setCounterId(at(2, 1));
    fixture.show();
    fixture.list()->setCurrentIndex(1);
    // The answer has to be waiting before the click, since the question comes up while the click
    // is being handled.
    fixture.test.boxes().answer(MsgBoxAnswer::Yes);
    fixture.click(u"cDeleteCounter"_s);
    QCOMPARE(fixture.test.boxes().prompts(),
        QStringList { u"Are you sure you want to delete:\r\n"_s + text(at(1, 5)) });
    QCOMPARE(fixture.test.boxes().shown().at(0).style, 292);
    const QList<QVariantMap> rows = fixture.counters();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).value(u"RecordID"_s).toInt(), current);
    // The deleted counter was not the one the policy names, so the policy's key is unchanged and
    // no empty row comes back in its place.
    QCOMPARE(fixture.storedCounterId().toDateTime(), at(2, 1));
    QCOMPARE(fixture.entries(), QStringList { text(at(2, 1)) });
}

void tst_VisitCounterBox::deletingTheCurrentCounter_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes: it comes back empty under its key") << int(MsgBoxAnswer::Yes);
    QTest::newRow("No: nothing changes") << int(MsgBoxAnswer::No);
}

void tst_VisitCounterBox::deletingTheCurrentCounter()
{
    // The policy's CounterId is the office program's too: deleting never
    // writes it, and the current counter returns with only its key.
    QFETCH(int, answer);
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    const int older = fixture.addCounter(at(1, 5), { { u"VisitsAllowed"_s, 4 } });
    const int current = fixture.addCounter(at(2, 1), { { u"VisitsAllowed"_s, 6 } });
    fixture.setCounterId(at(2, 1));
    fixture.show();
    fixture.test.boxes().answer(answer);
    fixture.click(u"cDeleteCounter"_s);
    QCOMPARE(fixture.storedCounterId().toDateTime(), at(2, 1));
    QCOMPARE(fixture.box->counterId().toDateTime(), at(2, 1));
    const QList<QVariantMap> rows = fixture.counters();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).value(u"RecordID"_s).toInt(), older);
    QCOMPARE(rows.at(1).value(u"VisitsAllowed"_s).toInt(), 4);
    // After No even the RecordID is the old one, which shows that the row was left alone and not
    // deleted and added anew.
    if (answer == MsgBoxAnswer::No) {
        QCOMPARE(rows.at(0).value(u"RecordID"_s).toInt(), current);
        return;
    }
    // There are two rows again after Yes, so the count alone proves nothing. The new RecordID
    // shows that the old row was deleted and another added under the same key.
    QVERIFY(rows.at(0).value(u"RecordID"_s).toInt() != current);
    QCOMPARE(rows.at(0).value(u"RecordCreated"_s).toDateTime(), at(2, 1));
    QCOMPARE(rows.at(0).value(u"EnteredOn"_s).toDateTime(), at(2, 1));
    QVERIFY(rows.at(0).value(u"VisitsAllowed"_s).isNull());
    QCOMPARE(fixture.entries(), QStringList({ text(at(2, 1)), text(at(1, 5)) }));
    QCOMPARE(fixture.control<QLineEdit>(u"cVisitsAllowed"_s)->text(), u"0"_s);
    QVERIFY(fixture.fieldsEnabled());
    // The counter that came back is already empty, and deleting it is not offered again.
    QVERIFY(!fixture.control<QPushButton>(u"cDeleteCounter"_s)->isEnabled());
}

void tst_VisitCounterBox::deletingTheOnlyCounterBringsItBackEmpty()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(2, 1), { { u"VisitsAllowed"_s, 6 } });
    fixture.setCounterId(at(2, 1));
    fixture.show();
    // With no older counter to fall back on, the box must still end up with one entry, the
    // policy's key with an empty row.
    fixture.test.boxes().answer(MsgBoxAnswer::Yes);
    fixture.click(u"cDeleteCounter"_s);
    QCOMPARE(fixture.storedCounterId().toDateTime(), at(2, 1));
    const QList<QVariantMap> rows = fixture.counters();
    QCOMPARE(rows.size(), 1);
    QVERIFY(rows.at(0).value(u"VisitsAllowed"_s).isNull());
    QCOMPARE(fixture.entries(), QStringList { text(at(2, 1)) });
}

void tst_VisitCounterBox::pickingAnEntryChangesNothing()
{
    // A pick shows the entry picked; only an edit of a field offers Save.
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(1, 5), { { u"VisitsAllowed"_s, 4 } });
    fixture.addCounter(at(2, 1), { { u"VisitsAllowed"_s, 6 } });
    fixture.setCounterId(at(2, 1));
    fixture.show();
    auto *save = fixture.control<QPushButton>(u"cSaveCounter"_s);
    // Goes to the older entry, back and there again, so that both directions are covered. Filling
    // the fields changes their contents just as typing does, yet must not count as an edit.
    for (int entry : { 1, 0, 1 }) {
        fixture.list()->setCurrentIndex(entry);
        QCOMPARE(
            fixture.control<QLineEdit>(u"cVisitsAllowed"_s)->text(), entry == 0 ? u"6"_s : u"4"_s);
        QVERIFY(!save->isEnabled());
    }
    QTest::keyClicks(fixture.control<QLineEdit>(u"cVisitsAllowed"_s), u"2"_s);
    QVERIFY(save->isEnabled());
}

namespace {

// One workstation's edit of the shown counter, typed or clicked.
struct CounterEdit
{
    QString field; // objectName; a check box is clicked
    QString typed;

    void applyTo(VisitCounterBox &box) const
    {
        // The kind of control decides what is done: if the name belongs to a check box it is
        // clicked and typed is ignored, otherwise the name must belong to a line edit.
        if (auto *check = box.findChild<QCheckBox *>(field)) {
            check->click();
            return;
        }
        auto *text = box.findChild<QLineEdit *>(field);
        text->setFocus();
        // The old contents are selected and deleted first, so that 20 replaces the 5 shown and
        // does not join it. Key events are used so that the field's own input rules apply.
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClicks(text, typed);
    }
};

// One merge of two saves. The counter starts with 5 visits, Ignore 0 and the charge limit given
// here; both boxes show it before either of them edits.
struct MergeCase
{
    CounterEdit first; // saved first
    CounterEdit second; // saved after, over the first
    bool refused = false; // the second save
    // Columns not listed here are not compared, so a case names those that matter to it.
    QVariantMap stored; // afterwards, by column
    QVariant chargeLimit = 100; // stored before; Null: never set
};

} // namespace

// The macro has to stand outside every namespace and before the first use of the type as a test
// column, which is why the unnamed namespace is closed above it.
Q_DECLARE_METATYPE(MergeCase)

void tst_VisitCounterBox::savesOfTwoWorkstationsMerge_data()
{
    QTest::addColumn<MergeCase>("test");
    const CounterEdit visits20 { u"cVisitsAllowed"_s, u"20"_s };
    // The second box still shows 5 visits when it saves its charge limit of 500. It must not write
    // that 5 over the 20 stored in the meantime.
    QTest::newRow("visits there, charge limit here: both kept")
        << MergeCase { visits20, { u"cChargeLimit"_s, u"500"_s }, false,
               { { u"VisitsAllowed"_s, 20 }, { u"ChargeLimit"_s, 500 }, { u"Ignore"_s, 0 } } };
    // Both started from 5, one made it 20 and the other 30. The first save stands, and the charge
    // limit stays 100.
    QTest::newRow("one field changed on both: the later save is refused")
        << MergeCase { visits20, { u"cVisitsAllowed"_s, u"30"_s }, true,
               { { u"VisitsAllowed"_s, 20 }, { u"ChargeLimit"_s, 100 } } };
    // The second save finds 20 where it had read 5, but 20 is what it wants to store itself, so
    // there is nothing to refuse.
    QTest::newRow("one field given one value on both: no conflict")
        << MergeCase { visits20, visits20, false, { { u"VisitsAllowed"_s, 20 } } };
    // The check box saved here must not bring the old expiry back over 30 June, and the 5 visits,
    // changed by neither, stay.
    QTest::newRow("suppressed here over a changed expiry there")
        << MergeCase { { u"cExpiresOn"_s, u"06-30-2026"_s }, { u"cNoPacewarden"_s, {} }, false,
               { { u"ExpiresOn"_s, QDateTime(QDate(2026, 6, 30), QTime(0, 0)) },
                   { u"VisitsAllowed"_s, 5 }, { u"Ignore"_s, -1 } } };
    // A limit never set is shown as 0.00. The second save must not take that for a value and store
    // 0 over the 75, nor see a conflict in a field its user left alone.
    QTest::newRow("a charge limit never set, left alone here, set there")
        << MergeCase { { u"cChargeLimit"_s, u"75"_s }, visits20, false,
               { { u"VisitsAllowed"_s, 20 }, { u"ChargeLimit"_s, 75 } }, QVariant() };
}

void tst_VisitCounterBox::savesOfTwoWorkstationsMerge()
{
    // Two workstations show one counter; each saves its own edit.
    QFETCH(MergeCase, test);
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    const int id = fixture.addCounter(at(2, 1),
        { { u"VisitsAllowed"_s, 5 }, { u"Ignore"_s, 0 }, { u"ChargeLimit"_s, test.chargeLimit } });
    fixture.setCounterId(at(2, 1));
    fixture.show();
    auto db = fixture.test.secondConnection();
    // A second box on its own connection plays the other workstation. It reads the counter before
    // any edit, so both start from the same stored values.
    VisitCounterBox there(nullptr, db.get());
    there.showPolicy(fixture.policy, at(2, 1), Chart);

    test.first.applyTo(there);
    // The order matters: this save goes first and has to succeed, so that the next one meets a row
    // changed since it was read.
    QVERIFY(there.SaveCounter());
    test.second.applyTo(*fixture.box);
    QCOMPARE(fixture.box->SaveCounter(), !test.refused);

    const QVariantMap row = fixture.counters().at(0);
    // Both saves must have gone to the existing row and not to a new one.
    QCOMPARE(row.value(u"RecordID"_s).toInt(), id);
    for (auto column = test.stored.cbegin(); column != test.stored.cend(); ++column) {
        // Dates are compared as date and time, the rest as numbers, because amounts may come back
        // as Currency.
        if (column.value().typeId() == QMetaType::QDateTime)
            QCOMPARE(row.value(column.key()).toDateTime(), column.value().toDateTime());
        else
            QCOMPARE(number(row.value(column.key())), column.value().toDouble());
    }
    const QStringList prompts = fixture.test.boxes().prompts();
    auto *save = fixture.control<QPushButton>(u"cSaveCounter"_s);
    if (!test.refused) {
        QVERIFY2(prompts.isEmpty(), qPrintable(prompts.join(u'|')));
        QVERIFY(!save->isEnabled());
        return;
    }
    // Refused in the one message; the edit stays on screen, Save with it.
    QCOMPARE(prompts.size(), 1);
    QVERIFY2(prompts.at(0).startsWith(
                 u"The Pacewarden was changed on another workstation since you opened it."_s),
        qPrintable(prompts.at(0)));
    // After a refusal the user's 30 is still in the field and can be saved again or given up.
    QCOMPARE(fixture.box->findChild<QLineEdit *>(test.second.field)->text(), test.second.typed);
    QVERIFY(save->isEnabled());
}

void tst_VisitCounterBox::workstationsShowingTogetherAddOneKeyRow()
{
    // Another workstation shows the policy too and is adding the counter's
    // row: it holds the policy's counter key and has not committed yet.
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.setCounterId(at(2, 1));
    // Lets the main thread wait until the other one has the key and its row inserted. Without it
    // show() could run first and the two would never meet.
    std::promise<void> holding;
    std::thread other([&fixture, &holding] {
        auto db = fixture.test.server().open();
        Db::Transaction transaction(*db);
        // The key is made of the table name and the policy's RecordID, so it is held for this
        // policy's counters and not for the whole table.
        db->lockKey(u"tblVisitCounter:"_s + QString::number(fixture.policy));
        db->execute(u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"Owner\", "
                    "\"EnteredOn\", \"RecordCreated\") VALUES (?, 1, ?, ?, ?)"_s,
            { Chart, fixture.policy, at(2, 1), at(2, 1) });
        holding.set_value();
        // The pause keeps the transaction open while show() runs on the main thread. Once it
        // commits, show() has to find the row that is now there instead of adding a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        transaction.commit();
    });
    holding.get_future().wait();
    fixture.show();
    // Joined before the results are read: the thread uses the fixture and the promise by
    // reference, and a std::thread destroyed while still joinable ends the program.
    other.join();
    QCOMPARE(fixture.counters().size(), 1);
    QCOMPARE(fixture.entries(), QStringList { text(at(2, 1)) });

    // A third and a fourth workstation add nothing more.
    for (int workstation = 0; workstation < 2; ++workstation) {
        auto db = fixture.test.secondConnection();
        VisitCounterBox there(nullptr, db.get());
        there.showPolicy(fixture.policy, at(2, 1), Chart);
    }
    QCOMPARE(fixture.counters().size(), 1);
}

void tst_VisitCounterBox::newCounterOnAPolicyDeletedElsewhere()
{
    // The box shows a policy another workstation then deletes.
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(2, 1));
    fixture.setCounterId(at(2, 1));
    fixture.show();
    // Deleted through another connection, so the box is not told and goes on showing the policy.
    fixture.test.secondConnection()->execute(
        u"DELETE FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s, { fixture.policy });
    // Taken after the policy is gone and before the click, so a difference later on can come from
    // the click alone.
    const QList<QVariantMap> before = fixture.counters();
    int announced = 0;
    QObject::connect(
        fixture.box.get(), &VisitCounterBox::counterIdChanged, [&announced] { ++announced; });

    Clock::Override clock(at(3, 10));
    fixture.click(u"cAddCounter"_s);
    // Told in words of its own; no counter row is left for the deleted policy.
    const QStringList prompts = fixture.test.boxes().prompts();
    QCOMPARE(prompts,
        QStringList { u"The policy was deleted on another workstation: "
                      "no new Pacewarden was started."_s });
    // The missing policy is a case the box expects and words itself. It must not end in the error
    // trap, as a refused write does further down.
    QVERIFY(fixture.test.traps.isEmpty());
    QCOMPARE(fixture.counters(), before);
    // The signal would announce a key that was never stored, so it must not be sent, and the box
    // keeps its old key.
    QCOMPARE(announced, 0);
    QCOMPARE(fixture.box->counterId().toDateTime(), at(2, 1));
    QCOMPARE(fixture.entries(), QStringList { text(at(2, 1)) });
}

void tst_VisitCounterBox::beginTimeWrittenWhenToggledBack()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    const int id = fixture.addCounter(at(2, 1, 9, 30));
    fixture.setCounterId(at(2, 1, 9, 30));
    // The box itself has to be shown, as isVisible() is false for a child of a hidden window,
    // whatever the child's own state.
    fixture.box->show();
    fixture.show();
    auto *edit = fixture.control<QToolButton>(u"cEditButton"_s);
    // The first click on the button swaps the list for the edit fields; the second one writes the
    // begin time and swaps them back.
    edit->click();
    QVERIFY(fixture.control<QLineEdit>(u"cEditDate"_s)->isVisible());
    QVERIFY(!fixture.list()->isVisible());
    // Only the date is changed. The time field keeps 9:30, and the two are put together as 3
    // February, 9:30.
    fixture.control<QLineEdit>(u"cEditDate"_s)->setText(u"02-03-2026 Tue"_s);
    edit->click();
    QVERIFY(fixture.list()->isVisible());
    const QList<QVariantMap> rows = fixture.counters();
    QCOMPARE(rows.at(0).value(u"RecordID"_s).toInt(), id);
    QCOMPARE(rows.at(0).value(u"EnteredOn"_s).toDateTime(), at(2, 3, 9, 30));
    // The key stays: the policy still names this counter.
    QCOMPARE(rows.at(0).value(u"RecordCreated"_s).toDateTime(), at(2, 1, 9, 30));
    QCOMPARE(fixture.entries(), QStringList { text(at(2, 3, 9, 30)) });
}

void tst_VisitCounterBox::beginTimeIsCheckedAgainstTheExpiry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDateTime>("stored"); // the begin time afterwards
    QTest::addColumn<QString>("message"); // empty when stored
    // The counter begins on 1 February 2026 at 9:30 and expires on 30 June.
    QTest::newRow("the day it expires") << u"06-30-2026 Tue"_s << at(6, 30, 9, 30) << QString();
    // The message names the day the counter would begin on, 1 July, in the short format of the
    // locale, while 1 February stays stored.
    QTest::newRow("the day after: refused")
        << u"07-01-2026 Wed"_s << at(2, 1, 9, 30)
        << u"The expiry date is before the date the counter begins on (%1). Please enter a "
           "later expiry date or none."_s.arg(
               QLocale().toString(QDate(2026, 7, 1), QLocale::ShortFormat));
}

// A begin time moved with the edit button is checked as the save checks
// it: one past the stored expiry is refused and stays in its field, and the
// counter can still be saved.
void tst_VisitCounterBox::beginTimeIsCheckedAgainstTheExpiry()
{
    QFETCH(QString, typed);
    QFETCH(QDateTime, stored);
    QFETCH(QString, message);
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(
        at(2, 1, 9, 30), { { u"ExpiresOn"_s, QDateTime(QDate(2026, 6, 30), QTime(0, 0)) } });
    fixture.setCounterId(at(2, 1, 9, 30));
    fixture.box->show();
    fixture.show();
    auto *edit = fixture.control<QToolButton>(u"cEditButton"_s);
    edit->click();
    auto *date = fixture.control<QLineEdit>(u"cEditDate"_s);
    date->setText(typed);
    edit->click();
    QCOMPARE(fixture.test.boxes().prompts(),
        message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(fixture.counters().at(0).value(u"EnteredOn"_s).toDateTime(), stored);
    // The date field stays open exactly when the time was refused; a stored one brings the list
    // back.
    QCOMPARE(date->isVisible(), !message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(date->text(), typed);

    // The counter shown saves.
    fixture.test.boxes().clear();
    fixture.control<QLineEdit>(u"cVisitsAllowed"_s)->setText(u"12"_s);
    // In the refused case the date field still holds 1 July. The save must go by the stored begin
    // time and not be held up by the rejected text.
    QVERIFY(fixture.box->SaveCounter());
    QCOMPARE(fixture.test.boxes().prompts(), QStringList());
    QCOMPARE(fixture.counters().at(0).value(u"VisitsAllowed"_s).toInt(), 12);
}

void tst_VisitCounterBox::invalidTimeKeepsTheFocus()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(2, 1, 9, 30));
    fixture.setCounterId(at(2, 1, 9, 30));
    fixture.box->show();
    fixture.show();
    fixture.control<QToolButton>(u"cEditButton"_s)->click();
    auto *time = fixture.control<QLineEdit>(u"cEditTime"_s);
    // 75 minutes make no valid time, so the field cannot be read when it is left.
    time->setText(u"13:75:00 PM"_s);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent straight to the field, so this test does without an active window and a
    // real change of focus.
    QApplication::sendEvent(time, &leave);
    QCOMPARE(
        fixture.test.boxes().prompts(), QStringList { u"You have entered an invalid time."_s });
    QCOMPARE(fixture.test.boxes().shown().at(0).style,
        int(MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly));
    // focusWidget() of the box names the child that has, or would get, the focus inside it, so it
    // can be asked even when the window is not active.
    QCOMPARE(fixture.box->focusWidget(), time);
}

void tst_VisitCounterBox::invalidTimeLeftWithTabIsToldOnce()
{
    // Leaving the time as a user does: one message, the box's own, the
    // focus back in the time and the typed text kept for mending.
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(2, 1, 9, 30));
    fixture.setCounterId(at(2, 1, 9, 30));
    fixture.box->resize(700, 300);
    fixture.box->show();
    QApplication::setActiveWindow(fixture.box.get());
    // A Tab moves the real focus only in an active window, so the test waits for that before it
    // goes on.
    QVERIFY(QTest::qWaitForWindowActive(fixture.box.get()));
    fixture.show();
    fixture.control<QToolButton>(u"cEditButton"_s)->click();
    auto *time = fixture.control<QLineEdit>(u"cEditTime"_s);
    time->setFocus();
    time->setText(u"13:75:00 PM"_s);
    QTest::keyClick(time, Qt::Key_Tab);
    // Time for anything put off until after the change of focus to run; a second message would
    // come up here and fail the count.
    QTest::qWait(50);
    QCOMPARE(
        fixture.test.boxes().prompts(), QStringList { u"You have entered an invalid time."_s });
    QCOMPARE(time->text(), u"13:75:00 PM"_s);
    QCOMPARE(QApplication::focusWidget(), time);
}

void tst_VisitCounterBox::invalidTimeIsToldOnlyOnLeavingTheField()
{
    // Another window coming to the front is not leaving the field: nothing
    // is said, and the time editor's own check, run after the focus has
    // gone, says nothing either. Leaving it then gives the box's one
    // message, the focus back and the typed text kept.
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(2, 1, 9, 30));
    fixture.setCounterId(at(2, 1, 9, 30));
    fixture.box->resize(700, 300);
    fixture.box->show();
    QApplication::setActiveWindow(fixture.box.get());
    QVERIFY(QTest::qWaitForWindowActive(fixture.box.get()));
    fixture.show();
    fixture.control<QToolButton>(u"cEditButton"_s)->click();
    auto *time = fixture.control<QLineEdit>(u"cEditTime"_s);
    time->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), time);
    time->setText(u"13:75:00 PM"_s);

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // The field loses the focus because its window is no longer active, not because the user went
    // to another control. The box has to tell the two apart.
    QTRY_VERIFY(!time->hasFocus());
    // The wait gives a delayed check the chance to speak up, so that the empty list of messages
    // means something.
    QTest::qWait(50);
    QCOMPARE(fixture.test.boxes().prompts(), QStringList());
    // Coming back puts the focus in the time field again with its invalid text, and that return
    // must be silent as well.
    QApplication::setActiveWindow(fixture.box.get());
    QTRY_COMPARE(QApplication::focusWidget(), time);
    QTest::qWait(50);
    QCOMPARE(fixture.test.boxes().prompts(), QStringList());

    // Now the field is really left, and the message held back so far comes once.
    QTest::keyClick(time, Qt::Key_Tab);
    QTest::qWait(50);
    QCOMPARE(
        fixture.test.boxes().prompts(), QStringList { u"You have entered an invalid time."_s });
    QCOMPARE(time->text(), u"13:75:00 PM"_s);
    QTRY_COMPARE(QApplication::focusWidget(), time);
}

void tst_VisitCounterBox::visitsAllowedTakesDigitsOnly()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(2, 1));
    fixture.setCounterId(at(2, 1));
    fixture.show();
    auto *visits = fixture.control<QLineEdit>(u"cVisitsAllowed"_s);
    visits->clear();
    QTest::keyClicks(visits, u"-1a2"_s);
    // The minus sign and the letter are not taken, so of "-1a2" the digits 1 and 2 remain.
    QCOMPARE(visits->text(), u"12"_s);
    visits->clear();
    QTest::keyClicks(visits, u"40000"_s);
    // The fifth digit of 40000 is not taken, which leaves 4000.
    QCOMPARE(visits->text(), u"4000"_s);
}

void tst_VisitCounterBox::writesThatFailHalfwayLeaveBothTables_data()
{
    // The action is the object name of the button to press; table and event say which write the
    // database is made to refuse.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::newRow("New Counter, its row refused") << "cAddCounter"
                                                  << "tblVisitCounter"
                                                  << "INSERT";
    QTest::newRow("Delete, the deletion refused") << "cDeleteCounter"
                                                  << "tblVisitCounter"
                                                  << "DELETE";
}

void tst_VisitCounterBox::writesThatFailHalfwayLeaveBothTables()
{
    QFETCH(QString, action);
    QFETCH(QString, table);
    QFETCH(QString, event);
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    fixture.addCounter(at(1, 5));
    fixture.addCounter(at(2, 1));
    fixture.setCounterId(at(2, 1));
    fixture.show();
    Db::Database &db = fixture.test.db();
    // The trigger makes the database itself refuse the write. SQLite takes the body inline, while
    // the other branch needs a function for it, written in PL/pgSQL. It is created after show(),
    // so that the fixture's own rows are not refused.
    if (db.engine() == Db::Engine::Sqlite) {
        db.execute(u"CREATE TRIGGER \"refuse\" BEFORE %1 ON \"%2\" BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END"_s.arg(event, table));
    } else {
        db.execute(u"CREATE FUNCTION \"refuse\"() RETURNS trigger AS $$ BEGIN "
                   "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"_s);
        db.execute(u"CREATE TRIGGER \"refuse\" BEFORE %1 ON \"%2\" FOR EACH ROW "
                   "EXECUTE FUNCTION \"refuse\"()"_s.arg(event, table));
    }
    const QList<QVariantMap> before = fixture.counters();
    // Needed for the deletion, which asks first. Adding a counter runs the same steps.
    fixture.test.boxes().answer(MsgBoxAnswer::Yes);
    // The new counter would get the key 10 March, so a policy updated without its row would show
    // up below as a key other than 1 February.
    Clock::Override clock(at(3, 10));
    fixture.click(action);
    // The refused write reaches the error trap once: it is neither swallowed nor reported twice.
    QCOMPARE(fixture.test.traps.size(), 1);
    // All columns of all rows are compared, so a partly written counter would be found as well as
    // a missing one.
    QCOMPARE(fixture.counters(), before);
    QCOMPARE(fixture.storedCounterId().toDateTime(), at(2, 1));
    QCOMPARE(fixture.box->counterId().toDateTime(), at(2, 1));
}

void tst_VisitCounterBox::fitsATab()
{
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    // The size is asked for while the box is still empty, and the box is later shown at that very
    // size with a counter in it.
    const QSize hint = fixture.box->sizeHint();
    QVERIFY2(hint.width() <= 900 && hint.height() <= 400,
        qPrintable(u"%1x%2"_s.arg(hint.width()).arg(hint.height())));
    fixture.addCounter(at(2, 1));
    fixture.setCounterId(at(2, 1));
    fixture.box->resize(hint);
    fixture.box->show();
    fixture.show();
    // The picture is saved on request alone, to the working directory, and nothing is compared
    // with it.
    if (qEnvironmentVariableIsSet("SPINOLOG_SCREENSHOTS"))
        fixture.box->grab().save(u"VisitCounterBox.png"_s);
}

void tst_VisitCounterBox::expiryIsSavedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after the press on Save
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<QString>("message"); // empty when saved
    // The expiry stored before the edit, and so the date expected to remain in each refused case.
    const QDate before(2026, 6, 30);
    const QString invalid = u"Please enter a valid date."_s;
    const QString tooEarly = u"The expiry date is before the date the counter begins on (%1). "
                             "Please enter a later expiry date or none."_s.arg(
                                 QLocale().toString(QDate(2026, 2, 1), QLocale::ShortFormat));
    // The digits are read as month, day and year; the shown text gets its dashes and the weekday.
    QTest::newRow("a January date as digits")
        << u"01152027"_s << u"01-15-2027 Fri"_s << QDate(2027, 1, 15) << QString();
    // Month and day alone take the year from the clock, 2026, which has no 29 February. The text
    // is completed with that year but gets no weekday.
    QTest::newRow("29 February of this common year: refused, kept as typed")
        << u"0229"_s << u"02-29-2026"_s << before << invalid;
    // The counter begins on 1 February 2026.
    QTest::newRow("the day the counter begins")
        << u"02012026"_s << u"02-01-2026 Sun"_s << QDate(2026, 2, 1) << QString();
    // One day earlier, 31 January, is a valid date but lies before the counter begins, so it is
    // refused with the other message.
    QTest::newRow("the day before it begins: refused, kept as typed")
        << u"01312026"_s << u"01-31-2026 Sat"_s << before << tooEarly;
    QTest::newRow("years before it begins")
        << u"01151990"_s << u"01-15-1990 Mon"_s << before << tooEarly;
}

// The expiry date typed, then a press on Save: stored as typed, or refused
// with a message, the date stored before kept, the text as typed keeping the
// focus.
void tst_VisitCounterBox::expiryIsSavedAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, stored);
    QFETCH(QString, message);
    BoxFixture fixture;
    INSURANCE_REQUIRE(fixture.test);
    // Holds the year at 2026 for the whole test, so that the short entry "0229" means the same
    // whenever the test is run.
    Clock::Override clock(at(3, 10));
    fixture.addCounter(
        at(2, 1), { { u"ExpiresOn"_s, QDateTime(QDate(2026, 6, 30), QTime(0, 0)) } });
    fixture.setCounterId(at(2, 1));
    fixture.box->show();
    QVERIFY(QTest::qWaitForWindowActive(fixture.box.get()));
    fixture.show();
    auto *expires = fixture.control<QLineEdit>(u"cExpiresOn"_s);
    expires->setFocus();
    QTRY_VERIFY(expires->hasFocus());
    QTest::keyClick(expires, Qt::Key_Delete);
    QTest::keyClicks(expires, typed);
    // A real mouse press, unlike click(), can take the focus from the date field, so leaving the
    // field and saving come together as they do for a user. The two must not give a message each.
    QTest::mouseClick(fixture.control<QPushButton>(u"cSaveCounter"_s), Qt::LeftButton);
    QTest::qWait(10);

    QCOMPARE(fixture.test.boxes().prompts(),
        message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(fixture.counters().at(0).value(u"ExpiresOn"_s).toDateTime().date(), stored);
    QCOMPARE(expires->text(), shown);
    if (!message.isEmpty()) {
        // Polled, because the focus may come back to the field a little after the save was
        // refused.
        QTRY_VERIFY(expires->hasFocus());
        // The refused date is still an unsaved edit, so Save stays available for the corrected
        // one.
        QVERIFY(fixture.control<QPushButton>(u"cSaveCounter"_s)->isEnabled());
    }
}

QTEST_MAIN(tst_VisitCounterBox)
#include "tst_visitcounterbox.moc"
