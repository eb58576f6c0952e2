// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clssmarttime.h"

#include "core/modsgocommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/widgets/fieldrefusal.h"
#include "support/barecoresession.h"
#include "support/keysequence.h"
#include "support/scriptedmsgbox.h"
#include "support/typedentryproperty.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Empty = u"  :  :   AM"_s;
const QDateTime Now(QDate(2026, 12, 14), QTime(14, 7, 9));
const QDate DayZero(1899, 12, 30);

using TypedEntryProperty::Leaving;

// The field's reading of keys, written from its rules: eleven places
// "hh:nn:ss AM", a caret before place c + 1, digits overwriting at fixed
// places, a key with no meaning where it is typed beeping and changing
// nothing. What the field holds is its time when the places form one. Text
// pasted is the same keys typed, the pattern's colons and blank only
// confirming it, and refused whole, with one beep, when a key of it would be;
// a refused text of two characters or more is told.
class SmartTimeReading
{
public:
    SmartTimeReading(const QString &shown, int caret)
        : m_places(shown.leftJustified(11, u' ').left(11))
        , m_caret(caret)
    { }

    int beeps() const { return m_beeps; }
    int pastesTold() const { return m_pastesTold; }

    // Null for the empty time, the time for a text forming one, nothing for
    // a text that is refused when the field is left.
    std::optional<QVariant> held() const
    {
        if (m_places == Empty)
            return QVariant();
        if (const auto time = timeOf(m_places))
            return QVariant(QDateTime(DayZero, *time));
        return std::nullopt;
    }

    void play(const KeySequence &keys)
    {
        for (const KeyStep &step : keys) {
            switch (step.kind) {
            case KeyStep::Type:
                typed(step.text.at(0));
                break;
            case KeyStep::Paste:
                pasted(step.text);
                break;
            case KeyStep::SelectAll:
                m_caret = 0; // the caret is where the selection starts
                break;
            case KeyStep::Home:
            case KeyStep::End:
            case KeyStep::Up:
            case KeyStep::Down:
                refused();
                break;
            case KeyStep::Left:
                moved(backOne(m_caret));
                break;
            case KeyStep::Right:
                moved(m_caret == 1 || m_caret == 4 || m_caret == 7 ? m_caret + 2 : m_caret + 1);
                break;
            case KeyStep::Backspace:
                moved(backOne(m_caret));
                break;
            case KeyStep::Delete:
                m_places = Empty;
                moved(0);
                break;
            }
        }
    }

