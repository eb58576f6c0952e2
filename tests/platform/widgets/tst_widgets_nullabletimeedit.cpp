// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/services/platformservices.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/nullabletimeedit.h"
#include "support/keysequence.h"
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

const QDate DayZero(1899, 12, 30);
const QString InvalidTime = u"Please enter a valid time."_s;

using TypedEntryProperty::Leaving;

// The time picker's reading of keys, written from its rules: the text is
// typed as into a text box, every key that leaves a text no time can grow
// from beeping and changing nothing, and the text is read as a time when
// the picker is left. Up and Down step the part of the time shown at the
// caret, within the day.
class TimePickerReading
{
public:
    explicit TimePickerReading(const QVariant &held)
        : m_value(held)
        , m_text(shown())
    {
        // Reached from elsewhere, the time shown is selected.
        m_anchor = 0;
        m_caret = int(m_text.size());
    }

    int beeps() const { return m_beeps; }
    int pastesTold() const { return m_pastesTold; }

    // Entered by a click: the caret where it was clicked, nothing selected.
    void clickAt(int caret) { moveTo(qMin(caret, int(m_text.size()))); }
    // Entered with two characters from `at` selected.
    void select(int at)
    {
        if (at >= m_text.size())
            return clickAt(at);
        m_anchor = at;
        m_caret = qMin(at + 2, int(m_text.size()));
    }

    // The value a save stores; nothing when the text is refused.
    std::optional<QVariant> stored() const
    {
        if (m_text == shown())
            return m_value;
        if (m_text.isEmpty())
            return QVariant();
        const auto time = read(m_text);
        if (!time)
            return std::nullopt;
        const QDate date = m_value.isNull() ? DayZero : m_value.toDateTime().date();
        return QVariant(QDateTime(date, *time));
    }

    void play(const KeySequence &keys)
    {
        for (const KeyStep &step : keys) {
            switch (step.kind) {
            case KeyStep::Type:
                type(step.text.at(0));
                break;
            case KeyStep::Paste:
                paste(step.text);
                break;
            case KeyStep::SelectAll:
                if (!m_text.isEmpty()) {
                    m_anchor = 0;
                    m_caret = int(m_text.size());
                }
                break;
            case KeyStep::Home:
                moveTo(0);
                break;
            case KeyStep::End:
                moveTo(int(m_text.size()));
                break;
            case KeyStep::Left:
                moveTo(hasSelection() ? selectionStart() : qMax(0, m_caret - 1));
                break;
            case KeyStep::Right:
                moveTo(hasSelection() ? selectionEnd() : qMin(int(m_text.size()), m_caret + 1));
                break;
            case KeyStep::Backspace:
                backspace();
                break;
            case KeyStep::Delete:
                m_value = QVariant();
                m_text.clear();
                moveTo(0);
                break;
            case KeyStep::Up:
                stepBy(1);
                break;
            case KeyStep::Down:
                stepBy(-1);
                break;
            }
        }
    }

    // Figures of the hour, minutes and seconds and the half of the day, as
    // a text is read: the first reading that takes the whole text, the hour
    // trying two figures before one.
    struct Parts
    {
        int hour = 0;
        int minute = 0;
        int second = 0;
        QChar half;
    };
    static std::optional<Parts> parse(const QString &t)
    {
        for (int figures : { 2, 1 }) {
            if (!digitsAt(t, 0, figures))
                continue;
            Parts parts;
            parts.hour = t.mid(0, figures).toInt();
            if (auto read = afterNumber(t, figures, parts, 0))
                return read;
        }
        return std::nullopt;
    }

    static std::optional<QTime> read(const QString &text)
    {
        const auto parts = parse(text);
        if (!parts || parts->minute > 59 || parts->second > 59)
            return std::nullopt;
        if (parts->half.isNull())
            return parts->hour <= 23
                ? std::optional(QTime(parts->hour, parts->minute, parts->second))
                : std::nullopt;
        if (parts->hour < 1 || parts->hour > 12)
            return std::nullopt;
        return QTime(
            parts->hour % 12 + (parts->half == u'P' ? 12 : 0), parts->minute, parts->second);
    }

    // A text a time can still grow from: it reads, or reads with a few more
    // characters at its end.
    static bool grows(const QString &text)
    {
        for (const QString &more : { u""_s, u"0"_s, u"00"_s, u"A"_s })
            if (parse(text + more))
                return true;
        return false;
    }

private:
    static bool digitsAt(const QString &t, int at, int count)
    {
        if (at + count > t.size())
            return false;
        for (int i = at; i < at + count; ++i)
            if (!t.at(i).isDigit() || t.at(i).unicode() > 127)
                return false;
        return true;
    }

