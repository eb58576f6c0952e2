// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditnumeric.h"

#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// Types into a real text box bound to the numeric field.
using namespace Qt::StringLiterals;

class tst_clsEditNumeric : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valueAndFormat();
    void focusSelectsAllAndTheFirstDigitReplacesIt();
    void digitsGoToTheEndAtMostTwoDecimals();
    void refusedAndSwallowedKeys();
    void backspaceDeleteAndPoint();
    void maximumClampsWithTheMessage();
    void pastedText_data();
    void pastedText();
    void enterMovesOnAndLeavingFormats();
    void styles();

private:
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    std::unique_ptr<clsEditNumeric> m_amount;
    int m_beeps = 0;
    // The beeps counted here end with it.
    std::unique_ptr<CoreSession> m_core;
};

void tst_clsEditNumeric::init()
{
    m_window = std::make_unique<QWidget>();
    m_box = new QLineEdit(m_window.get());
    m_box->setObjectName(QStringLiteral("cMinPymtAmt"));
    m_next = new QLineEdit(m_window.get());
    m_next->setObjectName(QStringLiteral("cNext"));
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    m_amount = std::make_unique<clsEditNumeric>();
    m_amount->MapTextBox(m_box, QStringLiteral("ShortCurrency"));
    m_beeps = 0;
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_next->setFocus();
    QTRY_VERIFY(m_next->hasFocus());
}

void tst_clsEditNumeric::cleanup()
{
    m_amount.reset();
    m_window.reset();
    m_core.reset();
}

void tst_clsEditNumeric::valueAndFormat()
{
    m_amount->setValue(Currency::fromString(u"12.5"));
    QCOMPARE(m_box->text(), QStringLiteral("12.50"));
    QCOMPARE(m_amount->Value(), Currency::fromString(u"12.5"));
    m_amount->setText(QStringLiteral("abc"));
    QCOMPARE(m_amount->Value(), Currency());
    QCOMPARE(m_amount->hwnd(), m_box);
}

void tst_clsEditNumeric::focusSelectsAllAndTheFirstDigitReplacesIt()
{
    m_amount->setValue(Currency::fromString(u"123.45"));
    QTest::keyClick(m_next, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(m_box->hasFocus());
    QCOMPARE(m_box->selectedText(), QStringLiteral("123.45"));
    QTest::keyClick(m_box, Qt::Key_7);
    QCOMPARE(m_box->text(), QStringLiteral("7"));
    QCOMPARE(m_box->cursorPosition(), 1);
}

void tst_clsEditNumeric::digitsGoToTheEndAtMostTwoDecimals()
{
    m_box->setFocus();
    m_box->setText(QStringLiteral("12"));
    m_box->setCursorPosition(0);
    QTest::keyClick(m_box, Qt::Key_3);
    QCOMPARE(m_box->text(), QStringLiteral("123"));
    QCOMPARE(m_box->cursorPosition(), 3);
    QTest::keyClicks(m_box, QStringLiteral(".456"));
    QCOMPARE(m_box->text(), QStringLiteral("123.45"));
    QCOMPARE(m_beeps, 0);
}

void tst_clsEditNumeric::refusedAndSwallowedKeys()
{
    m_box->setFocus();
    m_box->setText(QStringLiteral("12.3"));
    QTest::keyClick(m_box, Qt::Key_A);
    QTest::keyClick(m_box, Qt::Key_Minus);
    QTest::keyClick(m_box, Qt::Key_Comma);
    QCOMPARE(m_box->text(), QStringLiteral("12.3"));
    QCOMPARE(m_beeps, 3);
    QTest::keyClick(m_box, Qt::Key_Period); // a second point
    QCOMPARE(m_box->text(), QStringLiteral("12.3"));
    QCOMPARE(m_beeps, 3); // refused without a sound

    QTest::keyClick(m_box, Qt::Key_Home);
    QTest::keyClick(m_box, Qt::Key_Left);
    QCOMPARE(m_box->cursorPosition(), 4); // the caret does not move
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(1, m_box->height() / 2));
    QCOMPARE(m_box->cursorPosition(), 4); // a click puts it at the end
}

