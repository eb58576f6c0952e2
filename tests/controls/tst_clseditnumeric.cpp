// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditnumeric.h"

#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// Types into a real text box bound to the numeric field.
using namespace Qt::StringLiterals;

// Drives a clsEditNumeric through a real line edit and checks what keys, pastes, input methods and
// clicks leave in the box. init binds m_amount to m_box and parks the focus in m_next, so that
// each test decides when the box is entered; cleanup takes everything down in turn. Refusals show
// in two ways: a refused key raises m_beeps, while a refused paste or a value above the maximum
// brings up a message. Tests that expect a message therefore create a ScriptedMsgBox before the
// step that causes it. The styles test stands apart, with a field and box of its own.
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
    void noMenuPastesAroundTheEditor();
    void enterMovesOnAndLeavingFormats();
    void styles();

private:
    // Owns both line edits, which the raw pointers below only refer to.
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
    m_box->setObjectName(u"cMinPymtAmt"_s);
    m_next = new QLineEdit(m_window.get());
    m_next->setObjectName(u"cNext"_s);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    m_amount = std::make_unique<clsEditNumeric>();
    // This style shows two decimals, as in 12.50, and sets no maximum that the tests run into.
    m_amount->MapTextBox(m_box, u"ShortCurrency"_s);
    m_beeps = 0;
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Entering m_box selects its text and leaving it formats the text, so the focus has to start
    // elsewhere for a test to see either happen.
    m_next->setFocus();
    QTRY_VERIFY(m_next->hasFocus());
}

// The field is released while its box still exists, then the window, then the session.
void tst_clsEditNumeric::cleanup()
{
    m_amount.reset();
    m_window.reset();
    m_core.reset();
}

void tst_clsEditNumeric::valueAndFormat()
{
    m_amount->setValue(Currency::fromString(u"12.5"));
    QCOMPARE(m_box->text(), u"12.50"_s);
    QCOMPARE(m_amount->Value(), Currency::fromString(u"12.5"));
    // Text that is no number reads as a default Currency instead of failing.
    m_amount->setText(u"abc"_s);
    QCOMPARE(m_amount->Value(), Currency());
    QCOMPARE(m_amount->hwnd(), m_box);
}

void tst_clsEditNumeric::focusSelectsAllAndTheFirstDigitReplacesIt()
{
    m_amount->setValue(Currency::fromString(u"123.45"));
    // m_next follows m_box in the tab order, so going backwards enters the box by keyboard, as a
    // user would.
    QTest::keyClick(m_next, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(m_box->hasFocus());
    QCOMPARE(m_box->selectedText(), u"123.45"_s);
    // The whole text is selected on entry, so the first digit replaces 123.45 and isn't added to
    // it.
    QTest::keyClick(m_box, Qt::Key_7);
    QCOMPARE(m_box->text(), u"7"_s);
    QCOMPARE(m_box->cursorPosition(), 1);
}

void tst_clsEditNumeric::digitsGoToTheEndAtMostTwoDecimals()
{
    m_box->setFocus();
    m_box->setText(u"12"_s);
    m_box->setCursorPosition(0);
    // A digit is added at the end even with the caret at 0: the result is 123, not 312.
    QTest::keyClick(m_box, Qt::Key_3);
    QCOMPARE(m_box->text(), u"123"_s);
    QCOMPARE(m_box->cursorPosition(), 3);
    // The point, the 4 and the 5 are taken. The 6 would be a third decimal and is refused with the
    // one beep.
    QTest::keyClicks(m_box, u".456"_s);
    QCOMPARE(m_box->text(), u"123.45"_s);
    QCOMPARE(m_beeps, 1); // the third decimal
}

void tst_clsEditNumeric::refusedAndSwallowedKeys()
{
    m_box->setFocus();
    m_box->setText(u"12.3"_s);
    // Letters, the minus sign and the comma are refused with one beep each, so neither negative
    // amounts nor typed group separators get in.
    QTest::keyClick(m_box, Qt::Key_A);
    QTest::keyClick(m_box, Qt::Key_Minus);
    QTest::keyClick(m_box, Qt::Key_Comma);
    QCOMPARE(m_box->text(), u"12.3"_s);
    QCOMPARE(m_beeps, 3);
    QTest::keyClick(m_box, Qt::Key_Period); // a second point
    QCOMPARE(m_box->text(), u"12.3"_s);
    QCOMPARE(m_beeps, 4);

    QTest::keyClick(m_box, Qt::Key_Home);
    QTest::keyClick(m_box, Qt::Key_Right);
    QCOMPARE(m_box->cursorPosition(), 1); // the caret keys move the caret
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(1, m_box->height() / 2));
    QCOMPARE(m_box->cursorPosition(), 4); // a click puts it at the end
}