    // After the hour (level 0) or the minutes (level 1): the next number,
    // or the end.
    static std::optional<Parts> afterNumber(const QString &t, int at, Parts parts, int level)
    {
        if (level < 2) {
            const auto next = [&](int from, int figures) -> std::optional<Parts> {
                if (!digitsAt(t, from, figures))
                    return std::nullopt;
                Parts more = parts;
                (level == 0 ? more.minute : more.second) = t.mid(from, figures).toInt();
                return afterNumber(t, from + figures, more, level + 1);
            };
            if (at < t.size() && (t.at(at) == u':' || t.at(at) == u'.')) {
                for (int figures : { 2, 1 })
                    if (auto read = next(at + 1, figures))
                        return read;
            } else if (auto read = next(at, 2)) {
                return read;
            }
        }
        return ending(t, at, parts);
    }

    static std::optional<Parts> ending(const QString &t, int at, Parts parts)
    {
        if (at < t.size() && t.at(at) == u' ')
            ++at;
        if (at < t.size() && (t.at(at).toUpper() == u'A' || t.at(at).toUpper() == u'P')) {
            parts.half = t.at(at).toUpper();
            ++at;
            if (at < t.size() && t.at(at).toUpper() == u'M')
                ++at;
        }
        if (at != t.size())
            return std::nullopt;
        return parts;
    }

    QString shown() const
    {
        if (m_value.isNull())
            return QString();
        const QTime time = m_value.toDateTime().time();
        const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        return u"%1:%2:%3 %4"_s.arg(hour)
            .arg(time.minute(), 2, 10, QChar(u'0'))
            .arg(time.second(), 2, 10, QChar(u'0'))
            .arg(time.hour() < 12 ? u"AM"_s : u"PM"_s);
    }

    bool hasSelection() const { return m_anchor >= 0 && m_anchor != m_caret; }
    int selectionStart() const { return qMin(m_anchor, m_caret); }
    int selectionEnd() const { return qMax(m_anchor, m_caret); }
    void moveTo(int caret)
    {
        m_caret = caret;
        m_anchor = -1;
    }

    // The text with the selection taken out, and where the caret is then.
    std::pair<QString, int> withoutSelection() const
    {
        QString text = m_text;
        if (!hasSelection())
            return { text, m_caret };
        text.remove(selectionStart(), selectionEnd() - selectionStart());
        return { text, selectionStart() };
    }

    void type(QChar c)
    {
        auto [text, caret] = withoutSelection();
        text.insert(caret, c);
        if (!grows(text))
            return void(++m_beeps);
        m_text = text;
        moveTo(caret + 1);
    }

    // Pasted text goes in whole over the selection, line breaks passed
    // over, or is refused whole with one beep; two characters or more are
    // told of.
    void paste(const QString &pasted)
    {
        QString put;
        for (const QChar c : pasted)
            if (c.isPrint())
                put += c;
        if (put.isEmpty())
            return;
        auto [text, caret] = withoutSelection();
        text.insert(caret, put);
        if (!grows(text)) {
            ++m_beeps;
            if (put.size() > 1)
                ++m_pastesTold;
            return;
        }
        m_text = text;
        moveTo(caret + int(put.size()));
    }

    void backspace()
    {
        auto [text, caret] = withoutSelection();
        if (!hasSelection()) {
            if (caret == 0)
                return void(++m_beeps);
            text.remove(--caret, 1);
        }
        if (!text.isEmpty() && !grows(text))
            return void(++m_beeps);
        m_text = text;
        moveTo(caret);
    }

    void stepBy(int direction)
    {
        if (m_text != shown())
            return void(++m_beeps);
        if (m_value.isNull()) {
            m_value = QDateTime(DayZero, QTime(0, 0));
            m_text = shown();
            return moveTo(0);
        }
        const int at = hasSelection() ? selectionStart() : m_caret;
        const int hourEnd = int(m_text.indexOf(u':'));
        const int part = at <= hourEnd ? 0 : at <= hourEnd + 3 ? 1 : at <= hourEnd + 6 ? 2 : 3;
        const int unit[] = { 3600, 60, 1, 43200 };
        const QDateTime held = m_value.toDateTime();
        const int second = held.time().msecsSinceStartOfDay() / 1000 + direction * unit[part];
        if (second < 0 || second >= 86400)
            return void(++m_beeps);
        m_value = QDateTime(held.date(), QTime(0, 0).addSecs(second));
        m_text = shown();
        const int newHourEnd = int(m_text.indexOf(u':'));
        const int ends[] = { newHourEnd, newHourEnd + 3, newHourEnd + 6, int(m_text.size()) };
        moveTo(ends[part]);
    }

