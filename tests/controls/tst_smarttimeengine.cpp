// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/smarttimeengine.h"

#include <QTest>

using namespace Qt::StringLiterals;

using SmartTimeEngine::Event;

namespace {

// The full text has 11 characters: the hour at 0 and 1, minutes at 3 and 4, seconds at 6 and 7, AM
// or PM at 9 and 10. Positions 2, 5 and 8 hold separators, which an empty field keeps, along with
// AM.
const QString Empty = u"  :  :   AM"_s;
const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0, 0));

// The state of a field between keys, plus the codes the engine handed back. Both codes start at
// -1, which means that no such event was sent, because 0 is a real answer: the key was swallowed.
struct Typed
{
    QString text;
    int caret = 0;
    int lastDown = -1;
    int lastPress = -1;
};

// Key-down, then key-press for a key that types a character. Characters are
// typed as themselves; "<" is Backspace, "[" Left, "]" Right, "~" Delete,
// "!" a click (key-press 0 alone), "^" Enter, "{" Home, "}" End.
Typed type(const QString &start, int caret, const QString &keys)
{
    Typed typed { start, caret };
    // Sends one event and keeps the returned text and caret as the input of the next, so a
    // key-press sees what its own key-down has changed. The code that key-down returns is only
    // recorded: the key-press follows even when it is 0.
    const auto run = [&typed](Event event, int key, int *given) {
        const FieldEdit edit = SmartTimeEngine::handle(event, typed.text, typed.caret, key, Now);
        typed.text = edit.text;
        typed.caret = edit.caret;
        *given = edit.keyCode;
    };
    for (const QChar c : keys) {
        // A key-down of 0 and a key-press of -1 mean that the event is left out. The two marks
        // differ because a click is sent as a key-press with code 0.
        int down = 0;
        int press = -1;
        if (c == u'<') {
            down = 8;
            press = 8;
        } else if (c == u'[') {
            down = 37;
        } else if (c == u']') {
            down = 39;
        } else if (c == u'~') {
            down = 46;
        } else if (c == u'!') {
            press = 0;
        } else if (c == u'^') {
            down = 13;
            press = 13;
        } else if (c == u'{') {
            down = 36;
        } else if (c == u'}') {
            down = 35;
        } else {
            // Key-down carries the code of the key, the same for both cases, and key-press the
            // character: "p" is sent as 80 and then 112.
            down = c.toUpper().unicode();
            press = c.unicode();
        }
        if (down)
            run(Event::KeyDown, down, &typed.lastDown);
        if (press >= 0)
            run(Event::KeyPress, press, &typed.lastPress);
    }
    return typed;
}

} // namespace

// Two of the tests replay keys through handle, one reads the strict shown form, one goes from a
// value to the text and back, and one reads times written freely.
class tst_SmartTimeEngine : public QObject
{
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void givenBack_data();
    void givenBack();
    void formsTime_data();
    void formsTime();
    void values_data();
    void values();
    void typedTime_data();
    void typedTime();
};

