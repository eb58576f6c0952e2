// SPDX-License-Identifier: GPL-2.0-or-later
#include "pagestest.h"

#include "demographics/responsiblepartypage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString Chart = u"2026-00001"_s;
const QString Query = u"qrySGVPatientInsurance"_s;

} // namespace

class tst_ResponsiblePartyPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relationshipRule_data();
    void relationshipRule();
    void roundTrip();
    void clearedPageSaves();
    void storedValuesTheListsCannotShow();
};

void tst_ResponsiblePartyPage::relationshipRule_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("frameEnabled");
    QTest::addColumn<bool>("usePatientInfo");
    QTest::newRow("none") << -1 << true << false;
    QTest::newRow("Self") << 0 << false << false;
    QTest::newRow("Spouse") << 1 << true << true;
    QTest::newRow("Child") << 2 << true << true;
    QTest::newRow("Other") << 3 << true << false;
}

void tst_ResponsiblePartyPage::relationshipRule()
{
    QFETCH(int, position);
    QFETCH(bool, frameEnabled);
    QFETCH(bool, usePatientInfo);
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    ResponsiblePartyPage page(session.window);
    page.clearFields();
    auto *relation = child<QComboBox>(page, u"cRelationToInsured"_s);
    auto *usePatInfo = child<QCheckBox>(page, u"cUsePatInfo"_s);
    child<QLineEdit>(page, u"cInsuredLast"_s)->setText(u"Keeps"_s);
    // Start from the opposite of the expected check, so the rule must act.
    relation->setCurrentIndex(usePatientInfo ? 3 : 1);
    QCOMPARE(usePatInfo->isChecked(), !usePatientInfo);
    const int marks = session.window.dirtyMarks;
    relation->setCurrentIndex(position);
    QCOMPARE(child<QGroupBox>(page, u"cRelToInsFrame"_s)->isEnabled(), frameEnabled);
    QCOMPARE(usePatInfo->isChecked(), usePatientInfo);
    QVERIFY(session.window.dirtyMarks > marks);
    // The insured's fields keep their values whatever the choice.
    QCOMPARE(child<QLineEdit>(page, u"cInsuredLast"_s)->text(), u"Keeps"_s);
}

void tst_ResponsiblePartyPage::roundTrip()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    const QDateTime effective(QDate(2025, 1, 15), QTime());
    const QDateTime noEnd(QDate(9999, 12, 31), QTime());
    session.insert(u"tblThirdParty"_s,
        { { u"Chart"_s, Chart }, { u"SubReltoPat"_s, 2 }, { u"SubFirst"_s, u"Ann"_s },
            { u"SubMI"_s, u"Q"_s }, { u"SubLast"_s, u"Smith"_s }, { u"UsePatInfo"_s, 0 },
            { u"SubAddr"_s, u"9 Elm"_s }, { u"SubCity"_s, u"Dover"_s }, { u"SubST"_s, u"DE"_s },
            { u"SubZip"_s, u"19901    "_s }, { u"SubPhone"_s, u"3025550000"_s },
            { u"InsEffDate"_s, effective }, { u"InsTerDate"_s, noEnd }, { u"SubID"_s, u"ID-7"_s },
            { u"SubPolicy"_s, u"POL-1"_s }, { u"ClmNum"_s, u"C-3"_s },
            { u"AdjusterFirst"_s, u"Max"_s }, { u"AdjusterMI"_s, u"R"_s },
            { u"AdjusterLast"_s, u"Payne"_s }, { u"AdjusterPhone"_s, u"3025551111"_s },
            { u"AdjusterFax"_s, u"          "_s } });
    ResponsiblePartyPage page(session.window);
    page.clearFields();
    Db::Recordset row = session.openRow(Query, Chart);
    page.load(row);
    // "Child" with the stored box unchecked: the stored flag decides.
    QCOMPARE(child<QComboBox>(page, u"cRelationToInsured"_s)->currentText(), u"Child"_s);
    QVERIFY(!child<QCheckBox>(page, u"cUsePatInfo"_s)->isChecked());
    QCOMPARE(child<QLineEdit>(page, u"cInsPhone"_s)->text(), u"(302) 555-0000"_s);
    QVERIFY(child<QLineEdit>(page, u"cInsCardTerDate"_s)->text().startsWith(u"00-00-0000"_s));
    QCOMPARE(child<QComboBox>(page, u"cInsState"_s)->currentText(), u"DE"_s);

    PagesTestSession::saveRow(row, [&](Db::Recordset &r) { page.save(r); });
    Db::Recordset again = session.openRow(Query, Chart);
    const QVariantMap expected { { u"SubReltoPat"_s, 2 }, { u"SubFirst"_s, u"Ann"_s },
        { u"SubMI"_s, u"Q"_s }, { u"SubLast"_s, u"Smith"_s }, { u"UsePatInfo"_s, 0 },
        { u"SubAddr"_s, u"9 Elm"_s }, { u"SubCity"_s, u"Dover"_s }, { u"SubST"_s, u"DE"_s },
        { u"SubZip"_s, u"19901    "_s }, { u"SubPhone"_s, u"3025550000"_s },
        { u"SubID"_s, u"ID-7"_s }, { u"SubPolicy"_s, u"POL-1"_s }, { u"ClmNum"_s, u"C-3"_s },
        { u"AdjusterFirst"_s, u"Max"_s }, { u"AdjusterMI"_s, u"R"_s },
        { u"AdjusterLast"_s, u"Payne"_s }, { u"AdjusterPhone"_s, u"3025551111"_s },
        { u"AdjusterFax"_s, u"          "_s } };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(again.value(it.key()).toString() == it.value().toString(),
            qPrintable(it.key() + u": "_s + again.value(it.key()).toString()));
    QCOMPARE(again.value(u"InsEffDate"_s).toDateTime(), effective);
    QCOMPARE(again.value(u"InsTerDate"_s).toDateTime(), noEnd);
}