    // A click at `caret`: the caret never on a colon, never beyond the half
    // of the day, and the time shown in the pattern.
    void click(int caret) { moved(caret); }

private:
    static std::optional<QTime> timeOf(const QString &p)
    {
        const auto two = [&p](int at) -> int {
            return p.at(at).isDigit() && p.at(at + 1).isDigit()
                ? p.at(at).digitValue() * 10 + p.at(at + 1).digitValue()
                : -1;
        };
        const int hours = two(0);
        const int minutes = two(3);
        const int seconds = two(6);
        if (p.at(2) != u':' || p.at(5) != u':' || p.at(8) != u' ' || p.at(10) != u'M'
            || (p.at(9) != u'A' && p.at(9) != u'P'))
            return std::nullopt;
        if (hours < 0 || hours > 12 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
            return std::nullopt;
        return QTime(hours % 12 + (p.at(9) == u'P' ? 12 : 0), minutes, seconds);
    }

    static QString shownOf(const QTime &time)
    {
        const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        return u"%1:%2:%3 %4"_s.arg(hour, 2, 10, QChar(u'0'))
            .arg(time.minute(), 2, 10, QChar(u'0'))
            .arg(time.second(), 2, 10, QChar(u'0'))
            .arg(time.hour() < 12 ? u"AM"_s : u"PM"_s);
    }

    static int backOne(int caret)
    {
        if (caret == 3 || caret == 6 || caret == 9)
            return caret - 2;
        return caret > 0 ? caret - 1 : 0;
    }

    static int number(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

    // The caret lands on no colon and no further than the half of the day;
    // a text forming a time is shown in the field's pattern.
    void moved(int caret)
    {
        m_caret = caret == 2 || caret == 5 ? caret + 1 : qMin(caret, 10);
        if (const auto time = timeOf(m_places))
            m_places = shownOf(*time);
    }

    // A refused key beeps; the field still shows a time in its pattern.
    void refused()
    {
        ++m_beeps;
        m_refused = true;
        if (const auto time = timeOf(m_places))
            m_places = shownOf(*time);
    }

    void pasted(const QString &text)
    {
        if (text.isEmpty())
            return;
        // A time as the field shows it (the hour's 0 may be left out).
        QString whole = text.trimmed().toUpper();
        if (whole.size() == 10 && whole.at(1) == u':')
            whole.prepend(u'0');
        if (const auto time = timeOf(whole.leftJustified(11, u' ')); time && whole.size() == 11) {
            m_places = shownOf(*time);
            m_caret = 0;
            return;
        }
        const QString places = m_places;
        const int caret = m_caret;
        const int beeps = m_beeps;
        m_refused = false;
        moved(m_caret);
        for (const QChar c : text) {
            if ((c == u':' && (m_caret == 3 || m_caret == 6)) || (c == u' ' && m_caret == 9)
                || c.unicode() < 32)
                continue;
            typed(c);
            if (m_refused)
                break;
        }
        if (!m_refused)
            return;
        m_places = places;
        m_caret = caret;
        m_beeps = beeps + 1;
        if (text.size() > 1)
            ++m_pastesTold;
    }

    void typed(QChar key)
    {
        const QChar c = key.toUpper();
        if (c.isDigit()) {
            digit(c.digitValue());
        } else if (c == u'A' || c == u'P') {
            m_places[9] = c;
            moved(10);
        } else if (c == u'M') {
            if (m_caret != 10)
                return refused();
            m_places[10] = c;
            moved(10);
        } else if (c == u'C') {
            m_places = shownOf(Now.time());
            moved(0);
        } else if (c == u' ') {
            m_places = u"00:00:00 AM"_s;
            moved(0);
        } else {
            refused();
        }
    }

    void digit(int d)
    {
        const QChar typed(u'0' + d);
        const auto put = [&](int place, int caret) {
            m_places[place] = typed;
            moved(caret);
        };
        switch (m_caret) {
        case 0:
            // 10 to 12 only: a 1 before a second figure 3 to 9 is no hour.
            if (d == 0) {
                if (m_places.at(1) == u'0')
                    m_places[1] = u'1';
                return put(0, 1);
            }
            return d == 1 && number(m_places.at(1)) <= 2 ? put(0, 1) : refused();
        case 1:
            if (d == 0)
                return m_places.at(0) == u'0' ? refused() : put(1, 3);
            if (d <= 2 || number(m_places.at(0)) == 0)
                return put(1, 3);
            return refused();
        case 3:
        case 6:
            return d <= 5 ? put(m_caret, m_caret + 1) : refused();
        case 4:
        case 7:
            return put(m_caret, m_caret + 2);
        default:
            return refused();
        }
    }

    QString m_places;
    int m_caret = 0;
    int m_beeps = 0;
    int m_pastesTold = 0;
    bool m_refused = false;
};

} // namespace

// Types into a real text box bound to the time field.
class tst_clsSmartTime : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valueShownAndRead();
    void typingATime();
    void refusedDigitsAndSwallowedKeys();
    void wholeFieldKeys();
    void leavingABadTimeReportsIt();
    void programTextOverASelection();
    void textOfTheBox();
    void typedTimes_data();
    void typedTimes();
    void generatedKeys();
    void pastedText_data();
    void pastedText();

private:
    // How the field is entered before the keys: by Tab, a click at a caret
    // position, with a part of the time (two places from `at`) selected, or
    // the caret put at `at`; pastes are put in by QLineEdit::insert when
    // `inserting`.
    struct Start
    {
        enum Way { Tab, Click, Part, Caret } way = Caret;
        int at = 0;
        bool inserting = false;
    };
    // Types the keys over the held time, leaves the field and saves; the
    // time stored, or the held one when the save was refused.
    QVariant typeAndSave(
        const QVariant &held, const KeySequence &keys, Leaving leaving, Start start);
    // The caret the field's reading starts from after `start` (the held
    // time shown): for a click, where it was clicked.
    int startCaret(const Start &start) const;

