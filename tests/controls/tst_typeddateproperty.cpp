// SPDX-License-Identifier: GPL-2.0-or-later
#include "typeddatereading.h"

#include "controls/clssmartdate.h"
#include "controls/frmcalendar.h"
#include "core/modsgocommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/nullabledateedit.h"
#include "support/barecoresession.h"
#include "support/keysequence.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;
using TypedDateReading::Field;
using TypedDateReading::Outcome;

namespace {

const QDate Today(2026, 12, 14);

// The keys a clinic's staff type into a date field.
KeyAlphabet dateKeys()
{
    KeyAlphabet keys;
    keys.characters = u"01234567890123456789/-.,xcw+ "_s;
    keys.up = 1;
    keys.down = 1;
    keys.paste = 2;
    keys.maxSteps = 14;
    return keys;
}

enum class Leave { Tab, Return, Save };

// A date field in a small dialog with a second field and a Save button (the
// default button: Return presses it). A save takes the typed date first.
class DateWindow
{
public:
    explicit DateWindow(Field field)
        : m_field(field)
    {
        auto *layout = new QVBoxLayout(&m_dialog);
        if (field == Field::SmartDate) {
            m_box = new QLineEdit(&m_dialog);
            m_smartDate.setTextBox(m_box);
            m_input = m_box;
        } else {
            m_picker = new NullableDateEdit(&m_dialog);
            m_input = m_picker;
        }
        m_input->setObjectName(u"cDate"_s);
        m_next = new QLineEdit(&m_dialog);
        m_save = new QPushButton(u"Save"_s, &m_dialog);
        m_save->setDefault(true);
        layout->addWidget(m_input);
        layout->addWidget(m_next);
        layout->addWidget(m_save);
        QObject::connect(m_save, &QPushButton::clicked, &m_dialog, [this] {
            if (FieldRefusal::takeTypedEntry(&m_dialog))
                m_saved = value();
        });
        m_previous = FieldRefusal::setReporter(
            [this](QWidget *, const QString &message) { m_messages.append(message); });
        m_dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_dialog));
        // Nothing to see: drawing the window for every key costs the time.
        m_dialog.setUpdatesEnabled(false);
    }
    ~DateWindow() { FieldRefusal::setReporter(m_previous); }

    // How often a picker's own calendar was open when the keys were done.
    int popups() const { return m_popups; }

    QDate value() const
    {
        const QVariant value
            = m_field == Field::SmartDate ? m_smartDate.Value() : m_picker->value();
        return value.isNull() ? QDate() : value.toDateTime().date();
    }

    // The keys played into the field, which is then left; what it holds
    // and whether it refused the entry.
    Outcome play(const TypedDateReading::Start &start, const KeySequence &keys, Leave leave)
    {
        const QDate &held = start.held;
        // Each sequence starts afresh: nothing left of the one before (an
        // open calendar, a refusal still to come back, the text pasted, the
        // caret), the field showing the date held and entered from the
        // second field.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
        QApplication::clipboard()->clear();
        QApplication::setActiveWindow(&m_dialog);
        const QVariant shown = held.isValid() ? QVariant(QDateTime(held, QTime(0, 0))) : QVariant();
        const auto show = [&] {
            if (m_field == Field::SmartDate)
                m_smartDate.setValue(shown);
            else
                m_picker->setValue(shown);
        };
        // The date shown first, so that no text left refused comes back to
        // hold the focus; then again, as the field is entered.
        show();
        m_next->setFocus();
        QCoreApplication::processEvents();
        show();
        m_input->setFocus();
        QCoreApplication::processEvents();
        // Entered by a click at a caret, or with a part selected.
        if (start.caret >= 0) {
            QLineEdit *line
                = m_field == Field::SmartDate ? m_box : m_picker->findChild<QLineEdit *>();
            if (start.selected > 0)
                line->setSelection(start.caret, start.selected);
            else
                line->setCursorPosition(start.caret);
        }
        m_boxes.clear();
        m_messages.clear();
        m_saved.reset();
        QWidget *typed = m_field == Field::SmartDate ? static_cast<QWidget *>(m_box) : m_picker;
        KeySequences::play(typed, keys);
        // A picker's calendar asked for with "/" opens once the key is done.
        QCoreApplication::processEvents();
        if (QWidget *popup = QApplication::activePopupWidget()) {
            // Drawn once is enough: the calendar is closed without a choice.
            popup->setUpdatesEnabled(false);
            popup->close();
            ++m_popups;
        }
        if (!m_input->hasFocus()) {
            QApplication::setActiveWindow(&m_dialog);
            m_input->setFocus();
            QCoreApplication::processEvents();
        }
        switch (leave) {
        case Leave::Tab:
            QTest::keyClick(typed->hasFocus() ? QApplication::focusWidget() : typed, Qt::Key_Tab);
            break;
        case Leave::Return:
            QTest::keyClick(
                typed->hasFocus() ? QApplication::focusWidget() : typed, Qt::Key_Return);
            break;
        case Leave::Save:
            QTest::mouseClick(m_save, Qt::LeftButton);
            break;
        }
        // A refusal on leaving comes once the focus has moved.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const bool refused = !m_boxes.prompts().isEmpty() || !m_messages.isEmpty();
        return Outcome { refused, value() };
    }

