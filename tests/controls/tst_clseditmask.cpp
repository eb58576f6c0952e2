// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditmask.h"

#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Types into a real text box bound to the masked field.
class tst_clsEditMask : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valueRoundTrip();
    void typingFillsTheDigitsAndSkipsLiterals();
    void refusedAndSwallowedKeys();
    void backspaceAndDelete();
    void clickMovesOffALiteral();
    void extensionTakesLetters();
    void tabMovesOnAndLeavingRestoresLiterals();
    void typedNumberReplacesWhatIsShown();

private:
    // Owns both text boxes; m_box and m_next only point into it.
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    std::unique_ptr<clsEditMask> m_mask;
    int m_beeps = 0;
    // The beeps counted here end with it.
    std::unique_ptr<CoreSession> m_core;
};

// Gives every test an empty phone mask in a window that is active and has its focus in m_box. The
// waits matter because activation and focus may arrive later than the calls that ask for them, and
// the caret position the tests start from is set when the focus comes in.
void tst_clsEditMask::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(u"frmTest"_s);
    m_box = new QLineEdit(m_window.get());
    m_box->setObjectName(u"cHPhone"_s);
    m_next = new QLineEdit(m_window.get());
    m_next->setObjectName(u"cNext"_s);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    m_mask = std::make_unique<clsEditMask>();
    // Mask 1 is the plain phone number of 14 characters. Places for digits are 1 to 3, 6 to 8 and
    // 10 to 13; the positions between them hold literals.
    m_mask->MapTextBox(m_box, 1);
    m_mask->setValue(QString());
    m_beeps = 0;
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_box->setFocus();
    QTRY_VERIFY(m_box->hasFocus());
}

// The mask goes before the box it is bound to, and the session last.
void tst_clsEditMask::cleanup()
{
    m_mask.reset();
    m_window.reset();
    m_core.reset();
}

// Value holds only what stands at the digit places, while Text and the box include the literals.
void tst_clsEditMask::valueRoundTrip()
{
    m_mask->setValue(u"5551234567"_s);
    QCOMPARE(m_box->text(), u"(555) 123-4567"_s);
    QCOMPARE(m_mask->Value(), u"5551234567"_s);
    QCOMPARE(m_mask->Text(), u"(555) 123-4567"_s);
    m_mask->setValue(QString());
    QCOMPARE(m_box->text(), u"(   )    -    "_s);
    // Empty places count as spaces, so an empty phone reads as ten spaces and not as an empty
    // string.
    QCOMPARE(m_mask->Value(), QString(10, u' '));
}

void tst_clsEditMask::typingFillsTheDigitsAndSkipsLiterals()
{
    QCOMPARE(m_box->cursorPosition(), 1); // focus put the caret on the first digit
    QTest::keyClicks(m_box, u"555"_s);
    QCOMPARE(m_box->text(), u"(555)    -    "_s);
    // The third digit fills position 3, and the caret jumps over ")" and the space at 4 and 5 to
    // the next place, 6.
    QCOMPARE(m_box->cursorPosition(), 6);
    QTest::keyClicks(m_box, u"1234567"_s);
    QCOMPARE(m_box->text(), u"(555) 123-4567"_s);
    QCOMPARE(m_box->cursorPosition(), 14);
    QCOMPARE(m_mask->Value(), u"5551234567"_s);
    QCOMPARE(m_beeps, 0);
}

// Sets three outcomes apart: a wrong character beeps, keys without a use here do nothing in
// silence, and a bad paste brings up a message box without a beep.
void tst_clsEditMask::refusedAndSwallowedKeys()
{
    m_mask->setValue(u"5551234567"_s);
    m_box->setCursorPosition(7);
    QTest::keyClick(m_box, Qt::Key_A);
    QCOMPARE(m_box->text(), u"(555) 123-4567"_s);
    QCOMPARE(m_box->cursorPosition(), 7);
    QCOMPARE(m_beeps, 1);

    QTest::keyClick(m_box, Qt::Key_Up);
    QTest::keyClick(m_box, Qt::Key_PageDown);
    QCOMPARE(m_beeps, 1);
    QApplication::clipboard()->setText(u"ab"_s); // letters pasted at digit places
    {
        // Must exist before the paste, so that it takes the message the refusal brings up.
        ScriptedMsgBox boxes;
        QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(boxes.prompts().size(), 1); // refused whole, with a word
    }
    QCOMPARE(m_box->text(), u"(555) 123-4567"_s);
    QCOMPARE(m_box->cursorPosition(), 7);
    QCOMPARE(m_beeps, 1);

    // The caret keys stop only at digit places: Left goes from 7 to 6 and then over the literals
    // to 3, and Right goes from 3 back to 6.
    QTest::keyClick(m_box, Qt::Key_Left);
    QCOMPARE(m_box->cursorPosition(), 6);
    QTest::keyClick(m_box, Qt::Key_Left);
    QCOMPARE(m_box->cursorPosition(), 3);
    QTest::keyClick(m_box, Qt::Key_Right);
    QCOMPARE(m_box->cursorPosition(), 6);
    // End goes behind the last place, to 14, where a digit has nowhere to go and the text stays as
    // it is.
    QTest::keyClick(m_box, Qt::Key_End);
    QCOMPARE(m_box->cursorPosition(), 14);
    QTest::keyClick(m_box, Qt::Key_9);
    QCOMPARE(m_box->text(), u"(555) 123-4567"_s);
    QTest::keyClick(m_box, Qt::Key_Home);
    QCOMPARE(m_box->cursorPosition(), 1);

    m_box->setReadOnly(true); // a locked window: no typing at all
    QTest::keyClicks(m_box, u"99"_s);
    QTest::keyClick(m_box, Qt::Key_Delete);
    QCOMPARE(m_box->text(), u"(555) 123-4567"_s);
}