    std::unique_ptr<CoreSession> m_core;
    int m_beeps = 0;
    int m_keyBeeps = 0; // of the keys, before the field was left
    QPushButton *m_save = nullptr;
    QVariant m_stored;
    std::unique_ptr<Clock::Override> m_clock;
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    std::unique_ptr<clsSmartTime> m_time;
};

void tst_clsSmartTime::init()
{
    m_core = bareCoreSession();
    m_beeps = 0;
    setBeepHandler([this] { ++m_beeps; });
    m_clock = std::make_unique<Clock::Override>(Now);
    m_window = std::make_unique<QWidget>();
    m_box = new QLineEdit(m_window.get());
    m_box->setObjectName(u"cOnsetTime"_s);
    m_next = new QLineEdit(m_window.get());
    m_next->setObjectName(u"cNext"_s);
    auto *layout = new QVBoxLayout(m_window.get());
    m_save = new QPushButton(u"Save"_s, m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    layout->addWidget(m_save);
    // A window's save: what was typed is taken first, or nothing is saved.
    QObject::connect(m_save, &QPushButton::clicked, m_window.get(), [this] {
        if (FieldRefusal::takeTypedEntry(m_window.get()))
            m_stored = m_time->Value();
    });
    m_time = std::make_unique<clsSmartTime>();
    m_time->setTextBox(m_box);
    m_time->setValue(QVariant());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_box->setFocus();
    QTRY_VERIFY(m_box->hasFocus());
}

void tst_clsSmartTime::cleanup()
{
    m_time.reset();
    m_window.reset();
    m_clock.reset();
    m_core.reset();
}

void tst_clsSmartTime::valueShownAndRead()
{
    QCOMPARE(m_box->text(), Empty);
    QVERIFY(m_time->Value().isNull());
    m_time->setValue(QDateTime(QDate(2026, 12, 14), QTime(21, 5)));
    QCOMPARE(m_box->text(), u"09:05:00 PM"_s);
    QCOMPARE(m_time->Value(), QVariant(QDateTime(QDate(1899, 12, 30), QTime(21, 5))));
    m_time->setValue(QTime(0, 0));
    QCOMPARE(m_box->text(), u"00:00:00 AM"_s);
    QCOMPARE(m_time->Value(), QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))));
}

void tst_clsSmartTime::typingATime()
{
    QTest::keyClicks(m_box, u"093045"_s);
    QCOMPARE(m_box->text(), u"09:30:45 AM"_s);
    QCOMPARE(m_box->cursorPosition(), 9);
    QTest::keyClick(m_box, Qt::Key_P);
    QCOMPARE(m_box->text(), u"09:30:45 PM"_s);
    QCOMPARE(m_box->cursorPosition(), 10);
    QCOMPARE(m_time->Value(), QVariant(QDateTime(QDate(1899, 12, 30), QTime(21, 30, 45))));
}

void tst_clsSmartTime::refusedDigitsAndSwallowedKeys()
{
    QTest::keyClick(m_box, Qt::Key_2);
    QCOMPARE(m_box->text(), Empty);
    QCOMPARE(m_box->cursorPosition(), 0);
    QTest::keyClicks(m_box, u"13"_s);
    QCOMPARE(m_box->text(), u"1 :  :   AM"_s);
    QCOMPARE(m_box->cursorPosition(), 1);
    QTest::keyClicks(m_box, u"2x"_s);
    QTest::keyClick(m_box, Qt::Key_Up);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), u"12:  :   AM"_s);
    QCOMPARE(m_box->cursorPosition(), 1); // Backspace moved back over the colon
}