private:
    Field m_field;
    QDialog m_dialog;
    clsSmartDate m_smartDate;
    QLineEdit *m_box = nullptr;
    NullableDateEdit *m_picker = nullptr;
    QWidget *m_input = nullptr;
    QLineEdit *m_next = nullptr;
    QPushButton *m_save = nullptr;
    ScriptedMsgBox m_boxes;
    QStringList m_messages;
    FieldRefusal::Reporter m_previous;
    std::optional<QDate> m_saved;
    int m_popups = 0;
};

} // namespace

// Every typed entry of a date field is stored as its written reading gives
// it, or refused with a message, the date held before kept: checked over
// generated key sequences against the reading written out in the test. The
// calendar "/" asks for is closed without a choice.
class tst_TypedDateProperty : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Clock::setNow(QDateTime(Today, QTime(10, 0)));
        m_beeps = setBeepHandler([] {});
        m_calendars = 0;
        m_picker = frmCalendar::setPicker([this](QWidget *, const QDateTime &, const QDate &) {
            ++m_calendars;
            return std::optional<QDate>();
        });
    }
    void cleanup()
    {
        frmCalendar::setPicker(m_picker);
        setBeepHandler(m_beeps);
        Clock::reset();
    }
    void smartDateStoredAsRead();
    void pickerStoredAsRead();
    void namedSequences_data();
    void namedSequences();

private:
    void storedAsRead(Field field, quint32 seed);

    // Keeps the beep and the calendar's answer for the test.
    std::unique_ptr<CoreSession> m_core = bareCoreSession();
    BeepHandler m_beeps;
    frmCalendar::Picker m_picker;
    int m_calendars = 0;
    int m_popups = 0; // the picker's own calendars opened
};

void tst_TypedDateProperty::smartDateStoredAsRead()
{
    storedAsRead(Field::SmartDate, 71);
    // "/" asked for the calendar.
    QVERIFY(m_calendars > 0);
}

void tst_TypedDateProperty::pickerStoredAsRead()
{
    // "/" opened the picker's own calendar.
    storedAsRead(Field::Picker, 72);
    QVERIFY(m_popups > 0);
}

void tst_TypedDateProperty::storedAsRead(Field field, quint32 seed)
{
    DateWindow window(field);
    KeySequenceGenerator generator(dateKeys(), seed);
    const QDate helds[] = { QDate(), QDate(2026, 3, 9), QDate(1988, 2, 22) };
    TypedDateReading::Start start;
    start.today = Today;
    start.maxDate = field == Field::SmartDate ? QDate(2076, 12, 14) : QDate(9999, 12, 31);
    const int count = KeySequenceGenerator::count(10000);
    for (int i = 0; i < count; ++i) {
        const KeySequence keys = generator.next();
        start.held = helds[i % 3];
        // Entered as the focus puts it, at a caret, or with the month, the
        // day or the year selected.
        const int entry = (i / 3) % 5;
        constexpr int partStarts[] = { 0, 3, 6 };
        constexpr int partLengths[] = { 2, 2, 4 };
        start.caret = entry == 0 ? -1 : entry == 1 ? (i / 15) % 11 : partStarts[entry - 2];
        start.selected = entry >= 2 ? partLengths[entry - 2] : 0;
        const Leave leave = Leave(i % 3 == 0 ? (i / 3) % 3 : i % 3);
        // What the field keeps; nothing when an exception escaped it.
        const auto played = [&](const KeySequence &tried) -> std::optional<Outcome> {
            try {
                return window.play(start, tried, leave);
            } catch (...) {
                return std::nullopt;
            }
        };
        const auto fails = [&](const KeySequence &tried) {
            const Outcome expected = TypedDateReading::read(field, tried, start);
            const auto got = played(tried);
            const bool bad
                = !got || got->refused != expected.refused || got->value != expected.value;
            return bad;
        };
        if (!fails(keys))
            continue;

        const KeySequence shortest = KeySequences::shrink(keys, fails);
        const Outcome expected = TypedDateReading::read(field, shortest, start);
        const auto got = played(shortest);
        // The same keys played again must do the same: a field that keeps
        // something of one entry into the next is a fault of its own.
        const auto again = played(shortest);
        const bool replays = got.has_value() == again.has_value()
            && (!got || (got->refused == again->refused && got->value == again->value));
        const QString outcome = !got
            ? u"an exception"_s
            : (got->refused ? u"refused, "_s : u"taken, "_s) + got->value.toString(Qt::ISODate);
        QFAIL(qPrintable(u"seed %1, sequence %2, held %3 (entered at %10, %11 selected), left "
                         "by %4: %5\nexpected %6 %7, got %8%9"_s.arg(generator.seed())
                             .arg(i)
                             .arg(start.held.toString(Qt::ISODate))
                             .arg(int(leave))
                             .arg(KeySequences::describe(shortest))
                             .arg(expected.refused ? u"refused,"_s : u"taken,"_s)
                             .arg(expected.value.toString(Qt::ISODate))
                             .arg(outcome)
                             .arg(replays ? QString() : u" (played again: another outcome)"_s)
                             .arg(start.caret)
                             .arg(start.selected)));
    }
    m_popups = window.popups();
}