    QVariant m_value;
    QString m_text;
    int m_caret = 0;
    int m_anchor = -1; // the other end of the selection; -1: none
    int m_beeps = 0;
    int m_pastesTold = 0;
};

} // namespace

// The time picker typed into with real keys, in a small window with a second
// field and a Save that takes what was typed first.
class tst_NullableTimeEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedTimes_data();
    void typedTimes();
    void generatedKeys();
    void pastedText_data();
    void pastedText();
    void stepsWithoutSeconds_data();
    void stepsWithoutSeconds();

private:
    // How the picker is entered before the keys: by Tab, a click at a caret
    // position, or with two characters from `at` selected; pastes are put
    // in by its line edit's insert() when `inserting`.
    struct Start
    {
        enum Way { Tab, Click, Part } way = Tab;
        int at = 0;
        bool inserting = false;
    };
    QVariant typeAndSave(
        const QVariant &held, const KeySequence &keys, Leaving leaving, Start start);
    QLineEdit *box() const { return m_picker->findChild<QLineEdit *>(); }

    std::unique_ptr<PlatformServices> m_services;
    std::unique_ptr<PlatformServices::Installation> m_installed;
    std::unique_ptr<QWidget> m_window;
    NullableTimeEdit *m_picker = nullptr;
    QLineEdit *m_next = nullptr;
    QPushButton *m_save = nullptr;
    QVariant m_stored;
    QStringList m_messages;
    int m_beeps = 0;
    int m_keyBeeps = 0;
    int m_pastesTold = 0;
};

