// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditnumeric.h"
#include "controls/clseditnumericbuddy.h"
#include "controls/clseditpercentfixed.h"
#include "controls/kveditnumeric.h"
#include "controls/refusedkeybeep.h"
#include "controls/wholenumberkeys.h"

#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"

#include "platform/vb/currency.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// Every kind of numeric field of the program, typed into with real keys: the
// text shown, the value the window would store and the beeps of the refused
// keys, from every caret position and from the selections a user makes.
using namespace Qt::StringLiterals;

namespace {

// One numeric field as a window sets it up.
struct NumericField
{
    // Also the parent of the inner edit where the field is a compound widget; lineEditOf() finds
    // the QLineEdit from here.
    QWidget *box = nullptr; // where the keys go
    std::function<void(const QString &)> setText;
    std::function<QString()> shown;
    // Read after the keys were typed, so it shows what the field's own code makes of the text, not
    // only what is displayed.
    std::function<double()> stored;
    // Held as void so that editors of different classes fit one struct; shared_ptr still runs the
    // right destructor. It must live as long as the struct, because stored may refer into the
    // editor.
    std::shared_ptr<void> editor; // the field editor, where there is one
};
using MakeField = NumericField (*)(QWidget &window);

// The window must already have its layout, as typing() gives it one before it calls a field maker.
// The window owns the box.
QLineEdit *addBox(QWidget &window)
{
    auto *box = new QLineEdit(&window);
    window.layout()->addWidget(box);
    return box;
}

// amount is captured by reference, so editor has to be the object that keeps it alive. Passing an
// editor that does not own amount would leave stored dangling.
NumericField lineField(QLineEdit *box, clsEditNumeric &amount, std::shared_ptr<void> editor)
{
    return NumericField { box, [box](const QString &text) { box->setText(text); },
        [box] { return box->text(); }, [&amount] { return amount.Value().toDouble(); },
        std::move(editor) };
}

// The editor goes in twice: once as the amount to read, once as the shared_ptr that keeps it alive
// after this function returns.
NumericField money(QWidget &window)
{
    auto amount = std::make_shared<clsEditNumeric>();
    QLineEdit *box = addBox(window);
    amount->MapTextBox(box, u"ShortCurrency"_s);
    return lineField(box, *amount, amount);
}

NumericField wholeNumber(QWidget &window)
{
    auto amount = std::make_shared<clsEditNumeric>();
    QLineEdit *box = addBox(window);
    amount->MapTextBox(box);
    return lineField(box, *amount, amount);
}

// The amount read belongs to percent, so percent itself is handed over as the editor to keep
// alive.
NumericField percentage(QWidget &window)
{
    auto percent = std::make_shared<clsEditPercentFixed>();
    QLineEdit *box = addBox(window);
    auto *method = new QComboBox(&window);
    window.layout()->addWidget(method);
    percent->MapControls(box, method);
    percent->setMethod(0);
    return lineField(box, percent->Amount(), percent);
}

NumericField claimSplit(QWidget &window)
{
    auto split = std::make_shared<clsEditNumericBuddy>();
    QLineEdit *first = addBox(window);
    QLineEdit *second = addBox(window);
    split->MapControls(first, second, 100);
    // The lambda holds its own shared_ptr, so split lives until the connection goes with the first
    // box, even after the NumericField is gone.
    QObject::connect(first, &QLineEdit::textChanged, first, [split] { split->UpdateBuddy(); });
    return lineField(first, split->First(), split);
}

NumericField designerNumber(QWidget &window)
{
    auto *box = new kvEditNumeric(&window);
    window.layout()->addWidget(box);
    box->setMax(999);
    box->setMaxTest(true);
    return NumericField { box, [box](const QString &text) { box->setText(text); },
        [box] { return box->text(); }, [box] { return box->Value(); }, nullptr };
}

NumericField spinBox(QWidget &window)
{
    auto *box = new QSpinBox(&window);
    window.layout()->addWidget(box);
    // QSpinBox stops at 99 by default, which would cut the start value 150 of the rows below.
    box->setMaximum(999);
    RefusedKeyBeep::watch(*box);
    return NumericField { box,
        [box](const QString &text) {
            // An empty text would turn into 0 through toInt() and show "0", so the typed digits
            // would not start from an empty field.
            if (text.isEmpty())
                box->clear();
            else
                box->setValue(text.toInt());
        },
        [box] { return box->text(); }, [box] { return double(box->value()); }, nullptr };
}

// A box of degrees as the orthopaedic tests' window has one: a line edit
// taking whole numbers up to 360.
NumericField degreeBox(QWidget &window)
{
    QLineEdit *box = addBox(window);
    box->setValidator(new QIntValidator(0, 360, box));
    WholeNumberKeys::install(box);
    return NumericField { box, [box](const QString &text) { box->setText(text); },
        [box] { return box->text(); }, [box] { return box->text().toDouble(); }, nullptr };
}

// How the user selects before typing; the caret stands at the end first.
using Selecting = void (*)(QWidget *box);

void ctrlA(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
}
void homeShiftEnd(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
}
// Needs the caret at the end: in "12.34" it selects the "4", and typing 5 then gives "12.35".
void shiftLeft(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
}

struct TypingCase
{
    // The rows of typing_data() fill these members by position, so a changed order here has to be
    // followed in all of them.
    MakeField field;
    QString start;
    Selecting select; // nullptr: without a selection, from every caret position
    QString typed;
    QString shown;
    double stored;
    int beeps; // for each caret position
};

// Keys go to the outer widget, but caret and selection can be read only from a QLineEdit; a spin
// box keeps its own as a child. Returns nullptr when there is none, which typing() checks.
QLineEdit *lineEditOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit;
    return box->findChild<QLineEdit *>();
}

} // namespace