namespace {

// The steps as KeySequences::describe() writes them.
KeySequence stepsOf(const QString &described)
{
    static const QHash<QString, KeyStep::Kind> named {
        { u"<Ctrl+A>"_s, KeyStep::SelectAll },
        { u"<Home>"_s, KeyStep::Home },
        { u"<End>"_s, KeyStep::End },
        { u"<Left>"_s, KeyStep::Left },
        { u"<Right>"_s, KeyStep::Right },
        { u"<Backspace>"_s, KeyStep::Backspace },
        { u"<Delete>"_s, KeyStep::Delete },
        { u"<Up>"_s, KeyStep::Up },
        { u"<Down>"_s, KeyStep::Down },
    };
    KeySequence steps;
    qsizetype at = 0;
    while (at < described.size()) {
        if (described.at(at) == u' ') {
            ++at;
            continue;
        }
        if (described.mid(at).startsWith(u"<paste \""_s)) {
            const qsizetype from = at + 8;
            const qsizetype to = described.indexOf(u"\">"_s, from);
            steps.append(KeyStep { KeyStep::Paste, described.mid(from, to - from) });
            at = to + 2;
            continue;
        }
        qsizetype end = described.indexOf(u' ', at);
        if (end < 0)
            end = described.size();
        const QString word = described.mid(at, end - at);
        if (word == u"<space>"_s)
            steps.append(KeyStep { KeyStep::Type, u" "_s });
        else if (named.contains(word))
            steps.append(KeyStep { named.value(word), {} });
        else
            steps.append(KeyStep { KeyStep::Type, word });
        at = end;
    }
    return steps;
}

} // namespace