void tst_NullableTimeEdit::init()
{
    m_services = std::make_unique<PlatformServices>();
    m_installed = std::make_unique<PlatformServices::Installation>(m_services.get());
    FieldRefusal::setReporter([this](QWidget *, const QString &message) { m_messages << message; });
    m_window = std::make_unique<QWidget>();
    m_picker = new NullableTimeEdit(m_window.get());
    m_picker->setObjectName(u"DTPInjuryTime"_s);
    m_next = new QLineEdit(m_window.get());
    m_save = new QPushButton(u"Save"_s, m_window.get());
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_picker);
    layout->addWidget(m_next);
    layout->addWidget(m_save);
    QObject::connect(m_save, &QPushButton::clicked, m_window.get(), [this] {
        if (FieldRefusal::takeTypedEntry(m_window.get()))
            m_stored = m_picker->value();
    });
    auto *box = m_picker->findChild<QLineEdit *>();
    QObject::connect(box, &QLineEdit::inputRejected, m_window.get(), [this] { ++m_beeps; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_NullableTimeEdit::cleanup()
{
    m_window.reset();
    m_installed.reset();
    m_services.reset();
    m_messages.clear();
}

QVariant tst_NullableTimeEdit::typeAndSave(
    const QVariant &held, const KeySequence &keys, Leaving leaving, Start start)
{
    // Nothing typed before is left: the text is the held value's.
    m_save->setFocus();
    m_picker->setValue(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    m_picker->setValue(held);
    m_stored = held;
    m_messages.clear();
    QLineEdit *text = box();
    switch (start.way) {
    case Start::Tab:
        // The picker is before the second field.
        m_next->setFocus();
        QTest::keyClick(m_next, Qt::Key_Backtab);
        break;
    case Start::Click: {
        m_next->setFocus();
        // The middle of the points of the box that put the caret there.
        const auto firstAt = [text](int caret) {
            int x = 0;
            while (x < text->width() && text->cursorPositionAt(QPoint(x, 1)) < caret)
                ++x;
            return x;
        };
        const int x = (firstAt(start.at) + firstAt(start.at + 1)) / 2;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        break;
    }
    case Start::Part:
        m_picker->setFocus();
        if (!m_picker->value().isNull() && start.at < text->text().size())
            text->setSelection(start.at, 2);
        break;
    }
    if (!m_picker->hasFocus())
        return u"not entered"_s;
    m_messages.clear();
    m_beeps = 0;
    for (const KeyStep &step : keys) {
        // (Blanks alone put in by insert() are left out: the spin box takes
        // a lone blank as its own empty text before the picker reads it.)
        if (step.kind == KeyStep::Paste && start.inserting && !step.text.trimmed().isEmpty())
            text->insert(step.text);
        else
            KeySequences::play(m_picker, { step });
    }
    m_keyBeeps = m_beeps;
    m_pastesTold = int(m_messages.filter(u"Nothing was pasted."_s).size());
    m_messages.removeIf([](const QString &message) { return message != InvalidTime; });
    TypedEntryProperty::leaveAndSave(m_picker, leaving, m_save);
    // A refused text stays for the mend; the next typing starts afresh.
    if (m_picker->hasFocus()) {
        auto *box = m_picker->findChild<QLineEdit *>();
        const QSignalBlocker blocker(box);
        box->setText(m_picker->value().isNull()
                ? u" "_s
                : m_picker->dateTime().toString(m_picker->displayFormat()));
    }
    return m_stored;
}

void tst_NullableTimeEdit::typedTimes_data()
{
    QTest::addColumn<QVariant>("held");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("refused");

    const auto at
        = [](int h, int m, int s = 0) { return QVariant(QDateTime(DayZero, QTime(h, m, s))); };
    const QVariant none;
    QTest::newRow("2400: no hour 24") << at(14, 0) << u"2400"_s << at(14, 0) << 0 << true;
    QTest::newRow("1260: no minute 60") << at(14, 0) << u"1260"_s << at(14, 0) << 0 << true;
    QTest::newRow("9999: no hour 99") << none << u"9999"_s << none << 0 << true;
    QTest::newRow("1234567: the seventh figure beeps")
        << none << u"1234567"_s << at(12, 34, 56) << 1 << false;
    QTest::newRow("0230P: the afternoon") << none << u"0230P"_s << at(14, 30) << 0 << false;
    QTest::newRow("1430 on the 24-hour clock") << at(9, 0) << u"1430"_s << at(14, 30) << 0 << false;
    QTest::newRow("9.30 am") << none << u"9.30 am"_s << at(9, 30) << 0 << false;
    QTest::newRow("2:30:05 PM") << none << u"2:30:05 PM"_s << at(14, 30, 5) << 0 << false;
    QTest::newRow("13P: no hour 13 in the afternoon")
        << at(9, 0) << u"13P"_s << at(9, 0) << 0 << true;
    QTest::newRow("letters and slashes beep") << at(9, 0) << u"x9/3-0"_s << at(9, 30) << 3 << false;
    QTest::newRow("12 AM is midnight") << at(9, 0) << u"12a"_s << at(0, 0) << 0 << false;
    QTest::newRow("a time keeps the held day")
        << QVariant(QDateTime(QDate(2025, 1, 4), QTime(8, 0))) << u"915"_s
        << QVariant(QDateTime(QDate(2025, 1, 4), QTime(9, 15))) << 0 << false;
}

void tst_NullableTimeEdit::typedTimes()
{
    QFETCH(QVariant, held);
    QFETCH(QString, keys);
    QFETCH(QVariant, stored);
    QFETCH(int, beeps);
    QFETCH(bool, refused);
    KeySequence sequence;
    for (const QChar c : keys)
        sequence.append(KeyStep { KeyStep::Type, QString(c) });
    for (Leaving leaving : { Leaving::Tab, Leaving::Return, Leaving::Save }) {
        QCOMPARE(typeAndSave(held, sequence, leaving, Start {}), stored);
        QCOMPARE(m_keyBeeps, beeps);
        QCOMPARE(m_messages.isEmpty(), !refused);
        if (refused)
            QCOMPARE(m_messages.first(), InvalidTime);
    }
}

// Generated keys and pastes into the real picker, entered every way a user
// enters it: what a save stores is the picker's reading of the keys, or the
// time held before with the message; a refused paste is told.
void tst_NullableTimeEdit::generatedKeys()
{
    KeyAlphabet alphabet;
    alphabet.characters = u"01234567890123:. APMapmx/"_s;
    alphabet.up = 2;
    alphabet.down = 2;
    alphabet.paste = 2;
    alphabet.maxPaste = 8;
    KeySequenceGenerator generator(alphabet, 20260302);
    QList<Start> starts { Start { Start::Tab } };
    for (int at = 0; at <= 11; ++at)
        starts.append(Start { Start::Click, at });
    for (int at : { 0, 2, 3, 5 })
        starts.append(Start { Start::Part, at });
    const QList<QVariant> times { QVariant(), QVariant(QDateTime(DayZero, QTime(13, 30))),
        QVariant(QDateTime(DayZero, QTime(0, 0))),
        QVariant(QDateTime(QDate(2025, 1, 4), QTime(23, 59, 30))) };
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
            TimePickerReading reading(held);
            if (start.way == Start::Click)
                reading.clickAt(start.at);
            else if (start.way == Start::Part)
                reading.select(start.at);
            reading.play(keys);
            const QVariant stored = typeAndSave(held, keys, leaving, start);
            const QString entered = u" (entered %1 at %2%3)"_s.arg(int(start.way))
                                        .arg(start.at)
                                        .arg(start.inserting ? u", pasted by insert"_s : QString());
            if (m_pastesTold != reading.pastesTold())
                return std::optional<QString>(
                    u"pastes told %1, read %2"_s.arg(m_pastesTold).arg(reading.pastesTold())
                    + entered);
            const auto wrong
                = TypedEntryProperty::mismatch(held, { stored, m_keyBeeps, !m_messages.isEmpty() },
                    { reading.stored(), reading.beeps() });
            return wrong ? std::optional<QString>(*wrong + entered) : std::nullopt;
        });
    if (failure)
        QFAIL(qPrintable(*failure));
}

// Text put in by any way is read as typed text: a time grows from it, or it
// is refused whole, with a message naming the picker, the text kept.
void tst_NullableTimeEdit::pastedText_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("told");

    for (const QString &way : { u"Ctrl+V"_s, u"Shift+Insert"_s, u"insert"_s }) {
        const auto row = [&way](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(way), name) << way;
        };
        row("a time over the selection") << u"2:30 pm"_s << u"2:30 pm"_s << false;
        row("a letter among the figures") << u"2x30"_s << u"1:30:00 PM"_s << true;
        row("a seventh figure") << u"1234567"_s << u"1:30:00 PM"_s << true;
        row("one refused character beeps only") << u"x"_s << u"1:30:00 PM"_s << false;
    }
}

