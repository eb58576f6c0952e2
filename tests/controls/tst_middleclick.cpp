// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditmask.h"
#include "controls/clseditnumeric.h"
#include "controls/clseditpercentfixed.h"
#include "controls/clssmartdate.h"
#include "controls/clssmarttime.h"
#include "controls/kveditnumeric.h"
#include "controls/refusedkeybeep.h"
#include "controls/wholenumberkeys.h"

#include "core/modsgocommonfunctions.h"
#include "platform/vb/currency.h"
#include "platform/widgets/nullabledateedit.h"
#include "platform/widgets/nullabletimeedit.h"
#include "support/barecoresession.h"
#include "support/keysequence.h"
#include "support/scriptedmsgbox.h"
#include "support/testshard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <iterator>
#include <memory>
#include <random>

// The X11 selection that a middle-click pastes, and text dropped, into the
// real box of every field kind: it is read as the field reads a paste, or
// refused whole with a message naming the field, the field keeping its text.
// Runs on an X server of its own (the selection is X11's alone).
using namespace Qt::StringLiterals;

namespace {

enum class Kind {
    Numeric, // "#,##0" with the deductible's maximum
    Money, // "0.00"
    Percent, // as "%", capped at 100
    WholeNumber, // kvEditNumeric
    Degrees, // a line edit of whole numbers with a validator of its own
    DigitsOnly, // a line edit of digits only (the range-of-motion cell, the C-4 percentage)
    SpinBox, // a spin box of whole numbers 0 to 999
    AmountSpinBox, // a spin box of amounts 0.00 to 9999.99
    Phone,
    Zip,
    Ssn,
    SmartDate,
    DatePicker,
    SmartTime,
    TimePicker,
};

enum class Click { AtStart, AtEnd };

// How text comes in under the pointer: the X11 selection by the middle
// button, or a drop of text/plain at the same place.
enum class Pointer { MiddleClick, Drop };

// What the field shows once the selection is pasted: a text of its own, or
// the text the same text pasted by Ctrl+V gives (a paste is one reading,
// however it comes).
constexpr const char *AsCtrlV = "<as Ctrl+V>";

// A field read by an editor of its own keeps its text to the editor's keys:
// it takes no drop. A box read by its validator takes one as a paste.
bool takesDrops(Kind kind)
{
    return kind == Kind::Degrees || kind == Kind::DigitsOnly;
}

struct Row
{
    Kind kind;
    const char *held; // what the field shows before
    const char *selection;
    Click click;
    const char *shown; // AsCtrlV, or the text shown after the middle-click
    bool refused; // a message naming the field, the text kept
};

} // namespace

Q_DECLARE_METATYPE(Row)
Q_DECLARE_METATYPE(Kind)

class tst_MiddleClick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void middleClick_data();
    void middleClick() { insertUnderPointer(Pointer::MiddleClick); }
    void dropped_data() { middleClick_data(); }
    void dropped() { insertUnderPointer(Pointer::Drop); }
    void pastedByCtrlVToo_data() { middleClick_data(); }
    void pastedByCtrlVToo();
    void datePicker_data();
    void datePicker();
    void middleClickIsAPaste_data();
    void middleClickIsAPaste();

private:
    // The field of the kind in a small window, labelled "Amount", holding
    // `held`, entered by Tab; its text box.
    QLineEdit *openField(Kind kind, const QString &held);
    // The text put in at the start or the end of the box by the middle
    // button or a drop.
    void putUnderPointer(QLineEdit *box, Click click, const QString &text, Pointer pointer);
    void insertUnderPointer(Pointer pointer);
    // Ctrl+V where the keys go: the field holding the focus.
    void pasteByKeys(const QString &text);
    // The open field holds `held` again, as the program sets it.
    void hold(const QString &held);
    // The field entered by Tab from the field before it; false when it did
    // not take the focus.
    bool enter();
    // What the field shows and said after each step of the keys, from
    // `held`, entered by Tab; every middle-click played instead as the caret
    // put at the start and Ctrl+V when `asCtrlV`.
    QStringList trace(const QString &held, const KeySequence &keys, bool asCtrlV);

    std::unique_ptr<CoreSession> m_core;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<clsEditNumeric> m_numeric;
    std::unique_ptr<clsEditPercentFixed> m_percent;
    std::unique_ptr<clsEditMask> m_mask;
    std::unique_ptr<clsSmartDate> m_date;
    std::unique_ptr<clsSmartTime> m_time;
    QWidget *m_field = nullptr; // the open field, in m_window
    QLineEdit *m_box = nullptr; // its text box
    int m_beeps = 0;
};