void tst_SmartTimeEngine::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    // No separator is typed, so the caret has to pass them by itself: the digits go to 0, 1, 3, 4,
    // 6 and 7, and P sets the half of the day.
    QTest::newRow("0 9 3 0 4 5 P") << Empty << 0 << "093045P"
                                   << "09:30:45 PM" << 10;
    QTest::newRow("p in lower case") << Empty << 0 << "093045p"
                                     << "09:30:45 PM" << 10;
    QTest::newRow("A back to the morning") << "09:30:45 PM" << 9 << "A"
                                           << "09:30:45 AM" << 10;
    QTest::newRow("M at caret 10") << "09:30:45 P " << 10 << "M"
                                   << "09:30:45 PM" << 10;
    QTest::newRow("P after the minutes sets the afternoon") << "09:30:45 AM" << 4 << "P"
                                                            << "09:30:45 PM" << 10;
    // An hour above 12 is refused at the key that would form it, so the 3 leaves text and caret as
    // they were after the 1.
    QTest::newRow("1 then 3 refused at caret 1") << Empty << 0 << "13"
                                                 << "1 :  :   AM" << 1;
    QTest::newRow("1 then 2 gives hour 12") << Empty << 0 << "12"
                                            << "12:  :   AM" << 3;
    QTest::newRow("2 at caret 0 refused") << Empty << 0 << "2" << Empty << 0;
    // A first digit is judged together with the second one already there: 1 before 5 would form
    // 15, while 1 before 2 forms 12.
    QTest::newRow("1 at caret 0 over hour 05 refused: 15 is no hour") << "05:00:00 AM" << 0 << "1"
                                                                      << "05:00:00 AM" << 0;
    QTest::newRow("1 at caret 0 over hour 02 gives 12") << "02:00:00 AM" << 0 << "1"
                                                        << "12:00:00 AM" << 1;
    // A typed hour may not become 00, so the digit behind is raised to 1. With a first 0 and
    // nothing behind it, as in the next row, a second 0 is refused instead.
    QTest::newRow("0 at caret 0 over hour 00 gives 01") << "00:00:00 AM" << 0 << "0"
                                                        << "01:00:00 AM" << 1;
    QTest::newRow("0 at caret 1 after a first 0 refused") << "0 :  :   AM" << 1 << "0"
                                                          << "0 :  :   AM" << 1;
    QTest::newRow("0 at caret 1 after a first 1 gives 10") << "1 :  :   AM" << 1 << "0"
                                                           << "10:  :   AM" << 3;
    QTest::newRow("6 in the tens of minutes refused") << "09:  :   AM" << 3 << "6"
                                                      << "09:  :   AM" << 3;
    QTest::newRow("6 in the tens of seconds refused") << "09:30:   AM" << 6 << "6"
                                                      << "09:30:   AM" << 6;
    QTest::newRow("a one-digit hour is read with a 0 in front") << "9:05:00 AM" << 0 << "!"
                                                                << "09:05:00 AM" << 0;
    // Delete clears the whole field, not one character, and puts the caret at the start.
    QTest::newRow("Delete empties") << "09:30:45 PM" << 4 << "~" << Empty << 0;
    QTest::newRow("Space gives midnight") << "09:30:45 PM" << 4 << " "
                                          << "12:00:00 AM" << 0;
    QTest::newRow("C gives the current time") << Empty << 4 << "C"
                                              << "10:00:00 AM" << 0;
    // Backspace erases nothing: it only moves the caret back, here past the blank at 8.
    QTest::newRow("Backspace at 9 moves to 7") << "09:30:45 PM" << 9 << "<"
                                               << "09:30:45 PM" << 7;
    QTest::newRow("Backspace at 0 stays") << "09:30:45 PM" << 0 << "<"
                                          << "09:30:45 PM" << 0;
    QTest::newRow("Left at 3 jumps the colon") << "09:30:45 PM" << 3 << "["
                                               << "09:30:45 PM" << 1;
    QTest::newRow("Right at 7 moves to 9") << "09:30:45 PM" << 7 << "]"
                                           << "09:30:45 PM" << 9;
    QTest::newRow("Right at 10 stays at 10") << "09:30:45 PM" << 10 << "]"
                                             << "09:30:45 PM" << 10;
    QTest::newRow("click on a colon goes on") << "09:30:45 PM" << 2 << "!"
                                              << "09:30:45 PM" << 3;
    QTest::newRow("click beyond the text goes to 10") << "09:30:45 PM" << 11 << "!"
                                                      << "09:30:45 PM" << 10;
    QTest::newRow("letters only move nothing") << "09:30:45 PM" << 4 << "x"
                                               << "09:30:45 PM" << 4;
    QTest::newRow("Home moves nothing") << "09:30:45 PM" << 4 << "{"
                                        << "09:30:45 PM" << 4;
    QTest::newRow("End moves nothing") << "09:30:45 PM" << 4 << "}"
                                       << "09:30:45 PM" << 4;
}

void tst_SmartTimeEngine::typing()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    const Typed typed = type(start, caret, keys);
    QCOMPARE(typed.text, expected);
    QCOMPARE(typed.caret, expectedCaret);
}

// Pins the codes that handle returns, where 0 means swallowed. A and C come back on key-down but
// not on key-press, Enter the other way round, so a caller has to heed both events.
void tst_SmartTimeEngine::givenBack_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("press");

    QTest::newRow("digit swallowed") << "1" << 0 << 0;
    QTest::newRow("A given back on key-down") << "A" << 65 << 0;
    QTest::newRow("C given back on key-down") << "C" << 67 << 0;
    QTest::newRow("Enter given back") << "^" << 0 << 13;
    QTest::newRow("other letters swallowed") << "x" << 0 << 0;
}

void tst_SmartTimeEngine::givenBack()
{
    QFETCH(QString, keys);
    QFETCH(int, down);
    QFETCH(int, press);
    const Typed typed = type(u"09:30:45 PM"_s, 9, keys);
    QCOMPARE(typed.lastDown, down);
    QCOMPARE(typed.lastPress, press);
}