void tst_clsEditNumeric::backspaceDeleteAndPoint()
{
    m_box->setFocus();
    m_box->setText(QStringLiteral("12"));
    QTest::keyClick(m_box, Qt::Key_Period);
    QCOMPARE(m_box->text(), QStringLiteral("12."));
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), QStringLiteral("1"));
    QTest::keyClick(m_box, Qt::Key_Delete);
    QCOMPARE(m_box->text(), QString());
}

void tst_clsEditNumeric::pastedText_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("prompts");
    const QStringList notANumber {
        u"The pasted text is not a number: this field takes numbers only."_s
    };
    QTest::newRow("a number goes in, in the field's format")
        << u" 42.5 "_s << u"42.50"_s << QStringList {};
    QTest::newRow("letters are told, not dropped") << u"abc"_s << u"12.3"_s << notANumber;
    QTest::newRow("a number with letters") << u"12kg"_s << u"12.3"_s << notANumber;
}

void tst_clsEditNumeric::pastedText()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QFETCH(QStringList, prompts);
    ScriptedMsgBox boxes;
    m_box->setFocus();
    m_box->setText(u"12.3"_s);
    m_box->selectAll();
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_box->text(), shown);
    QCOMPARE(boxes.prompts(), prompts);
}

void tst_clsEditNumeric::maximumClampsWithTheMessage()
{
    ScriptedMsgBox boxes;
    m_amount->MapTextBox(m_box, QStringLiteral("ShortCurrency"), 100.0f);
    m_box->setFocus();
    m_box->clear();
    QTest::keyClicks(m_box, QStringLiteral("100"));
    QCOMPARE(m_box->text(), QStringLiteral("100"));
    QVERIFY(boxes.shown().isEmpty());
    m_box->clear();
    QTest::keyClicks(m_box, QStringLiteral("101"));
    QCOMPARE(m_box->text(), QStringLiteral("100"));
    QCOMPARE(boxes.prompts(), QStringList { QStringLiteral("Value cannot exceed 100") });
    QCOMPARE(boxes.shown().first().style, 0);
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Spinolog"));

    // Switching the test off and on checks at once.
    boxes.clear();
    m_amount->MaxTest(false);
    m_box->setText(QStringLiteral("150"));
    m_amount->MaxTest(true);
    QCOMPARE(m_box->text(), QStringLiteral("100"));
    QCOMPARE(boxes.prompts().size(), 1);
    m_amount->setMax(21);
    QCOMPARE(m_box->text(), QStringLiteral("21"));
    QCOMPARE(boxes.prompts().last(), QStringLiteral("Value cannot exceed 21"));
}

void tst_clsEditNumeric::enterMovesOnAndLeavingFormats()
{
    m_box->setFocus();
    m_box->clear();
    QTest::keyClicks(m_box, QStringLiteral("12.5"));
    QTest::keyClick(m_box, Qt::Key_Return);
    QTRY_VERIFY(m_next->hasFocus());
    QCOMPARE(m_box->text(), QStringLiteral("12.50")); // formatted when left

    m_box->setFocus();
    m_box->clear();
    QTest::keyClick(m_box, Qt::Key_Tab);
    QTRY_VERIFY(m_next->hasFocus());
    QCOMPARE(m_box->text(), QStringLiteral("0.00"));
}

void tst_clsEditNumeric::styles()
{
    clsEditNumeric plain;
    QLineEdit box;
    plain.MapTextBox(&box, QStringLiteral("Other"));
    QCOMPARE(plain.format(), QString()); // a new object has none
    plain.MapTextBox(&box);
    QCOMPARE(plain.format(), QStringLiteral("#,##0"));
    plain.MapTextBox(&box, QStringLiteral("Other"));
    QCOMPARE(plain.format(), QStringLiteral("#,##0")); // kept
    plain.setValue(Currency::fromString(u"1234"));
    QCOMPARE(box.text(), QStringLiteral("1,234"));
}

QTEST_MAIN(tst_clsEditNumeric)
#include "tst_clseditnumeric.moc"