void tst_clsSmartTime::wholeFieldKeys()
{
    m_time->setValue(QDateTime(QDate(1899, 12, 30), QTime(9, 5)));
    QTest::keyClick(m_box, Qt::Key_Space);
    QCOMPARE(m_box->text(), u"12:00:00 AM"_s);
    QTest::keyClick(m_box, Qt::Key_C);
    QCOMPARE(m_box->text(), u"02:07:09 PM"_s);
    QCOMPARE(m_box->cursorPosition(), 0);
    QTest::keyClick(m_box, Qt::Key_Delete);
    QCOMPARE(m_box->text(), Empty);
}

void tst_clsSmartTime::leavingABadTimeReportsIt()
{
    ScriptedMsgBox boxes;
    QTest::keyClicks(m_box, u"093"_s);
    QTest::keyClick(m_box, Qt::Key_Tab);
    QTRY_COMPARE(boxes.prompts(), QStringList { u"Please enter a valid time."_s });
    QCOMPARE(boxes.shown().first().style, 64);
    QTRY_VERIFY(m_box->hasFocus());
    // Kept as typed for the mend: an emptied box would store no time over
    // the one held.
    QCOMPARE(m_box->text(), u"09:3 :   AM"_s);
    m_box->setText(Empty);
    QVERIFY(m_time->Validate()); // the empty time passes
}

// What the program sets in the box is its own, whatever is selected there.
void tst_clsSmartTime::programTextOverASelection()
{
    m_time->setValue(QDateTime(DayZero, QTime(9, 5)));
    m_box->selectAll();
    m_box->clear();
    QCOMPARE(m_box->text(), QString());
    m_box->setText(u"10:15:00 PM"_s);
    m_box->selectAll();
    m_box->setText(Empty);
    QCOMPARE(m_box->text(), Empty);
    QCOMPARE(m_beeps, 0);
}

void tst_clsSmartTime::textOfTheBox()
{
    m_box->setText(u"9:05:00 AM"_s);
    QCOMPARE(m_time->Text(), u"09:05:00 AM"_s);
    m_box->setText(u"09:3 :   AM"_s);
    QCOMPARE(m_time->Text(), Empty);
}

QVariant tst_clsSmartTime::typeAndSave(
    const QVariant &held, const KeySequence &keys, Leaving leaving, Start start)
{
    m_time->setValue(held);
    m_stored = held;
    m_next->setFocus();
    switch (start.way) {
    case Start::Tab:
        // The box is before the second field.
        QTest::keyClick(m_next, Qt::Key_Backtab);
        break;
    case Start::Click: {
        // The middle of the points of the box that put the caret there.
        const auto firstAt = [this](int caret) {
            int x = 0;
            while (x < m_box->width() && m_box->cursorPositionAt(QPoint(x, 1)) < caret)
                ++x;
            return x;
        };
        const int x = (firstAt(start.at) + firstAt(start.at + 1)) / 2;
        QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(x, m_box->height() / 2));
        break;
    }
    case Start::Part:
        m_box->setFocus();
        m_box->setSelection(start.at, 2);
        break;
    case Start::Caret:
        m_box->setFocus();
        m_box->setCursorPosition(start.at);
        break;
    }
    if (!m_box->hasFocus())
        return u"not entered"_s;
    m_beeps = 0;
    // A paste by its keys, or text put in as the middle-click selection
    // and an input method put it: the same reading.
    for (const KeyStep &step : keys) {
        if (step.kind == KeyStep::Paste && start.inserting && !step.text.isEmpty())
            m_box->insert(step.text);
        else
            KeySequences::play(m_box, { step });
    }
    m_keyBeeps = m_beeps;
    TypedEntryProperty::leaveAndSave(m_box, leaving, m_save);
    return m_stored;
}

