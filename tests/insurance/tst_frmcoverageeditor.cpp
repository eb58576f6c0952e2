// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "controls/frmname.h"
#include "insurance/frmcoverageeditor.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shell/catalogserver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The coverage-plan editor behind the catalogue server: a carrier's plans
// listed, added, renamed and saved; values out of range refused as typed.
class tst_frmCoverageEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots in the order declared, and runs a test once for each row that its
    // namesake ending in _data has filled in. Each test builds its own InsuranceTest and adds its
    // own carrier there.
    void catalogServerEditsThePlans();
    void renewalDay_data();
    void renewalDay();
    void valuesOutOfRangeAreRefusedAsTyped_data();
    void valuesOutOfRangeAreRefusedAsTyped();
    void deductibleFractionIsRefused_data();
    void deductibleFractionIsRefused();
    void closingWithoutSavingStoresNothing();
    void fitsTheScreen();
};

namespace {

// Answers the next name prompt with `name` and OK.
void answerPrompt(const QString &name)
{
    // The zero timer fires on a later turn of the event loop, which the prompt turns while it is
    // open. So this has to be called before the click that opens the prompt, as that click returns
    // after the answer.
    QTimer::singleShot(0, qApp, [name] {
        auto *prompt = qobject_cast<frmName *>(QApplication::activeModalWidget());
        // While the active modal window is still the editor, the cast gives null and the answer is
        // queued again for the next turn. It goes on so until a prompt appears, so call this just
        // when one is sure to follow.
        if (!prompt) {
            answerPrompt(name);
            return;
        }
        prompt->cName()->setText(name);
        prompt->findChild<QPushButton *>(u"cCommand_0"_s)->click();
    });
}

// A missing control ends the whole run through qFatal, so callers use the result without checking
// it. The lookup goes by object name and widget type together.
template<typename T> T *child(QWidget *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Rows come in RecordID order, so index 0 is the plan stored first. A carrier without plans gives
// an empty list, and a caller that takes at(0) must have added one.
QList<QVariantMap> plansOf(Db::Database &db, const QString &carrier)
{
    Db::Recordset rows
        = db.openRecordset(u"SELECT * FROM \"tblCoverage\" WHERE \"CarrierID\" = ? ORDER BY "
                           "\"RecordID\""_s,
            Db::RecordsetType::Snapshot, { carrier });
    QList<QVariantMap> plans;
    for (; !rows.eof(); rows.moveNext()) {
        QVariantMap plan;
        // The whole row goes into the map, so that one comparison of a map read before with one
        // read after covers every column of the plan.
        for (const QString &field : rows.fieldNames())
            plan.insert(field, rows.value(field));
        plans.append(plan);
    }
    return plans;
}

// Sends real key strokes, because setText would pass by the checks made as a user types. The box
// is emptied first, so the text starts from nothing and not from the stored value.
void typeInto(QWidget *editor, const QString &name, const QString &text)
{
    auto *box = child<QLineEdit>(editor, name);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

void tst_frmCoverageEditor::catalogServerEditsThePlans()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"NEW"_s, u"New Carrier"_s);
    CatalogServer server;
    server.Initialize(&test.db(), &test.db(), u"Main"_s);

    // The loop adds "Basic", the click on Add appends "PPO" and the rename appends "PPO Gold". The
    // test itself adds no plan for NEW, so "Basic" is the plan the editor must supply.
    QStringList listed;
    whenModal([&listed](QWidget *editor) {
        auto *plan = child<QComboBox>(editor, u"cPlan"_s);
        for (int index = 0; index < plan->count(); ++index)
            listed.append(plan->itemText(index));
        answerPrompt(u"PPO"_s);
        child<QPushButton>(editor, u"cAdd"_s)->click();
        listed.append(plan->currentText());
        answerPrompt(u"PPO Gold"_s);
        child<QPushButton>(editor, u"cRename"_s)->click();
        listed.append(plan->currentText());
        typeInto(editor, u"cContact"_s, u"Jo Reyes"_s);
        typeInto(editor, u"cAdjusterLast"_s, u"Kostova"_s);
        QVERIFY(child<QPushButton>(editor, u"cSave"_s)->isEnabled());
        child<QPushButton>(editor, u"cSave"_s)->click();
        // A disabled Save shows that nothing is left to store, so the close that follows must ask
        // no question. The check for no boxes at the end of the test relies on this.
        QVERIFY(!child<QPushButton>(editor, u"cSave"_s)->isEnabled());
        editor->close();
    });
    QVERIFY(server.EditCoverages(nullptr, u"NEW"_s, u"New Carrier"_s));
    QCOMPARE(listed, QStringList({ u"Basic"_s, u"PPO"_s, u"PPO Gold"_s }));

    const QList<QVariantMap> plans = plansOf(test.db(), u"NEW"_s);
    // Two rows and not three: the rename must change the Description of the PPO row instead of
    // adding another.
    QCOMPARE(plans.size(), 2);
    QCOMPARE(plans.at(0).value(u"Description"_s).toString(), u"Basic"_s);
    QCOMPARE(plans.at(1).value(u"Description"_s).toString(), u"PPO Gold"_s);
    QCOMPARE(plans.at(1).value(u"Contact"_s).toString(), u"Jo Reyes"_s);
    QCOMPARE(plans.at(1).value(u"AdjusterLast"_s).toString(), u"Kostova"_s);
    // Neither the deductible nor the renewal day was typed, so 500 and "0101" are what a newly
    // added plan starts with.
    QCOMPARE(plans.at(1).value(u"Deductible"_s).toInt(), 500);
    QCOMPARE(plans.at(1).value(u"Renew"_s).toString(), u"0101"_s);
    QCOMPARE(plans.at(1).value(u"CarrierID"_s).toString(), u"NEW"_s);
    QVERIFY(test.boxes().shown().isEmpty());
}

void tst_frmCoverageEditor::renewalDay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("stored");
    QTest::newRow("29 February") << "0229"
                                 << "0229" << true;
    QTest::newRow("31 December") << "1231"
                                 << "1231" << true;
    // The 1 is taken, the 3 would make month 13 and is dropped, then 0 and 1 follow, which leaves
    // "101". Three digits are no full day, so the save is refused.
    QTest::newRow("month 13 cannot be typed") << "1301"
                                              << "101" << false;
    // After "02" no day in the thirties exists, so the 3 is dropped and the last 0 gives "020".
    QTest::newRow("30 February cannot be typed") << "0230"
                                                 << "020" << false;
    QTest::newRow("31 April cannot be typed") << "0431"
                                              << "043" << false;
    QTest::newRow("letters cannot be typed") << "ab12"
                                             << "12" << false;
}