// The macro has to stand at global scope, hence after the namespace closes. It lets the test table
// carry a TypingCase as one column.
Q_DECLARE_METATYPE(TypingCase)

class tst_NumericKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typing_data();
    void typing();

private:
    std::unique_ptr<CoreSession> m_core;
    int m_beeps = 0;
};

void tst_NumericKeys::init()
{
    // Ends the old session before the next is built; the assignment alone would create the new one
    // while the old still lived.
    m_core.reset();
    m_core = bareCoreSession();
    m_beeps = 0;
    setBeepHandler([this] { ++m_beeps; });
}

// Qt Test runs this after each row, failed ones included. The window and editors of typing() are
// gone by then, so the session outlives them.
void tst_NumericKeys::cleanup()
{
    m_core.reset();
}

void tst_NumericKeys::typing_data()
{
    QTest::addColumn<TypingCase>("row");
    const auto add = [](const char *name, const TypingCase &row) { QTest::newRow(name) << row; };
    // Money ("0.00").
    add("money: Ctrl+A, 250", { money, u"0.00"_s, ctrlA, u"250"_s, u"250"_s, 250, 0 });
    add("money: Home, Shift+End, 250",
        { money, u"0.00"_s, homeShiftEnd, u"250"_s, u"250"_s, 250, 0 });
    add("money: Shift+Left replaces the last decimal",
        { money, u"12.34"_s, shiftLeft, u"5"_s, u"12.35"_s, 12.35, 0 });
    // The last key is a capital letter O, not a zero: x and O beep, 1 and 4 stay.
    add("money: 1x4O, the letters beep", { money, QString(), nullptr, u"1x4O"_s, u"14"_s, 14, 2 });
    add("money: a letter is refused", { money, u"12.3"_s, nullptr, u"x"_s, u"12.3"_s, 12.3, 1 });
    add("money: a minus is refused", { money, u"12.3"_s, nullptr, u"-"_s, u"12.3"_s, 12.3, 1 });
    add("money: a letter over a selection keeps it",
        { money, u"12.34"_s, ctrlA, u"x"_s, u"12.34"_s, 12.34, 1 });
    // With the caret at 0 the result is still "12.34", not "412.3".
    add("money: a digit goes to the end",
        { money, u"12.3"_s, nullptr, u"4"_s, u"12.34"_s, 12.34, 0 });
    add("money: a third decimal is refused",
        { money, u"12.34"_s, nullptr, u"5"_s, u"12.34"_s, 12.34, 1 });
    add("money: a point goes to the end", { money, u"12"_s, nullptr, u"."_s, u"12."_s, 12, 0 });
    add("money: a second point is refused",
        { money, u"12.3"_s, nullptr, u"."_s, u"12.3"_s, 12.3, 1 });
    // Whole numbers ("#,##0").
    add("whole: a point is refused", { wholeNumber, u"12"_s, nullptr, u"."_s, u"12"_s, 12, 1 });
    // The digits after the refused point are refused too, otherwise 525 would be stored: ".", "2"
    // and "5" make three beeps.
    add("whole: 5.25, the point and its fraction refused",
        { wholeNumber, QString(), nullptr, u"5.25"_s, u"5"_s, 5, 3 });
    add("whole: Ctrl+A, 5x0", { wholeNumber, u"1,234"_s, ctrlA, u"5x0"_s, u"50"_s, 50, 1 });
    // Percentage or fixed amount.
    add("percent: Home, Shift+End, 25",
        { percentage, u"10.00"_s, homeShiftEnd, u"25"_s, u"25"_s, 25, 0 });
    // Unlike a point, a refused minus does not stop the digits after it, so 5 is still taken.
    add("percent: 2-5", { percentage, QString(), nullptr, u"2-5"_s, u"25"_s, 25, 1 });
    // Claim split.
    add("split: Ctrl+A, 3x0", { claimSplit, u"100.00"_s, ctrlA, u"3x0"_s, u"30"_s, 30, 1 });
    // The clinical windows' numeric fields.
    add("field: 1x8O", { designerNumber, QString(), nullptr, u"1x8O"_s, u"18"_s, 18, 2 });
    add("field: Ctrl+A, 180", { designerNumber, u"150"_s, ctrlA, u"180"_s, u"180"_s, 180, 0 });
    add("field: Shift+Left, 6", { designerNumber, u"150"_s, shiftLeft, u"6"_s, u"156"_s, 156, 0 });
    add("spin box: 1x8O", { spinBox, QString(), nullptr, u"1x8O"_s, u"18"_s, 18, 2 });
    add("spin box: a minus is refused", { spinBox, u"15"_s, nullptr, u"-"_s, u"15"_s, 15, 1 });
    add("spin box: Ctrl+A, 250", { spinBox, u"150"_s, ctrlA, u"250"_s, u"250"_s, 250, 0 });
    add("spin box: Home, Shift+End, 2x5",
        { spinBox, u"150"_s, homeShiftEnd, u"2x5"_s, u"25"_s, 25, 1 });
    add("spin box: Shift+Left, 6", { spinBox, u"150"_s, shiftLeft, u"6"_s, u"156"_s, 156, 0 });
    add("spin box: 22.5, the point and its fraction refused",
        { spinBox, QString(), nullptr, u"22.5"_s, u"22"_s, 22, 2 });
    add("spin box: Ctrl+A, 98.6", { spinBox, u"150"_s, ctrlA, u"98.6"_s, u"98"_s, 98, 2 });
    // The comma is refused alone and the 5 after it is accepted, giving 15 with one beep, where
    // "22.5" loses its last digit as well.
    add("spin box: a comma is refused", { spinBox, QString(), nullptr, u"1,5"_s, u"15"_s, 15, 1 });
    add("degrees: 22.5, the point and its fraction refused",
        { degreeBox, QString(), nullptr, u"22.5"_s, u"22"_s, 22, 2 });
    add("degrees: 1x5, the letter beeps",
        { degreeBox, QString(), nullptr, u"1x5"_s, u"15"_s, 15, 1 });
    add("degrees: Ctrl+A, 45.25", { degreeBox, u"30"_s, ctrlA, u"45.25"_s, u"45"_s, 45, 3 });
}

