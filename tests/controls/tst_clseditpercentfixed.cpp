// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditpercentfixed.h"

#include "platform/error/spinologerror.h"
#include "support/scriptedmsgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Checks an amount box paired with a combo box that says whether the amount is a percentage or a
// fixed sum. init shows a fresh window with both controls, each test maps them to its own
// clsEditPercentFixed, and cleanup deletes them. Index 0 is "%" and index 1 is "$"; the maximum
// holds under "%" and not under "$". Tests that go over it create a ScriptedMsgBox first, to take
// the message.
class tst_clsEditPercentFixed : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void methodsAndAliases();
    void fixedAmountIsNotCapped();
    void choosingPercentageCapsAtOnce();
    void ownCap();

private:
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    QComboBox *m_method = nullptr;
};

void tst_clsEditPercentFixed::init()
{
    m_window = std::make_unique<QWidget>();
    m_box = new QLineEdit(m_window.get());
    m_box->setObjectName(u"cDiscount"_s);
    m_method = new QComboBox(m_window.get());
    m_method->setObjectName(u"cDiscountType"_s);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_method);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_clsEditPercentFixed::cleanup()
{
    m_window.reset();
}

void tst_clsEditPercentFixed::methodsAndAliases()
{
    clsEditPercentFixed amount;
    amount.MapControls(m_box, m_method);
    QCOMPARE(m_method->count(), 2);
    QCOMPARE(m_method->itemText(0), u"%"_s);
    QCOMPARE(m_method->itemText(1), u"$"_s);
    // Mapping fills the combo box but chooses nothing, so the method is -1 until one is set or
    // picked.
    QCOMPARE(amount.Method(), -1);
    QCOMPARE(amount.count(), 2);
    QCOMPARE(amount.AliasString(0), u"%"_s);
    QCOMPARE(amount.ValueToAlias(1), u"$"_s);
    QCOMPARE(amount.AliasToValue(u"$"_s), 1);
    // An unknown alias gives 2, the number of entries and so one past the last valid index.
    // AliasString throws for that index.
    QCOMPARE(amount.AliasToValue(u"percent"_s), 2);
    QVERIFY_THROWS_EXCEPTION(SpinologError, amount.AliasString(2));
    QCOMPARE(amount.Amount().format(), u"0.00"_s);
}

void tst_clsEditPercentFixed::fixedAmountIsNotCapped()
{
    ScriptedMsgBox boxes;
    clsEditPercentFixed amount;
    amount.MapControls(m_box, m_method);
    amount.setMethod(1);
    QCOMPARE(m_method->currentIndex(), 1);
    m_box->setFocus();
    m_box->clear();
    QTest::keyClicks(m_box, u"150"_s);
    QCOMPARE(m_box->text(), u"150"_s);
    QVERIFY(boxes.shown().isEmpty());
}

void tst_clsEditPercentFixed::choosingPercentageCapsAtOnce()
{
    ScriptedMsgBox boxes;
    clsEditPercentFixed amount;
    amount.MapControls(m_box, m_method);
    amount.setMethod(1);
    // 150 may stand here because the method is the fixed sum.
    amount.Amount().setValue(Currency::fromUnits(150));
    // The user picks "%" in the combo box.
    m_method->setFocus();
    QTRY_VERIFY(m_method->hasFocus());
    // Up moves the combo box from "$" at index 1 to "%" at index 0, and that change alone has the
    // amount checked and cut.
    QTest::keyClick(m_method, Qt::Key_Up);
    QCOMPARE(amount.Method(), 0);
    QCOMPARE(boxes.prompts(), QStringList { u"Value cannot exceed 100"_s });
    QCOMPARE(m_box->text(), u"100"_s);
}

void tst_clsEditPercentFixed::ownCap()
{
    ScriptedMsgBox boxes;
    clsEditPercentFixed lateCharge;
    // The third argument replaces the usual maximum of 100, so 25 becomes 21 as soon as
    // setMethod(0) chooses the percentage from code.
    lateCharge.MapControls(m_box, m_method, 21.0f);
    lateCharge.Amount().setValue(Currency::fromUnits(25));
    lateCharge.setMethod(0);
    QCOMPARE(m_box->text(), u"21"_s);
    QCOMPARE(boxes.prompts(), QStringList { u"Value cannot exceed 21"_s });
}

QTEST_MAIN(tst_clsEditPercentFixed)
#include "tst_clseditpercentfixed.moc"