void tst_frmCoverageEditor::renewalDay()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, stored);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme"_s);
    test.addPlan(u"ACME"_s, { { u"Description"_s, u"Basic"_s }, { u"Renew"_s, u"0101"_s } });
    frmCoverageEditor editor(u"ACME"_s, u"Acme"_s, 1, &test.db());
    editor.show();
    typeInto(&editor, u"cRenew"_s, typed);
    QCOMPARE(child<QLineEdit>(&editor, u"cRenew"_s)->text(), shown);
    // The row read back must agree with the result of savePlan: the typed day after true, the
    // untouched "0101" after false.
    QCOMPARE(editor.savePlan(), stored);
    const QString renew = plansOf(test.db(), u"ACME"_s).at(0).value(u"Renew"_s).toString();
    QCOMPARE(renew, stored ? shown : u"0101"_s);
    QCOMPARE(test.boxes().prompts(),
        stored ? QStringList() : QStringList { u"Please enter a valid date."_s });
}

void tst_frmCoverageEditor::valuesOutOfRangeAreRefusedAsTyped_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("saved");
    // 4000 is still within the limit; the fifth key makes 40000, which brings the message and puts
    // 32767 in its place.
    QTest::newRow("deductible") << "cDeductible"
                                << "Deductible"
                                << "40000"
                                << "Value cannot exceed 32767" << 32767.0;
    QTest::newRow("share to the patient") << "cSplitPat"
                                          << "SplitPat"
                                          << "150"
                                          << "Value cannot exceed 100" << 100.0;
    QTest::newRow("write-off") << "cSplitWO"
                               << "SplitWO"
                               << "101"
                               << "Value cannot exceed 100" << 100.0;
    QTest::newRow("co-pay percentage") << "cCoPay"
                                       << "CoPay"
                                       << "250"
                                       << "Value cannot exceed 100" << 100.0;
    // The minus is dropped without a message, so "-20" is saved as 20.
    QTest::newRow("no sign") << "cDeductible"
                             << "Deductible"
                             << "-20"
                             << "" << 20.0;
}