void tst_MiddleClick::initTestCase()
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        QSKIP("No X11 selection here: the test runs on an X server (xvfb-run)");
}

void tst_MiddleClick::init()
{
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
}

void tst_MiddleClick::cleanup()
{
    m_numeric.reset();
    m_percent.reset();
    m_mask.reset();
    m_date.reset();
    m_time.reset();
    m_window.reset();
    m_core.reset();
}

QLineEdit *tst_MiddleClick::openField(Kind kind, const QString &held)
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QFormLayout(m_window.get());
    auto *before = new QLineEdit(m_window.get());
    before->setObjectName(u"cBefore"_s);
    layout->addRow(u"Before:"_s, before);
    QWidget *field = nullptr;
    QLineEdit *box = nullptr;
    QComboBox *method = nullptr; // a percentage's
    const auto plainBox = [&] {
        box = new QLineEdit(m_window.get());
        field = box;
    };
    switch (kind) {
    case Kind::Numeric:
        plainBox();
        m_numeric = std::make_unique<clsEditNumeric>();
        m_numeric->MapTextBox(box, std::nullopt, 32767.0f);
        break;
    case Kind::Money:
        plainBox();
        m_numeric = std::make_unique<clsEditNumeric>();
        m_numeric->MapTextBox(box, u"ShortCurrency"_s);
        break;
    case Kind::Percent:
        plainBox();
        method = new QComboBox(m_window.get());
        m_percent = std::make_unique<clsEditPercentFixed>();
        m_percent->MapControls(box, method);
        m_percent->setMethod(0);
        break;
    case Kind::WholeNumber:
        box = new kvEditNumeric(m_window.get());
        field = box;
        break;
    case Kind::Degrees:
        plainBox();
        box->setValidator(new QIntValidator(0, 360, box));
        WholeNumberKeys::install(box);
        break;
    case Kind::DigitsOnly:
        plainBox();
        WholeNumberKeys::install(box, WholeNumberKeys::Characters::DigitsOnly);
        break;
    case Kind::Phone:
    case Kind::Zip:
    case Kind::Ssn:
        plainBox();
        m_mask = std::make_unique<clsEditMask>();
        m_mask->MapTextBox(box, kind == Kind::Phone ? 1 : kind == Kind::Zip ? 3 : 4);
        break;
    case Kind::SmartDate:
        plainBox();
        m_date = std::make_unique<clsSmartDate>();
        m_date->setTextBox(box);
        break;
    case Kind::SmartTime:
        plainBox();
        m_time = std::make_unique<clsSmartTime>();
        m_time->setTextBox(box);
        break;
    case Kind::SpinBox:
    case Kind::AmountSpinBox: {
        QAbstractSpinBox *spinBox = nullptr;
        if (kind == Kind::SpinBox) {
            auto *whole = new QSpinBox(m_window.get());
            whole->setRange(0, 999);
            spinBox = whole;
        } else {
            auto *amount = new QDoubleSpinBox(m_window.get());
            amount->setRange(0, 9999.99);
            spinBox = amount;
        }
        // As every spin box of the program is watched when first shown.
        RefusedKeyBeep::watch(*spinBox);
        field = spinBox;
        box = spinBox->findChild<QLineEdit *>();
        break;
    }
    case Kind::DatePicker:
        field = new NullableDateEdit(m_window.get());
        box = field->findChild<QLineEdit *>();
        break;
    case Kind::TimePicker:
        field = new NullableTimeEdit(m_window.get());
        box = field->findChild<QLineEdit *>();
        break;
    }
    field->setObjectName(u"cAmount"_s);
    layout->addRow(u"&Amount:"_s, field);
    if (method)
        layout->addRow(u"Method:"_s, method);
    m_field = field;
    m_box = box;
    hold(held);
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return nullptr;
    return enter() ? box : nullptr;
}