void tst_clsEditNumeric::backspaceDeleteAndPoint()
{
    m_box->setFocus();
    m_box->setText(u"12"_s);
    QTest::keyClick(m_box, Qt::Key_Period);
    QCOMPARE(m_box->text(), u"12."_s);
    // Backspace works from the end, taking first the point and then the 2.
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), u"1"_s);
    // The caret is at the end, where Delete in an ordinary line edit would remove nothing. Here it
    // empties the box.
    QTest::keyClick(m_box, Qt::Key_Delete);
    QCOMPARE(m_box->text(), QString());
}

// How a text comes into the box without its keys.
enum class Way { CtrlV, ShiftInsert, InputMethod };

// Qt Test runs pastedText once for each row. Every run starts with "12.3" fully selected, so a row
// that expects "12.3" expects the paste to have changed nothing. The first row also shows that
// spaces around a number are dropped.
void tst_clsEditNumeric::pastedText_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused"); // whole, with a message naming the field
    const int ctrlV = int(Way::CtrlV);
    const int shiftInsert = int(Way::ShiftInsert);
    const int inputMethod = int(Way::InputMethod);
    // Read as the same keys typed; a character a key would refuse refuses it all.
    QTest::newRow("a number replaces the selection") << u" 42.5 "_s << ctrlV << u"42.5"_s << false;
    QTest::newRow("letters are refused") << u"abc"_s << ctrlV << u"12.3"_s << true;
    QTest::newRow("a number with letters is refused whole")
        << u"12kg"_s << ctrlV << u"12.3"_s << true;
    // The last 5 would be the third decimal, so the text is refused whole and not cut to 1.00.
    QTest::newRow("a third decimal refuses it") << u"1.005"_s << ctrlV << u"12.3"_s << true;
    QTest::newRow("Shift+Insert pastes the same way")
        << u"7.5x"_s << shiftInsert << u"12.3"_s << true;
    QTest::newRow("Shift+Insert takes a number") << u"7.5"_s << shiftInsert << u"7.5"_s << false;
    QTest::newRow("an input method's number") << u"42"_s << inputMethod << u"42"_s << false;
    QTest::newRow("an input method's letters are refused")
        << u"12kg"_s << inputMethod << u"12.3"_s << true;
}