void tst_TypedDateProperty::namedSequences_data()
{
    QTest::addColumn<int>("field"); // Field
    QTest::addColumn<QDate>("held");
    QTest::addColumn<int>("caret"); // -1: as the focus puts it
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("leave"); // Leave
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QDate>("value");

    const int smart = int(Field::SmartDate);
    const int picker = int(Field::Picker);
    const int tab = int(Leave::Tab);
    const int ret = int(Leave::Return);
    const int save = int(Leave::Save);
    const QDate ninth(2026, 3, 9);
    const QDate birthday(1988, 2, 22);

    // The cases the property found, shrunk.
    QTest::newRow("picker: 2 2, a day typed short")
        << picker << QDate() << -1 << 0 << save << u"2 2"_s << false << QDate(2026, 2, 2);
    QTest::newRow("picker: 2 2 . the point beeps, the day still short")
        << picker << QDate() << -1 << 0 << save << u"2 2 ."_s << false << QDate(2026, 2, 2);
    QTest::newRow("picker: the month selected, 8 blank 9 2 2 pasted")
        << picker << birthday << -1 << 0 << ret << u"<paste \"8 922\">"_s << false
        << QDate(2022, 8, 9);
    QTest::newRow("picker: 1,61 pasted into the empty picker")
        << picker << QDate() << -1 << 0 << ret << u"<paste \"1,61\">"_s << false
        << QDate(2001, 1, 6);
    QTest::newRow("picker: Left, then 5 and a comma over the month selected")
        << picker << birthday << -1 << 0 << save << u"<Left> 5 ,"_s << true << birthday;
    QTest::newRow("smart date: 0-631+ pasted, the 3 has no place")
        << smart << birthday << -1 << 0 << save << u"<paste \"0-631+\">"_s << true << birthday;
    QTest::newRow("smart date: Delete 9, then 049 pasted")
        << smart << birthday << -1 << 0 << save << u"<Delete> 9 <paste \"049\">"_s << false
        << QDate(2009, 9, 4);
    QTest::newRow("smart date: 2 3 and a paste refused, the day still short")
        << smart << ninth << -1 << 0 << ret << u"<Delete> 2 3 <paste \"-4 51\">"_s << true
        << QDate(2026, 2, 3);
    QTest::newRow("smart date: a blank that beeps takes its character with it")
        << smart << QDate() << -1 << 0 << tab << u"7 6 4 <space> <Backspace>"_s << true << QDate();

    // The cases of the issue, in both fields.
    for (const int field : { smart, picker }) {
        const char *const name = field == smart ? "smart date" : "picker";
        QTest::addRow("%s: the month selected, 1/15/1990", name)
            << field << ninth << 0 << 2 << tab << u"1 / 1 5 / 1 9 9 0"_s << false
            << QDate(1990, 1, 15);
        QTest::addRow("%s: the month selected, 1-15-1990", name)
            << field << ninth << 0 << 2 << tab << u"1 - 1 5 - 1 9 9 0"_s << false
            << QDate(1990, 1, 15);
        QTest::addRow("%s: Ctrl+A, 1/3", name) << field << ninth << -1 << 0 << tab
                                               << u"<Ctrl+A> 1 / 3"_s << false << QDate(2026, 1, 3);
        QTest::addRow("%s: Ctrl+A, 12-1", name)
            << field << ninth << -1 << 0 << tab << u"<Ctrl+A> 1 2 - 1"_s << false
            << QDate(2026, 12, 1);
        QTest::addRow("%s: Ctrl+A, 6,1", name) << field << ninth << -1 << 0 << tab
                                               << u"<Ctrl+A> 6 , 1"_s << false << QDate(2026, 6, 1);
        QTest::addRow("%s: Ctrl+A, 3 22", name)
            << field << ninth << -1 << 0 << tab << u"<Ctrl+A> 3 <space> 2 2"_s << false
            << QDate(2026, 3, 22);
        QTest::addRow("%s: Ctrl+A, 4 9 and a blank: the year is still to type", name)
            << field << QDate(2007, 1, 28) << -1 << 0 << tab << u"<Ctrl+A> 4 <space> 9 <space>"_s
            << true << QDate(2007, 1, 28);
        QTest::addRow("%s: the day selected, 05", name)
            << field << ninth << 3 << 2 << tab << u"0 5"_s << false << QDate(2026, 3, 5);
        QTest::addRow("%s: the month selected, 01", name)
            << field << ninth << 0 << 2 << tab << u"0 1"_s << false << QDate(2026, 1, 9);
        QTest::addRow("%s: 13/45/2020 pasted into the empty field", name)
            << field << QDate() << -1 << 0 << tab << u"<paste \"13/45/2020\">"_s << true << QDate();
    }
    QTest::newRow("picker: Ctrl+A, Backspace empties it")
        << picker << ninth << -1 << 0 << tab << u"<Ctrl+A> <Backspace>"_s << false << QDate();
}

// Named sequences, each played into the field and read by the reading
// written in the test: both give the outcome of the row.
void tst_TypedDateProperty::namedSequences()
{
    QFETCH(int, field);
    QFETCH(QDate, held);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(int, leave);
    QFETCH(QString, keys);
    QFETCH(bool, refused);
    QFETCH(QDate, value);
    DateWindow window { Field(field) };
    TypedDateReading::Start start;
    start.held = held;
    start.today = Today;
    start.maxDate = Field(field) == Field::SmartDate ? QDate(2076, 12, 14) : QDate(9999, 12, 31);
    start.caret = caret;
    start.selected = selected;
    const KeySequence steps = stepsOf(keys);
    QCOMPARE(KeySequences::describe(steps), keys);
    const Outcome read = TypedDateReading::read(Field(field), steps, start);
    QCOMPARE(read.refused, refused);
    QCOMPARE(read.value, value);
    const Outcome played = window.play(start, steps, Leave(leave));
    QCOMPARE(played.refused, refused);
    QCOMPARE(played.value, value);
}

QTEST_MAIN(tst_TypedDateProperty)
#include "tst_typeddateproperty.moc"