void tst_MiddleClick::hold(const QString &held)
{
    QWidget *field = m_field;
    QLineEdit *box = m_box;
    // What the field holds, set as the program sets it (a numeric field
    // left empty by the user holds no text).
    if (m_numeric || m_percent) {
        clsEditNumeric &amount = m_numeric ? *m_numeric : m_percent->Amount();
        if (held.isEmpty())
            amount.setText(QString());
        else
            amount.setValue(Currency::fromString(held));
    } else if (m_mask)
        m_mask->setValue(held);
    else if (m_date)
        m_date->setValue(held.isEmpty() ? QVariant() : QVariant(held));
    else if (m_time)
        m_time->setValue(held.isEmpty() ? QVariant() : QVariant(held));
    else if (auto *picker = qobject_cast<NullableDateTimeEdit *>(field))
        picker->setValue(held.isEmpty() ? QVariant() : QVariant(held));
    else if (auto *spinBox = qobject_cast<QSpinBox *>(field))
        spinBox->setValue(held.toInt());
    else if (auto *amount = qobject_cast<QDoubleSpinBox *>(field))
        amount->setValue(held.toDouble());
    else
        box->setText(held);
}

bool tst_MiddleClick::enter()
{
    auto *before = m_window->findChild<QLineEdit *>(u"cBefore"_s);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    return m_field->hasFocus() || m_box->hasFocus();
}

void tst_MiddleClick::putUnderPointer(
    QLineEdit *box, Click click, const QString &text, Pointer pointer)
{
    const QPoint at(click == Click::AtStart ? 2 : box->width() - 2, box->height() / 2);
    if (pointer == Pointer::Drop) {
        // Dragged in over the box and dropped: a box that takes no drop
        // refuses the drag as it enters.
        QMimeData dragged;
        dragged.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &drop);
        return;
    }
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), text);
    QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier, at);
}

void tst_MiddleClick::pasteByKeys(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : m_box, Qt::Key_V, Qt::ControlModifier);
}