void tst_NullableTimeEdit::pastedText()
{
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(bool, told);
    auto *label = new QLabel(u"Injury &time:"_s, m_window.get());
    label->setBuddy(m_picker);
    m_picker->setValue(QDateTime(DayZero, QTime(13, 30)));
    m_next->setFocus();
    QTest::keyClick(m_next, Qt::Key_Backtab);
    QLineEdit *text = box();
    QCOMPARE(text->selectedText(), u"1:30:00 PM"_s);
    m_beeps = 0;
    QApplication::clipboard()->setText(pasted);
    if (way == u"Ctrl+V")
        QTest::keyClick(m_picker, Qt::Key_V, Qt::ControlModifier);
    else if (way == u"Shift+Insert")
        QTest::keyClick(m_picker, Qt::Key_Insert, Qt::ShiftModifier);
    else
        text->insert(pasted);
    QCOMPARE(text->text(), shown);
    QCOMPARE(m_beeps, shown == pasted ? 0 : 1);
    QCOMPARE(m_messages,
        told ? QStringList { u"\"%1\" is no time the field \"Injury time\" can take.  "
                             "Nothing was pasted."_s.arg(pasted) }
             : QStringList());
    // The value is the one held until the text is taken.
    QCOMPARE(m_picker->value(), QVariant(QDateTime(DayZero, QTime(13, 30))));
}

// Up and Down step the part at the caret in a time shown without seconds
// ("hh:mm AP", the SOAP note's time): the minutes, or the half of the day.
void tst_NullableTimeEdit::stepsWithoutSeconds_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the hour") << 1 << u"03:30 PM"_s;
    QTest::newRow("the minutes") << 4 << u"02:31 PM"_s;
    QTest::newRow("the half of the day") << 7 << u"02:30 AM"_s;
}

void tst_NullableTimeEdit::stepsWithoutSeconds()
{
    QFETCH(int, caret);
    QFETCH(QString, shown);
    m_picker->setDisplayFormat(u"hh:mm AP"_s);
    m_picker->setValue(QDateTime(DayZero, QTime(14, 30)));
    m_picker->setFocus();
    box()->setCursorPosition(caret);
    QTest::keyClick(m_picker, caret == 7 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(box()->text(), shown);
}

QTEST_MAIN(tst_NullableTimeEdit)
#include "tst_widgets_nullabletimeedit.moc"