void tst_ResponsiblePartyPage::clearedPageSaves()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    session.window.chart = u"2026-00077"_s;
    ResponsiblePartyPage page(session.window);
    page.clearFields();
    QVERIFY(!child<QGroupBox>(page, u"cRelToInsFrame"_s)->isEnabled());
    // A new policy row: the chart, "Self", empty texts, blank masks, no dates.
    Db::Recordset row = session.openRow(Query, QString());
    PagesTestSession::saveRow(row, [&](Db::Recordset &r) { page.save(r); });
    Db::Recordset saved = session.openRow(Query, u"2026-00077"_s);
    QVERIFY(!saved.eof());
    QCOMPARE(saved.value(u"SubReltoPat"_s).toInt(), 0);
    QCOMPARE(saved.value(u"UsePatInfo"_s).toInt(), 0);
    QCOMPARE(saved.value(u"SubST"_s).toString(), QString());
    QVERIFY(!saved.isNull(u"SubFirst"_s));
    QCOMPARE(saved.value(u"SubPhone"_s).toString(), QString(10, u' '));
    QCOMPARE(saved.value(u"AdjusterFax"_s).toString(), QString(10, u' '));
    QCOMPARE(saved.value(u"SubZip"_s).toString(), QString(9, u' '));
    QVERIFY(saved.isNull(u"InsEffDate"_s));
    QVERIFY(saved.isNull(u"InsTerDate"_s));
}

void tst_ResponsiblePartyPage::storedValuesTheListsCannotShow()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    session.insert(u"tblThirdParty"_s,
        { { u"Chart"_s, Chart }, { u"SubReltoPat"_s, 7 }, { u"SubST"_s, u"ZZ"_s } });
    ResponsiblePartyPage page(session.window);
    page.clearFields();
    Db::Recordset row = session.openRow(Query, Chart);
    page.load(row);
    auto *relation = child<QComboBox>(page, u"cRelationToInsured"_s);
    QCOMPARE(relation->currentIndex(), -1);
    QVERIFY(relation->placeholderText().contains(u"7"_s));
    QCOMPARE(child<QComboBox>(page, u"cInsState"_s)->placeholderText(), u"ZZ"_s);

    // Saved untouched, both stay as stored.
    PagesTestSession::saveRow(row, [&](Db::Recordset &r) { page.save(r); });
    Db::Recordset again = session.openRow(Query, Chart);
    QCOMPARE(again.value(u"SubReltoPat"_s).toInt(), 7);
    QCOMPARE(again.value(u"SubST"_s).toString(), u"ZZ"_s);

    // A choice made by the user replaces them.
    relation->setCurrentIndex(3);
    auto *state = child<QComboBox>(page, u"cInsState"_s);
    QVERIFY(state->count() > 0);
    state->setCurrentIndex(0);
    PagesTestSession::saveRow(again, [&](Db::Recordset &r) { page.save(r); });
    Db::Recordset third = session.openRow(Query, Chart);
    QCOMPARE(third.value(u"SubReltoPat"_s).toInt(), 3);
    QCOMPARE(third.value(u"SubST"_s).toString(), state->itemText(0));
}

QTEST_MAIN(tst_ResponsiblePartyPage)
#include "tst_responsiblepartypage.moc"