void tst_MiddleClick::middleClick_data()
{
    QTest::addColumn<Row>("row");
    const auto start = Click::AtStart;
    const auto end = Click::AtEnd;
    // The cases of the report, named by their number there.
    QTest::newRow("6: n/a into the deductible holding 250.00 is refused whole")
        << Row { Kind::Money, "250", "n/a", end, "250.00", true };
    QTest::newRow("6: a-12.3 into the phone 5035551234 is refused whole")
        << Row { Kind::Phone, "5035551234", "a-12.3", end, "(503) 555-1234", true };
    QTest::newRow("6: abc-12.345x into a digits-only box is refused whole")
        << Row { Kind::DigitsOnly, "45", "abc-12.345x", end, "45", true };
    QTest::newRow("7: 12.5 into the visits is refused, never 13")
        << Row { Kind::DigitsOnly, "4", "12.5", end, "4", true };
    QTest::newRow("7: -3 into the visits is refused")
        << Row { Kind::DigitsOnly, "4", "-3", end, "4", true };
    QTest::newRow("7: 1e2 into the visits is refused, never 100")
        << Row { Kind::DigitsOnly, "4", "1e2", end, "4", true };
    QTest::newRow("7: 45.5 into the range-of-motion cell is refused")
        << Row { Kind::DigitsOnly, "", "45.5", end, "", true };
    QTest::newRow("7: 4x0 into the range-of-motion cell is refused")
        << Row { Kind::DigitsOnly, "", "4x0", end, "", true };
    QTest::newRow("7: ten into the C-4 percentage is refused")
        << Row { Kind::DigitsOnly, "0", "ten", end, "0", true };
    QTest::newRow("11: 2O into a whole number is refused")
        << Row { Kind::WholeNumber, "", "2O", end, "", true };
    // Each kind takes what its reading takes.
    QTest::newRow("numeric: digits go to the end")
        << Row { Kind::Numeric, "1234", "5", start, "1,2345", false };
    QTest::newRow("numeric: an amount grouped as shown")
        << Row { Kind::Numeric, "", "12,345", end, "12345", false };
    QTest::newRow("numeric: a fraction is refused")
        << Row { Kind::Numeric, "250", "250.00", end, "250", true };
    QTest::newRow("numeric: past the maximum, the maximum")
        << Row { Kind::Numeric, "", "99999", end, "32767", false };
    QTest::newRow("money: an amount") << Row { Kind::Money, "", "12.34", end, "12.34", false };
    QTest::newRow("money: a third decimal refuses the paste")
        << Row { Kind::Money, "", "12.345", end, "", true };
    QTest::newRow("money: blanks around it left out")
        << Row { Kind::Money, "", " 42.5\n", end, "42.5", false };
    QTest::newRow("percent: 150 is the cap") << Row { Kind::Percent, "", "150", end, "100", false };
    QTest::newRow("percent: a sign refuses the paste")
        << Row { Kind::Percent, "10", "-5", end, "10.00", true };
    QTest::newRow("whole number: digits") << Row { Kind::WholeNumber, "", "45", end, "45", false };
    QTest::newRow("whole number: a fraction is refused")
        << Row { Kind::WholeNumber, "3", "12.5", end, "3", true };
    QTest::newRow("degrees: within the range") << Row { Kind::Degrees, "", "90", end, "90", false };
    QTest::newRow("degrees: a fraction is refused")
        << Row { Kind::Degrees, "", "22.5", end, "", true };
    QTest::newRow("digits only: digits at the click")
        << Row { Kind::DigitsOnly, "45", "1", start, "145", false };
    QTest::newRow("phone: as printed")
        << Row { Kind::Phone, "", "(503) 555-1234", start, "(503) 555-1234", false };
    QTest::newRow("phone: ten digits")
        << Row { Kind::Phone, "", "5035551234", start, "(503) 555-1234", false };
    QTest::newRow("phone: dotted, refused whole")
        << Row { Kind::Phone, "", "503.555.1234", start, "(   )    -    ", true };
    QTest::newRow("zip: zip+4") << Row { Kind::Zip, "", "97201-1234", start, "97201-1234", false };
    QTest::newRow("zip: letters refused")
        << Row { Kind::Zip, "97201", "ABCDE", start, "97201-    ", true };
    QTest::newRow("ssn: as printed")
        << Row { Kind::Ssn, "", "123-45-6789", start, "123-45-6789", false };
    QTest::newRow("ssn: a slash refused whole")
        << Row { Kind::Ssn, "", "123/45/6789", start, "   -  -    ", true };
    // The time fields read a paste as their keys typed.
    QTest::newRow("smart time: a time")
        << Row { Kind::SmartTime, "", "0930A", start, AsCtrlV, false };
    QTest::newRow("smart time: n/a refused whole")
        << Row { Kind::SmartTime, "", "n/a", start, AsCtrlV, true };
    QTest::newRow("time picker: n/a refused whole")
        << Row { Kind::TimePicker, "", "n/a", start, AsCtrlV, true };
    // The smart date reads a paste as a whole date, or refuses it whole.
    QTest::newRow("smart date: a date")
        << Row { Kind::SmartDate, "", "06/30/2005", start, AsCtrlV, false };
    QTest::newRow("smart date: n/a refused whole")
        << Row { Kind::SmartDate, "", "n/a", start, AsCtrlV, true };
    QTest::newRow("smart date: digits at the start of a date held overwrite it")
        << Row { Kind::SmartDate, "2007-01-28", "06302005", start, "06-30-2005 Thu", false };
    // A spin box reads what comes in as its keys, and names its field.
    QTest::newRow("spin box: digits") << Row { Kind::SpinBox, "4", "5", end, "45", false };
    QTest::newRow("spin box: 12.5 is refused whole, never 13")
        << Row { Kind::SpinBox, "4", "12.5", end, "4", true };
    QTest::newRow("spin box: n/a is refused whole")
        << Row { Kind::SpinBox, "4", "n/a", start, "4", true };
    QTest::newRow("amount spin box: an amount")
        << Row { Kind::AmountSpinBox, "250", "1", start, "1250.00", false };
    QTest::newRow("amount spin box: n/a is refused whole")
        << Row { Kind::AmountSpinBox, "250", "n/a", end, "250.00", true };
}

