// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditpercentfixed.h"

#include "platform/error/spinologerror.h"
#include "support/scriptedmsgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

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
    m_box->setObjectName(QStringLiteral("cDiscount"));
    m_method = new QComboBox(m_window.get());
    m_method->setObjectName(QStringLiteral("cDiscountType"));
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
    QCOMPARE(m_method->itemText(0), QStringLiteral("%"));
    QCOMPARE(m_method->itemText(1), QStringLiteral("$"));
    QCOMPARE(amount.Method(), -1);
    QCOMPARE(amount.count(), 2);
    QCOMPARE(amount.AliasString(0), QStringLiteral("%"));
    QCOMPARE(amount.ValueToAlias(1), QStringLiteral("$"));
    QCOMPARE(amount.AliasToValue(QStringLiteral("$")), 1);
    QCOMPARE(amount.AliasToValue(QStringLiteral("percent")), 2);
    QVERIFY_THROWS_EXCEPTION(SpinologError, amount.AliasString(2));
    QCOMPARE(amount.Amount().format(), QStringLiteral("0.00"));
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
    QTest::keyClicks(m_box, QStringLiteral("150"));
    QCOMPARE(m_box->text(), QStringLiteral("150"));
    QVERIFY(boxes.shown().isEmpty());
}

void tst_clsEditPercentFixed::choosingPercentageCapsAtOnce()
{
    ScriptedMsgBox boxes;
    clsEditPercentFixed amount;
    amount.MapControls(m_box, m_method);
    amount.setMethod(1);
    amount.Amount().setValue(Currency::fromUnits(150));
    // The user picks "%" in the combo box.
    m_method->setFocus();
    QTRY_VERIFY(m_method->hasFocus());
    QTest::keyClick(m_method, Qt::Key_Up);
    QCOMPARE(amount.Method(), 0);
    QCOMPARE(boxes.prompts(), QStringList { QStringLiteral("Value cannot exceed 100") });
    QCOMPARE(m_box->text(), QStringLiteral("100"));
}

void tst_clsEditPercentFixed::ownCap()
{
    ScriptedMsgBox boxes;
    clsEditPercentFixed lateCharge;
    lateCharge.MapControls(m_box, m_method, 21.0f);
    lateCharge.Amount().setValue(Currency::fromUnits(25));
    lateCharge.setMethod(0);
    QCOMPARE(m_box->text(), QStringLiteral("21"));
    QCOMPARE(boxes.prompts(), QStringList { QStringLiteral("Value cannot exceed 21") });
}

QTEST_MAIN(tst_clsEditPercentFixed)
#include "tst_clseditpercentfixed.moc"