void tst_frmCoverageEditor::valuesOutOfRangeAreRefusedAsTyped()
{
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(double, saved);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme"_s);
    test.addPlan(u"ACME"_s,
        { { u"Description"_s, u"Basic"_s }, { u"Deductible"_s, 300 }, { u"SplitPat"_s, 80 },
            { u"SplitWO"_s, 20 }, { u"CoPay"_s, 10 }, { u"CoPayType"_s, 0 } });
    const QVariantMap before = plansOf(test.db(), u"ACME"_s).at(0);
    frmCoverageEditor editor(u"ACME"_s, u"Acme"_s, 1, &test.db());
    editor.show();
    typeInto(&editor, box, typed);
    // Read before savePlan is called, so the message must have come from the typing. The row
    // compared next must still be as it was, since the editor writes nothing until it saves.
    QCOMPARE(test.boxes().prompts(), message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(plansOf(test.db(), u"ACME"_s).at(0), before);
    QVERIFY(editor.savePlan());
    QCOMPARE(plansOf(test.db(), u"ACME"_s).at(0).value(column).toDouble(), saved);
}

void tst_frmCoverageEditor::deductibleFractionIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("beeps");
    // Once the point is refused, the digits behind it are refused too: "250.00" beeps for the
    // point and two zeros, and leaves 250 and not 25000.
    QTest::newRow("250.00: the point and its zeros beep") << "250.00" << false << 250 << 3;
    QTest::newRow("3.5: the point and the 5 beep") << "3.5" << false << 3 << 2;
    // A paste is read whole: one with a point is refused with a word, the
    // deductible kept.
    QTest::newRow("a pasted 250.00 is refused whole") << "250.00" << true << 500 << 0;
    QTest::newRow("a pasted 250 is taken") << "250" << true << 250 << 0;
}

void tst_frmCoverageEditor::deductibleFractionIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(int, saved);
    QFETCH(int, beeps);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme"_s);
    test.addPlan(u"ACME"_s, { { u"Description"_s, u"Basic"_s }, { u"Deductible"_s, 500 } });
    frmCoverageEditor editor(u"ACME"_s, u"Acme"_s, 1, &test.db());
    editor.show();
    // A box in a window that is not active gets no focus event, and the selection checked below
    // depends on that event.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *box = child<QLineEdit>(&editor, u"cDeductible"_s);
    // A line edit selects its text when focus comes by Tab. The keys or the paste then replace the
    // 500 instead of adding to it.
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->selectedText(), u"500"_s);
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, typed);
    }
    QCOMPARE(test.beeps, beeps);
    QCOMPARE(box->text(), QString::number(saved));
    QTest::mouseClick(child<QPushButton>(&editor, u"cSave"_s), Qt::LeftButton);
    QCOMPARE(plansOf(test.db(), u"ACME"_s).at(0).value(u"Deductible"_s).toInt(), saved);
    QCOMPARE(box->text(), QString::number(saved));
    // Just a refused paste shows a box: "250.00" leaves 500, which differs from the pasted text,
    // while "250" is taken as it is. Refused keys beep instead.
    const bool refused = pasted && QString::number(saved) != typed;
    QCOMPARE(test.boxes().shown().size(), refused ? 1 : 0);
}

void tst_frmCoverageEditor::closingWithoutSavingStoresNothing()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme"_s);
    test.addPlan(u"ACME"_s, { { u"Description"_s, u"Basic"_s }, { u"Contact"_s, u"Ann"_s } });
    const QVariantMap before = plansOf(test.db(), u"ACME"_s).at(0);
    frmCoverageEditor editor(u"ACME"_s, u"Acme"_s, 1, &test.db());
    editor.show();
    QVERIFY(!editor.changed());
    typeInto(&editor, u"cContact"_s, u"Bo"_s);
    // The answer has to be waiting before close, which asks the question at once.
    test.boxes().answer(MsgBoxAnswer::No);
    editor.close();
    QCOMPARE(test.boxes().prompts(), QStringList { u"Would you like to save your changes?"_s });
    // Answering No also clears the changed state, so the editor does not go on holding an edit
    // that was turned down.
    QVERIFY(!editor.changed());
    QCOMPARE(plansOf(test.db(), u"ACME"_s).at(0), before);
    QCOMPARE(test.chimes, 0);
}

void tst_frmCoverageEditor::fitsTheScreen()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCarrier(u"ACME"_s, u"Acme"_s);
    frmCoverageEditor editor(u"ACME"_s, u"Acme"_s, 1, &test.db());
    const QSize hint = editor.sizeHint();
    // On failure the message gives the size found, such as "1400x650", so that the side that grew
    // too far can be told.
    QVERIFY2(hint.width() <= 1366 && hint.height() <= 700,
        qPrintable(u"%1x%2"_s.arg(hint.width()).arg(hint.height())));
    editor.show();
    if (qEnvironmentVariableIsSet("SPINOLOG_SCREENSHOTS"))
        editor.grab().save(u"frmCoverageEditor.png"_s);
}

// Makes the main function with a QApplication. The moc file is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_frmCoverageEditor)
#include "tst_frmcoverageeditor.moc"