// Brings the same text in by one of three routes and expects the same rules on each.
void tst_clsEditNumeric::pastedText()
{
    QFETCH(QString, clipboard);
    QFETCH(int, way);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    ScriptedMsgBox boxes;
    m_box->setFocus();
    m_box->setText(u"12.3"_s);
    // An accepted text has to replace the selection; a refused one must leave the selected text
    // standing.
    m_box->selectAll();
    QApplication::clipboard()->setText(clipboard);
    switch (Way(way)) {
    case Way::CtrlV:
        QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(m_box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::InputMethod: {
        // A commit string reaches the box as an event of its own, without key presses, so a filter
        // on keys alone would not see it.
        QInputMethodEvent commit;
        commit.setCommitString(clipboard);
        QApplication::sendEvent(m_box, &commit);
        break;
    }
    }
    QCOMPARE(m_box->text(), shown);
    // A refused paste reports by message only, also where the same character typed would beep.
    QCOMPARE(m_beeps, 0);
    if (refused) {
        // The message quotes the text exactly as it was offered.
        QCOMPARE(boxes.prompts(),
            QStringList {
                u"\"%1\" is not what this field takes.  Nothing was pasted."_s.arg(clipboard) });
    } else {
        QVERIFY(boxes.prompts().isEmpty());
    }
}

// The box's own menu would paste "abc" as it stands: a right click offers
// none, and the text stays the editor's.
void tst_clsEditNumeric::noMenuPastesAroundTheEditor()
{
    m_box->setFocus();
    m_box->setText(u"12.3"_s);
    QApplication::clipboard()->setText(u"abc"_s);
    // What a right click sends the box.
    const QPoint at(4, m_box->height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, m_box->mapToGlobal(at));
    QApplication::sendEvent(m_box, &rightClick);
    // Gives a menu that opens late the chance to appear before it is looked for.
    QCoreApplication::processEvents();
    // An open context menu would be the active popup. It is closed before the check, so that a
    // failure doesn't leave a popup open for the tests that follow.
    QWidget *menu = QApplication::activePopupWidget();
    if (menu)
        menu->close();
    QVERIFY2(!menu, "the box's own menu was offered");
    QCOMPARE(m_box->text(), u"12.3"_s);
}

void tst_clsEditNumeric::maximumClampsWithTheMessage()
{
    ScriptedMsgBox boxes;
    // Mapping the box again with a third argument sets the maximum.
    m_amount->MapTextBox(m_box, u"ShortCurrency"_s, 100.0f);
    m_box->setFocus();
    m_box->clear();
    // The maximum itself is allowed; only a value above it is cut.
    QTest::keyClicks(m_box, u"100"_s);
    QCOMPARE(m_box->text(), u"100"_s);
    QVERIFY(boxes.shown().isEmpty());
    m_box->clear();
    // "10" passes, and the last 1 makes 101, which is set back to 100 with a single message.
    QTest::keyClicks(m_box, u"101"_s);
    QCOMPARE(m_box->text(), u"100"_s);
    QCOMPARE(boxes.prompts(), QStringList { u"Value cannot exceed 100"_s });
    QCOMPARE(boxes.shown().first().style, 0);
    QCOMPARE(boxes.shown().first().title, u"Spinolog"_s);

    // Switching the test off and on checks at once.
    boxes.clear();
    // With the test off, 150 may stand. Switching it on checks the text already in the box and
    // cuts it to 100.
    m_amount->MaxTest(false);
    m_box->setText(u"150"_s);
    m_amount->MaxTest(true);
    QCOMPARE(m_box->text(), u"100"_s);
    QCOMPARE(boxes.prompts().size(), 1);
    // A new maximum is applied at once too, so the 100 in the box drops to 21 with a second
    // message.
    m_amount->setMax(21);
    QCOMPARE(m_box->text(), u"21"_s);
    QCOMPARE(boxes.prompts().last(), u"Value cannot exceed 21"_s);
}

void tst_clsEditNumeric::enterMovesOnAndLeavingFormats()
{
    m_box->setFocus();
    m_box->clear();
    QTest::keyClicks(m_box, u"12.5"_s);
    // Return moves to the next field as Tab does. The text stays as typed until the focus leaves.
    QTest::keyClick(m_box, Qt::Key_Return);
    QTRY_VERIFY(m_next->hasFocus());
    QCOMPARE(m_box->text(), u"12.50"_s); // formatted when left

    // An empty box counts as zero when it is left and is formatted as such.
    m_box->setFocus();
    m_box->clear();
    QTest::keyClick(m_box, Qt::Key_Tab);
    QTRY_VERIFY(m_next->hasFocus());
    QCOMPARE(m_box->text(), u"0.00"_s);
}

// An unknown style name leaves the format as it is: none on a new object, and later the "#,##0"
// that mapping without a style has set. That format groups thousands and shows no decimals, so
// 1234 becomes "1,234".
void tst_clsEditNumeric::styles()
{
    clsEditNumeric plain;
    QLineEdit box;
    plain.MapTextBox(&box, u"Other"_s);
    QCOMPARE(plain.format(), QString()); // a new object has none
    plain.MapTextBox(&box);
    QCOMPARE(plain.format(), u"#,##0"_s);
    plain.MapTextBox(&box, u"Other"_s);
    QCOMPARE(plain.format(), u"#,##0"_s); // kept
    plain.setValue(Currency::fromString(u"1234"));
    QCOMPARE(box.text(), u"1,234"_s);
}

QTEST_MAIN(tst_clsEditNumeric)
#include "tst_clseditnumeric.moc"