void tst_MiddleClick::insertUnderPointer(Pointer pointer)
{
    QFETCH(Row, row);
    const QString held = QString::fromLatin1(row.held);
    const QString selection = QString::fromLatin1(row.selection);
    QString shown = QString::fromLatin1(row.shown);
    if (shown == QLatin1String(AsCtrlV)) {
        // The same text pasted by its keys into the same field, holding the same.
        {
            QLineEdit *twin = openField(row.kind, held);
            QVERIFY(twin);
            const QString before = twin->text();
            ScriptedMsgBox boxes;
            pasteByKeys(selection);
            shown = twin->text();
            QCOMPARE(boxes.prompts().size(), row.refused ? 1 : 0);
            if (row.refused)
                QCOMPARE(shown, before);
        }
        cleanup();
        init();
    }
    QLineEdit *box = openField(row.kind, held);
    QVERIFY2(box, "the field has the focus");
    ScriptedMsgBox boxes;
    if (pointer == Pointer::Drop && !takesDrops(row.kind)) {
        // The drag is refused as it enters: nothing changes, nothing is said.
        const QString before = box->text();
        putUnderPointer(box, row.click, selection, pointer);
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), before);
        QCOMPARE(boxes.prompts().size(), 0);
        return;
    }
    putUnderPointer(box, row.click, selection, pointer);
    // A smart date reads what the line edit took once the line edit is done.
    QCoreApplication::processEvents();
    QCOMPARE(box->text(), shown);
    if (row.refused) {
        QCOMPARE(boxes.prompts().size(), 1);
        const bool ownMessage = QString::fromLatin1(row.shown) != QLatin1String(AsCtrlV);
        QVERIFY2(!ownMessage || boxes.prompts().constFirst().contains(u"the field \"Amount\""_s),
            qPrintable(boxes.prompts().constFirst()));
        QVERIFY(!ownMessage || boxes.prompts().constFirst().endsWith(u"Nothing was pasted."_s));
    } else {
        QVERIFY2(boxes.prompts().isEmpty() || boxes.prompts().constFirst().startsWith(u"Value"_s),
            qPrintable(boxes.prompts().join(u"; "_s)));
    }
}

// Ctrl+V reads the same text as the middle-click does (both are a paste).
void tst_MiddleClick::pastedByCtrlVToo()
{
    QFETCH(Row, row);
    if (QString::fromLatin1(row.shown) == QLatin1String(AsCtrlV))
        QSKIP("compared with Ctrl+V by the middle-click's own row");
    QLineEdit *box = openField(row.kind, QString::fromLatin1(row.held));
    QVERIFY(box);
    // Ctrl+V pastes over what Tab selected; the middle-click pastes at the
    // click. The caret is put where the click puts it.
    box->setCursorPosition(row.click == Click::AtStart ? 0 : int(box->text().size()));
    ScriptedMsgBox boxes;
    pasteByKeys(QString::fromLatin1(row.selection));
    QCOMPARE(box->text(), QString::fromLatin1(row.shown));
    QCOMPARE(boxes.prompts().size() == 1 && !boxes.prompts().constFirst().startsWith(u"Value"_s),
        row.refused);
}

namespace {

// How the date picker was entered before the text comes in.
enum class Entry {
    Tab, // its month selected, as Qt selects it
    Click, // a click at the start of its text
    SelectAll, // Ctrl+A
    DaySelected,
};

// Text that comes in where the keys go, besides the ways under the pointer.
constexpr int CtrlV = -1;
constexpr int InputMethod = -2;
constexpr int CtrlVIntoTheLine = -3; // given to the picker's line itself

// A text put into the date picker: what it shows, and holds once taken,
// after Ctrl+V or an input method's commit (at the caret, over what is
// selected) and after a
// middle-click at the start of its text (there, nothing selected); nullptr
// when the text is refused whole, the picker showing and holding what it
// did, with a message naming the field. A paste is its characters typed
// (docs/typed-dates.md): into no date, or over a part or all of a date
// selected, they type a new date from the first part; at the start of a date
// held they overwrite it digit by digit, where a "/" asks for the calendar,
// which no paste opens. The picker takes no drop.
struct PickerRow
{
    const char *held; // "yyyy-MM-dd", or "" for none
    Entry entry;
    const char *text;
    const char *byKeys;
    const char *underPointer;
};

} // namespace

Q_DECLARE_METATYPE(PickerRow)
Q_DECLARE_METATYPE(Pointer)