void tst_SmartTimeEngine::formsTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");

    // An afternoon hour adds 12, so 9 PM is 21. Hour 12 is the exception: 12 AM is 0 and 12 PM
    // stays 12.
    QTest::newRow("evening") << "09:05:00 PM" << QTime(21, 5);
    QTest::newRow("midnight as 12 AM") << "12:00:00 AM" << QTime(0, 0);
    QTest::newRow("midnight as 00 AM") << "00:00:00 AM" << QTime(0, 0);
    QTest::newRow("noon") << "12:00:00 PM" << QTime(12, 0);
    QTest::newRow("hour 13") << "13:00:00 PM" << QTime();
    QTest::newRow("minute 60") << "09:60:00 AM" << QTime();
    QTest::newRow("partly typed") << "09:3 :   AM" << QTime();
    QTest::newRow("no half of the day") << "09:30:00   " << QTime();
}

void tst_SmartTimeEngine::formsTime()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    const auto formed = SmartTimeEngine::formsTime(text);
    QCOMPARE(formed.has_value(), time.isValid());
    if (formed)
        QCOMPARE(*formed, time);
}

void tst_SmartTimeEngine::values_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    // Day zero of the date values: a time of day without a date is held on it, and valueOf returns
    // its times on it.
    const QDate zero(1899, 12, 30);
    QTest::newRow("Null") << QVariant() << Empty;
    QTest::newRow("empty text") << QVariant(QString()) << Empty;
    QTest::newRow("the time 0") << QVariant(QDateTime(zero, QTime(0, 0))) << "00:00:00 AM";
    QTest::newRow("a time of day") << QVariant(QDateTime(zero, QTime(21, 5))) << "09:05:00 PM";
    QTest::newRow("a date and time shows the time")
        << QVariant(QDateTime(QDate(2026, 12, 14), QTime(9, 5))) << "09:05:00 AM";
    // Midnight is shown in two ways: as 00:00:00 AM on day zero, where the whole value is 0, and
    // as 12:00:00 AM on a day such as this one.
    QTest::newRow("midnight of a day")
        << QVariant(QDateTime(QDate(2026, 12, 14), QTime(0, 0))) << "12:00:00 AM";
    QTest::newRow("not a time") << QVariant(u"later"_s) << Empty;
}

void tst_SmartTimeEngine::values()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QCOMPARE(SmartTimeEngine::display(value), shown);
    // What is shown reads back as the same time of day (or Null).
    const QVariant read = SmartTimeEngine::valueOf(shown);
    if (shown == Empty) {
        QVERIFY(read.isNull());
    } else {
        // The date is lost on the way through the text: 14 December 2026 at 9:05 comes back as 30
        // December 1899 at 9:05. So only the time of day can be compared with the value.
        QCOMPARE(read.toDateTime().date(), QDate(1899, 12, 30));
        QCOMPARE(read.toDateTime().time(), value.toDateTime().time());
    }
}

void tst_SmartTimeEngine::typedTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");

    QTest::newRow("figures and p") << "1146p" << QTime(23, 46);
    QTest::newRow("figures and pm, blank between") << "1146 PM" << QTime(23, 46);
    // The last two figures are the minutes and what stands before them is the hour, so 930 is 9:30
    // and 1146 is 11:46.
    QTest::newRow("three figures and a") << "930a" << QTime(9, 30);
    QTest::newRow("12 noon in figures") << "1200p" << QTime(12, 0);
    QTest::newRow("12 midnight in figures") << "1200a" << QTime(0, 0);
    // Without a or p the hour is read on the 24-hour clock, so 2330 passes here and 2400 below
    // fails.
    QTest::newRow("figures on the 24-hour clock") << "2330" << QTime(23, 30);
    QTest::newRow("clock text") << "11:46 pm" << QTime(23, 46);
    QTest::newRow("clock text, shown form") << "09:00am" << QTime(9, 0);
    QTest::newRow("clock text, p alone") << " 11:46p " << QTime(23, 46);
    QTest::newRow("an hour and am") << "9 am" << QTime(9, 0);
    QTest::newRow("minute 60") << "1160p" << QTime();
    // With a or p the hour has to lie from 1 to 12, so 13 and 0 fail, even though formsTime takes
    // 00 with AM.
    QTest::newRow("hour 13 with p") << "1346p" << QTime();
    QTest::newRow("hour 0 with a") << "0030a" << QTime();
    QTest::newRow("hour 24") << "2400" << QTime();
    QTest::newRow("five figures") << "11460" << QTime();
    QTest::newRow("a date is no time of day") << "12/17/2026" << QTime();
    QTest::newRow("words") << "after lunch" << QTime();
    QTest::newRow("empty") << "" << QTime();
}

void tst_SmartTimeEngine::typedTime()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    const auto read = SmartTimeEngine::typedTime(text);
    QCOMPARE(read.has_value(), time.isValid());
    if (read)
        QCOMPARE(*read, time);
}

QTEST_GUILESS_MAIN(tst_SmartTimeEngine)
#include "tst_smarttimeengine.moc"