void tst_NumericKeys::typing()
{
    QFETCH(TypingCase, row);
    QWidget window;
    new QVBoxLayout(&window);
    // Declared after window, so it is destroyed first and releases its editor while the boxes
    // still exist.
    NumericField field = row.field(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field.box->setFocus();
    QTRY_VERIFY(field.box->hasFocus());
    QLineEdit *edit = lineEditOf(field.box);
    QVERIFY(edit);

    // Without a selection the same holds wherever the caret stands.
    const int carets = row.select ? 1 : int(row.start.size()) + 1;
    // "12.3" gives five passes, carets 0 to 4; an empty start gives one. A failed check returns
    // from the function, so later positions are then not tried.
    for (int caret = 0; caret < carets; ++caret) {
        const QString at = u"caret %1"_s.arg(caret);
        // The pass before has changed the text, so each one starts again from row.start.
        field.setText(row.start);
        // The selecting functions count on the caret standing at the end; shiftLeft() would
        // otherwise pick another character.
        QTest::keyClick(field.box, Qt::Key_End);
        if (row.select) {
            row.select(field.box);
            QVERIFY2(edit->hasSelectedText(), qPrintable(at));
        } else {
            QTest::keyClick(field.box, Qt::Key_Home);
            for (int step = 0; step < caret; ++step)
                QTest::keyClick(field.box, Qt::Key_Right);
            QCOMPARE(edit->cursorPosition(), caret);
        }
        // Compared at the end only in rows without a selection whose text stays as it was.
        const int before = edit->cursorPosition();
        // Reset after the caret is placed, so that only the typed keys count and row.beeps holds
        // for a single pass.
        m_beeps = 0;
        QTest::keyClicks(field.box, row.typed);
        QVERIFY2(field.shown() == row.shown,
            qPrintable(at + u": shows "_s + field.shown() + u", not "_s + row.shown));
        // qFuzzyCompare() compares relatively and is no use against 0; adding 1 to both sides
        // keeps them away from it.
        QVERIFY2(qFuzzyCompare(field.stored() + 1, row.stored + 1),
            qPrintable(at + u": stores "_s + QString::number(field.stored())));
        QVERIFY2(m_beeps == row.beeps, qPrintable(at + u": beeps %1"_s.arg(m_beeps)));
        // A refused key leaves the caret where it was.
        if (row.shown == row.start && !row.select)
            QCOMPARE(edit->cursorPosition(), before);
    }
}

QTEST_MAIN(tst_NumericKeys)
#include "tst_numerickeys.moc"
