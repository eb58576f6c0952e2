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
    Outcome play(const QDate &held, const KeySequence &keys, Leave leave)
    {
        // Each sequence starts afresh: nothing left of the one before (an
        // open calendar, a refusal still to come back, the text pasted, the
        // caret), the field showing the date held and entered from the
        // second field.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
        QApplication::clipboard()->clear();
        QApplication::setActiveWindow(&m_dialog);
        m_next->setFocus();
        QCoreApplication::processEvents();
        const QVariant start = held.isValid() ? QVariant(QDateTime(held, QTime(0, 0))) : QVariant();
        if (m_field == Field::SmartDate)
            m_smartDate.setValue(start);
        else
            m_picker->setValue(start);
        m_input->setFocus();
        QCoreApplication::processEvents();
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
        const Leave leave = Leave(i % 3 == 0 ? (i / 3) % 3 : i % 3);
        // What the field keeps; nothing when an exception escaped it.
        const auto played = [&](const KeySequence &tried) -> std::optional<Outcome> {
            try {
                return window.play(start.held, tried, leave);
            } catch (...) {
                return std::nullopt;
            }
        };
        const auto fails = [&](const KeySequence &tried) {
            const Outcome expected = TypedDateReading::read(field, tried, start);
            const auto got = played(tried);
            return !got || got->refused != expected.refused || got->value != expected.value;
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
        QFAIL(qPrintable(u"seed %1, sequence %2, held %3, left by %4: %5\n"
                         "expected %6 %7, got %8%9"_s.arg(generator.seed())
                             .arg(i)
                             .arg(start.held.toString(Qt::ISODate))
                             .arg(int(leave))
                             .arg(KeySequences::describe(shortest))
                             .arg(expected.refused ? u"refused,"_s : u"taken,"_s)
                             .arg(expected.value.toString(Qt::ISODate))
                             .arg(outcome)
                             .arg(replays ? QString() : u" (played again: another outcome)"_s)));
    }
    m_popups = window.popups();
}

QTEST_MAIN(tst_TypedDateProperty)
#include "tst_typeddateproperty.moc"