// Backspace blanks the place before the caret without closing the gap, so the other digits keep
// their places: from position 2, "(555)" becomes "( 55)".
void tst_clsEditMask::backspaceAndDelete()
{
    m_mask->setValue(u"5551234567"_s);
    m_box->setCursorPosition(2);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), u"( 55) 123-4567"_s);
    QCOMPARE(m_box->cursorPosition(), 1);
    QTest::keyClick(m_box, Qt::Key_Backspace); // nothing before: the next one blanks
    QCOMPARE(m_box->text(), u"( 55) 123-4567"_s);
    QCOMPARE(m_box->cursorPosition(), 1);

    // Delete empties the whole field wherever the caret stands, and puts the caret back on the
    // first place.
    m_box->setCursorPosition(11);
    QTest::keyClick(m_box, Qt::Key_Delete);
    QCOMPARE(m_box->text(), u"(   )    -    "_s);
    QCOMPARE(m_box->cursorPosition(), 1);
}

// The click lands at the left edge, before the "(" at position 0, and the caret is moved on to the
// first digit place.
void tst_clsEditMask::clickMovesOffALiteral()
{
    m_mask->setValue(u"5551234567"_s);
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(1, m_box->height() / 2));
    QCOMPARE(m_box->cursorPosition(), 1);
}

void tst_clsEditMask::extensionTakesLetters()
{
    // Mask 2 adds " x" and five more places, 16 to 20, which take letters as well as digits. The
    // same box can be mapped again to change its mask.
    m_mask->MapTextBox(m_box, 2);
    m_mask->setValue(u"5551234567"_s);
    QCOMPARE(m_box->text(), u"(555) 123-4567 x     "_s);
    m_box->setCursorPosition(16);
    QTest::keyClicks(m_box, u"Ab1"_s);
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_box->text(), u"(555) 123-4567 xAb1  "_s);
    // Always one character for each place: ten digits, "Ab1" and two spaces make 15.
    QCOMPARE(m_mask->Value(), u"5551234567Ab1  "_s);
}

// setText goes round the mask and leaves "x" at position 4 and "/" at 9. When the focus leaves the
// box, the literals are put back there and the digits are kept.
void tst_clsEditMask::tabMovesOnAndLeavingRestoresLiterals()
{
    m_box->setText(u"(555x 123/4567"_s); // overwritten by other means
    QTest::keyClick(m_box, Qt::Key_Tab);
    QTRY_VERIFY(m_next->hasFocus());
    QCOMPARE(m_box->text(), u"(555) 123-4567"_s);
}

// The potential patient's phone: a prompt of zeros, typed over from Home and
// then replaced as a whole.
void tst_clsEditMask::typedNumberReplacesWhatIsShown()
{
    m_mask->MapTextBox(m_box, 2);
    m_box->setText(u"(000) 000-0000 x     "_s);
    // Home goes to the first place, so the ten digits overwrite the zeros one by one.
    QTest::keyClick(m_box, Qt::Key_Home);
    QTest::keyClicks(m_box, u"5035551234"_s);
    QCOMPARE(m_box->text(), u"(503) 555-1234 x     "_s);
    QCOMPARE(m_mask->Value(), u"5035551234     "_s);
    // filledText leaves out the extension with its " x" while nothing is typed there, whereas
    // Value above still carries its five spaces.
    QCOMPARE(m_mask->filledText(), u"(503) 555-1234"_s);

    // The selection starts on the "(", yet the first digit typed goes to the first place, and the
    // literals survive.
    QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_box->selectedText(), m_box->text());
    QTest::keyClicks(m_box, u"2125550000"_s);
    QCOMPARE(m_box->text(), u"(212) 555-0000 x     "_s);

    // A click before the "(" and a digit: the number starts again there.
    m_box->setCursorPosition(0);
    // Only the first place changes, from 212 to 912; the remaining digits stay.
    QTest::keyClick(m_box, Qt::Key_9);
    QCOMPARE(m_box->text(), u"(912) 555-0000 x     "_s);
    QCOMPARE(m_beeps, 0);
    // Past the last place there is nothing to type into.
    QTest::keyClick(m_box, Qt::Key_End);
    // Each of the two digits is refused with a beep of its own, which takes the count from 0 to 2.
    QTest::keyClicks(m_box, u"12"_s);
    QCOMPARE(m_mask->filledText(), u"(912) 555-0000"_s);
    QCOMPARE(m_beeps, 2);
}

QTEST_MAIN(tst_clsEditMask)
#include "tst_clseditmask.moc"