void tst_MiddleClick::datePicker_data()
{
    QTest::addColumn<PickerRow>("row");
    QTest::addColumn<int>("way"); // a Pointer, or one of the ways where the keys go
    const struct
    {
        const char *name;
        PickerRow row;
    } rows[] = {
        { "empty, by Tab: a date", { "", Entry::Tab, "06/30/2005", "06/30/2005", "06/30/2005" } },
        { "empty, by Tab: n/a", { "", Entry::Tab, "n/a", nullptr, nullptr } },
        { "empty, by a click: digits",
            { "", Entry::Click, "06302005", "06/30/2005", "06/30/2005" } },
        { "empty, by a click: no month 13", { "", Entry::Click, "13/45/2020", nullptr, nullptr } },
        { "empty, Ctrl+A: a date short",
            { "", Entry::SelectAll, "1/3/2020", "01/03/2020", "01/03/2020" } },
        { "holding, by Tab: a date over the month",
            { "2007-01-28", Entry::Tab, "06/30/2005", "06/30/2005", nullptr } },
        { "holding, by Tab: digits",
            { "2007-01-28", Entry::Tab, "06302005", "06/30/2005", "06/30/2005" } },
        { "holding, by Tab: n/a", { "2007-01-28", Entry::Tab, "n/a", nullptr, nullptr } },
        { "holding, by a click: digits",
            { "2007-01-28", Entry::Click, "06302005", "06/30/2005", "06/30/2005" } },
        { "holding, Ctrl+A: a date",
            { "2007-01-28", Entry::SelectAll, "06/30/2005", "06/30/2005", nullptr } },
        { "holding, Ctrl+A: no February 30",
            { "2007-01-28", Entry::SelectAll, "2/30/2020", nullptr, nullptr } },
        // At the start, "15" is the month 15.
        { "holding, the day selected: a day",
            { "2007-01-28", Entry::DaySelected, "15", "01/15/2007", nullptr } },
        { "holding, the day selected: n/a",
            { "2007-01-28", Entry::DaySelected, "n/a", nullptr, nullptr } },
    };
    const struct
    {
        const char *name;
        int way;
    } ways[] = { { "Ctrl+V", CtrlV }, { "Ctrl+V into the line", CtrlVIntoTheLine },
        { "input method", InputMethod }, { "middle-click", int(Pointer::MiddleClick) },
        { "drop", int(Pointer::Drop) } };
    for (const auto &row : rows) {
        for (const auto &way : ways)
            QTest::addRow("%s, %s", row.name, way.name) << row.row << way.way;
    }
}

// Every way text comes into the date picker passes its one reading, at once:
// what a paste of the same text would store, or refused whole with the
// message naming the field.
void tst_MiddleClick::datePicker()
{
    QFETCH(PickerRow, row);
    QFETCH(int, way);
    const QDate held = QDate::fromString(QString::fromLatin1(row.held), Qt::ISODate);
    QLineEdit *box = openField(Kind::DatePicker, QString::fromLatin1(row.held));
    QVERIFY2(box, "the picker has the focus");
    auto *picker = qobject_cast<NullableDateEdit *>(m_field);
    switch (row.entry) {
    case Entry::Tab:
        break;
    case Entry::Click:
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(2, box->height() / 2));
        break;
    case Entry::SelectAll:
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        break;
    case Entry::DaySelected:
        box->setSelection(3, 2);
        break;
    }
    const QString before = box->text();
    const QString text = QString::fromLatin1(row.text);
    const bool dropped = way == int(Pointer::Drop);
    const char *expected = way < 0 ? row.byKeys : row.underPointer;
    ScriptedMsgBox boxes;
    if (way == CtrlV) {
        pasteByKeys(text);
    } else if (way == CtrlVIntoTheLine) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (way == InputMethod) {
        // Committed where the keys go, over what is selected.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &commit);
    } else {
        putUnderPointer(box, Click::AtStart, text, Pointer(way));
    }
    const auto check = [&] {
        if (dropped) {
            // The drag is refused as it enters: nothing changes, nothing is said.
            QCOMPARE(box->text(), before);
            QCOMPARE(boxes.prompts().size(), 0);
        } else if (expected) {
            QCOMPARE(box->text(), QString::fromLatin1(expected));
            QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u"; "_s)));
        } else {
            QCOMPARE(box->text(), before);
            QCOMPARE(boxes.prompts().size(), 1);
            QVERIFY2(boxes.prompts().constFirst().contains(u"the field \"Amount\""_s),
                qPrintable(boxes.prompts().constFirst()));
            QVERIFY(boxes.prompts().constFirst().endsWith(u"Nothing was pasted."_s));
        }
    };
    // Read as the text comes in, and once only.
    check();
    QCoreApplication::processEvents();
    check();
    // What a save takes: the date pasted, or the one held.
    QVERIFY(picker->takeTyped());
    QCOMPARE(picker->value().toDate(),
        expected && !dropped ? QDate::fromString(QString::fromLatin1(expected), u"MM/dd/yyyy"_s)
                             : held);
}