int tst_clsSmartTime::startCaret(const Start &start) const
{
    switch (start.way) {
    case Start::Tab:
        return 0; // the whole time selected
    case Start::Click:
        return qMin(start.at, int(m_box->text().size()));
    case Start::Part:
    case Start::Caret:
        return start.at;
    }
    return 0;
}

void tst_clsSmartTime::typedTimes_data()
{
    QTest::addColumn<QVariant>("held");
    QTest::addColumn<QString>("keys"); // after Ctrl+A
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("refused"); // told "Please enter a valid time."

    const auto at
        = [](int h, int m, int s = 0) { return QVariant(QDateTime(DayZero, QTime(h, m, s))); };
    const QVariant none;
    QTest::newRow("2400: the 2 and 4 and the second 0 beep, the held time stays")
        << at(13, 30) << u"2400"_s << at(13, 30) << 3 << false;
    QTest::newRow("1260: the 6 beeps") << at(0, 0) << u"1260"_s << at(0, 0) << 1 << false;
    QTest::newRow("1259P over 09:05: no hour 19, the figures beep")
        << at(9, 5) << u"1259P"_s << at(21, 5) << 4 << false;
    QTest::newRow("1259P over 01:00: the afternoon")
        << at(1, 0) << u"1259P"_s << at(12, 59) << 0 << false;
    QTest::newRow("0930P: the afternoon")
        << at(9, 5, 7) << u"0930p"_s << at(21, 30, 7) << 0 << false;
    QTest::newRow("1259P on the empty time: no seconds, refused")
        << none << u"1259P"_s << none << 0 << true;
    QTest::newRow("a colon and a point beep")
        << at(9, 5) << u"09:30.15"_s << at(9, 30, 15) << 2 << false;
    QTest::newRow("M away from the half of the day beeps")
        << at(9, 5) << u"M"_s << at(9, 5) << 1 << false;
    QTest::newRow("letters beep") << at(9, 5) << u"xz"_s << at(9, 5) << 2 << false;
}

void tst_clsSmartTime::typedTimes()
{
    QFETCH(QVariant, held);
    QFETCH(QString, keys);
    QFETCH(QVariant, stored);
    QFETCH(int, beeps);
    QFETCH(bool, refused);
    ScriptedMsgBox boxes;
    KeySequence sequence { KeyStep { KeyStep::SelectAll, {} } };
    for (const QChar c : keys)
        sequence.append(KeyStep { KeyStep::Type, QString(c) });
    QCOMPARE(typeAndSave(held, sequence, Leaving::Tab, Start {}), stored);
    QCOMPARE(m_keyBeeps, beeps);
    QCOMPARE(!boxes.prompts().isEmpty(), refused);
}