QStringList tst_MiddleClick::trace(const QString &held, const KeySequence &keys, bool asCtrlV)
{
    hold(held);
    if (!enter())
        return { u"the field did not take the focus"_s };
    QStringList seen;
    for (const KeyStep &step : keys) {
        m_beeps = 0;
        ScriptedMsgBox boxes;
        if (asCtrlV && step.kind == KeyStep::Paste && step.way == KeyStep::Way::MiddleClick) {
            // Where the press of the middle button puts the caret.
            m_box->setCursorPosition(0);
            KeySequences::play(m_box, { KeyStep { KeyStep::Paste, step.text } });
        } else {
            KeySequences::play(m_box, { step });
        }
        seen << u"\"%1\" caret %2 selected %3, %4 beeps, said [%5]"_s.arg(m_box->text())
                    .arg(m_box->cursorPosition())
                    .arg(m_box->selectedText().size())
                    .arg(m_beeps)
                    .arg(boxes.prompts().join(u"; "_s));
    }
    return seen;
}

void tst_MiddleClick::middleClickIsAPaste_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<quint32>("seed");
    const QString numbers = u"01234567890123456789..,,- xa"_s;
    const QString masked = u"0123456789012345678901234567890123456789()- .x/a"_s;
    const QStringList amounts { QString(), u"0"_s, u"250"_s, u"1234"_s, u"99.99"_s };
    const QStringList whole { QString(), u"0"_s, u"4"_s, u"45"_s, u"360"_s };
    // Each kind is long: the test runs as shards, each with its share of them.
    const struct
    {
        const char *name;
        Kind kind;
        QStringList held;
        QString characters;
    } kinds[] = {
        { "numeric", Kind::Numeric, amounts, numbers },
        { "money", Kind::Money, amounts, numbers },
        { "percent", Kind::Percent, amounts, numbers },
        { "whole number", Kind::WholeNumber, whole, numbers },
        { "degrees", Kind::Degrees, whole, numbers },
        { "digits only", Kind::DigitsOnly, whole, numbers },
        { "phone", Kind::Phone, { QString(), u"5035551234"_s, u"503"_s }, masked },
        { "zip", Kind::Zip, { QString(), u"97201"_s, u"972011234"_s }, masked },
        { "ssn", Kind::Ssn, { QString(), u"123456789"_s }, masked },
    };
    quint32 seed = 8710;
    for (int i = 0; i < int(std::size(kinds)); ++i, ++seed) {
        if (TestShard::includes(i))
            QTest::newRow(kinds[i].name)
                << kinds[i].kind << kinds[i].held << kinds[i].characters << seed;
    }
}

// From every state keys reach (entered by Tab with the text selected, the
// caret moved, a part or all selected, emptied), a middle-click at the start
// of the box reads its selection as Ctrl+V reads the same text with the caret
// put there: the same text, caret, selection, beeps and messages after every
// step. The readings of Ctrl+V are checked against readings written in their
// own tests (typednumbers, maskedkeys, wholenumberkeys).
void tst_MiddleClick::middleClickIsAPaste()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, held);
    QFETCH(QString, characters);
    QFETCH(quint32, seed);
    QVERIFY(openField(kind, held.constFirst()));
    KeyAlphabet alphabet;
    alphabet.characters = characters;
    alphabet.type = 12;
    alphabet.paste = 2;
    alphabet.middleClick = 6;
    alphabet.maxSteps = 6;
    alphabet.maxPaste = 10;
    KeySequenceGenerator generator(alphabet, seed);
    std::mt19937 draw(generator.seed());
    const int count = KeySequenceGenerator::count(10000);
    for (int i = 0; i < count; ++i) {
        const QString from
            = held.at(std::uniform_int_distribution<int>(0, int(held.size()) - 1)(draw));
        const KeySequence keys = generator.next();
        const auto fails = [&](const KeySequence &tried) {
            return trace(from, tried, false) != trace(from, tried, true);
        };
        if (!fails(keys))
            continue;
        const KeySequence shortest = KeySequences::shrink(keys, fails);
        QFAIL(qPrintable(u"seed %1, sequence %2, holding \"%3\": %4\n  by middle-click: %5\n  "
                         "by Ctrl+V: %6"_s.arg(generator.seed())
                             .arg(i)
                             .arg(from, KeySequences::describe(shortest),
                                 trace(from, shortest, false).join(u" / "_s),
                                 trace(from, shortest, true).join(u" / "_s))));
    }
}

QTEST_MAIN(tst_MiddleClick)
#include "tst_middleclick.moc"