// Generated keys and pastes into the real box, entered every way a user
// enters it: what a save stores is the field's reading of the keys, or the
// time held before with a message; a refused paste is told.
void tst_clsSmartTime::generatedKeys()
{
    ScriptedMsgBox boxes;
    KeyAlphabet alphabet;
    alphabet.characters = u"0123456789012345012:. APMapmcxz"_s;
    alphabet.up = 1;
    alphabet.down = 1;
    alphabet.paste = 2;
    alphabet.maxPaste = 11;
    KeySequenceGenerator generator(alphabet, 20261214);
    // Each held time with each way in: by Tab, a click at every caret
    // position, a part selected, the caret at the start.
    QList<Start> starts { Start { Start::Tab } };
    for (int at = 0; at <= 11; ++at)
        starts.append(Start { Start::Click, at });
    for (int at : { 0, 3, 6, 9 })
        starts.append(Start { Start::Part, at });
    starts.append(Start { Start::Caret, 0 });
    const QList<QVariant> times { QVariant(), QVariant(QDateTime(DayZero, QTime(13, 30))),
        QVariant(QDateTime(DayZero, QTime(0, 0))), QVariant(QDateTime(DayZero, QTime(9, 5, 7))) };
    QList<QVariant> helds; // the held time, and the start's index
    for (const QVariant &time : times) {
        for (qsizetype i = 0; i < starts.size(); ++i)
            helds.append(QVariant(QVariantList { time, int(i) }));
    }
    int played = 0;
    const auto failure = TypedEntryProperty::firstFailure(generator, helds,
        [&](const KeySequence &keys, const QVariant &heldAndStart, Leaving leaving) {
            const QVariant held = heldAndStart.toList().at(0);
            Start start = starts.at(heldAndStart.toList().at(1).toInt());
            start.inserting = ++played % 2 == 0;
            m_time->setValue(held);
            SmartTimeReading reading(m_box->text(), startCaret(start));
            if (start.way == Start::Click)
                reading.click(startCaret(start));
            reading.play(keys);
            boxes.clear();
            const QVariant stored = typeAndSave(held, keys, leaving, start);
            const QStringList told = boxes.prompts();
            const int pastes = int(told.filter(u"Nothing was pasted."_s).size());
            const QString entered = u" (entered %1 at %2%3)"_s.arg(int(start.way))
                                        .arg(start.at)
                                        .arg(start.inserting ? u", pasted by insert"_s : QString());
            if (pastes != reading.pastesTold())
                return std::optional<QString>(
                    u"pastes told %1, read %2"_s.arg(pastes).arg(reading.pastesTold()) + entered);
            const auto wrong = TypedEntryProperty::mismatch(held,
                { stored, m_keyBeeps, told.contains(u"Please enter a valid time."_s) },
                { reading.held(), reading.beeps() });
            return wrong ? std::optional<QString>(*wrong + entered) : std::nullopt;
        });
    if (failure)
        QFAIL(qPrintable(*failure));
}

// Text put into the box by any way but its keys is read as the keys: a time
// pasted whole, figures at the caret; a text with a key the field refuses
// is refused whole, with a message naming the field, and the box keeps its
// time.
void tst_clsSmartTime::pastedText_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("told");

    for (const QString &way : { u"Ctrl+V"_s, u"Shift+Insert"_s, u"insert"_s }) {
        const auto row = [&way](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(way), name) << way;
        };
        row("a time as shown") << u"09:30:15 PM"_s << u"09:30:15 PM"_s << false;
        row("a one-digit hour") << u"9:30:15 pm\n"_s << u"09:30:15 PM"_s << false;
        row("figures at the caret (the minutes)") << u"4512"_s << u"01:45:12 AM"_s << false;
        row("a letter in the figures") << u"4x12"_s << u"01:02:03 AM"_s << true;
        row("a figure its place refuses") << u"75"_s << u"01:02:03 AM"_s << true;
        row("one refused character beeps only") << u"7"_s << u"01:02:03 AM"_s << false;
    }
}

void tst_clsSmartTime::pastedText()
{
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(bool, told);
    ScriptedMsgBox boxes;
    auto *label = new QLabel(u"&Onset time:"_s, m_window.get());
    label->setBuddy(m_box);
    m_time->setValue(QDateTime(DayZero, QTime(1, 2, 3)));
    m_box->setFocus();
    m_box->setCursorPosition(3);
    QApplication::clipboard()->setText(pasted);
    if (way == u"Ctrl+V")
        QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    else if (way == u"Shift+Insert")
        QTest::keyClick(m_box, Qt::Key_Insert, Qt::ShiftModifier);
    else
        m_box->insert(pasted);
    QCOMPARE(m_box->text(), shown);
    QCOMPARE(m_beeps, shown == u"01:02:03 AM" ? 1 : 0);
    if (told) {
        QCOMPARE(boxes.prompts(),
            QStringList {
                u"\"%1\" is no time the field \"Onset time\" can take.  Nothing was pasted."_s.arg(
                    pasted) });
    } else {
        QVERIFY(boxes.prompts().isEmpty());
    }
}

QTEST_MAIN(tst_clsSmartTime)
#include "tst_clssmarttime.moc"
