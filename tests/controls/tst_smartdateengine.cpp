// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/smartdateengine.h"
#include "platform/widgets/smartdatetyping.h"

#include <QTest>

using namespace Qt::StringLiterals;

using SmartDateEngine::Event;

namespace {

// Tests the typing rules and conversions of a date field on plain text and a caret index, without
// any widget. A small driver turns a string of keys into key-down and key-press events, sends them
// through one typing object and keeps the text and caret it returns for the next event. Reading,
// showing and checking a date are tested by direct calls. The clock is fixed, so the expected
// dates and weekdays don't depend on the day of the run. This constant is the field's empty
// pattern: two blanks, two blanks and four blanks between dashes.
const QString Empty = u"  -  -    "_s;
// Monday 14 December 2026, mid-morning.
const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0, 0));

// Types keys as the text box delivers them: key-down, then key-press for a
// key that types a character. Plain characters are typed as themselves;
// "{Up}", "{S-Up}" (Shift), "{C-Up}" (Ctrl), "{SC-Down}", "{A-Up}" (Alt),
// "{Left}", "{Right}", "{Del}", "{BS}", "{Ins}", "{Enter}", "{Esc}" are keys,
// "{Click}" a click (key-press 0 alone). The keys go through the field's
// typing (SmartDateTyping), as a field's do.
class Typist
{
public:
    explicit Typist(QString startText, int startCaret = 0)
        : text(std::move(startText))
        , caret(startCaret)
    {
        // Rows that fall back on today, such as "C" or a step from the empty date, get their
        // expected results from this fixed time.
        context.now = Now;
        context.maxDate = QDateTime(QDate(2076, 12, 14), QTime(10, 0, 0));
    }

    // Walks the string once and sends each key before reading the next. For "{S-Up}" at index 0
    // the closing brace is at 5, so special() gets the four characters "S-Up" and the loop goes on
    // at 6. Every "{" needs its "}", because the end index is taken from the search for it.
    void type(const QString &keys)
    {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys.at(i) == u'{') {
                const qsizetype end = keys.indexOf(u'}', i);
                special(keys.mid(i + 1, end - i - 1));
                i = end;
            } else {
                character(keys.at(i));
            }
        }
    }

    // Sends one key as up to two events. A keyCode of 0 leaves out the key-down and a negative
    // charCode leaves out the key-press. The press works on the text and caret that the key-down
    // left behind, and it is sent even if the key-down was swallowed.
    void stroke(int keyCode, int shift, int charCode)
    {
        if (keyCode != 0)
            apply(typing.handle(Event::KeyDown, text, caret, keyCode, shift, context, false),
                &lastDown);
        if (charCode >= 0)
            apply(typing.handle(Event::KeyPress, text, caret, charCode, 0, context, false),
                &lastPress);
    }

    QString text;
    int caret;
    // Holds what the last key-down gave back: 0 if it was swallowed, -1 as long as none was sent.
    // lastPress works the same way for key-presses.
    int lastDown = -1;
    int lastPress = -1;
    int beeps = 0;
    SmartDateEngine::Context context;
    // One object serves all the keys of a Typist, so what it remembers between keys carries over,
    // and each test row starts with a fresh one.
    SmartDateTyping typing;

private:
    // Takes over the whole result of one event, so the next event starts from it. Beeps add up
    // over all keys, while the code given back overwrites the one before.
    void apply(const FieldEdit &edit, int *given)
    {
        text = edit.text;
        caret = edit.caret;
        *given = edit.keyCode;
        beeps += edit.beep ? 1 : 0;
    }

    // Finds the key and the Shift state that type a character. "+" and "=" share key 187 and
    // differ only in Shift, as "-" and "_" do on 189. Letters send the upper-case code as their
    // key and keep their own case in the key-press, so "d" goes down as "D" with no Shift.
    void character(QChar c)
    {
        const int code = c.unicode();
        if (c.isDigit())
            stroke(code, 0, code);
        else if (c.isLetter())
            stroke(c.toUpper().unicode(), c.isUpper() ? 1 : 0, code);
        else if (c == u'+')
            stroke(187, 1, code);
        else if (c == u'=')
            stroke(187, 0, code);
        else if (c == u'-')
            stroke(189, 0, code);
        else if (c == u'_')
            stroke(189, 1, code);
        else if (c == u'/')
            stroke(191, 0, code);
        else if (c == u'%')
            stroke(53, 1, code);
        else if (c == u' ')
            stroke(32, 0, code);
        else if (c == u'\'')
            stroke(222, 0, code);
        else
            QFAIL("no key for the character");
    }

    // Splits an optional modifier prefix from the key name and looks up the codes. In "SC-Down"
    // the dash is at 2, so the prefix is "SC", the key is "Down" and shift becomes 1 | 2 = 3.
    void special(const QString &name)
    {
        int shift = 0;
        QString key = name;
        if (const qsizetype dash = name.indexOf(u'-'); dash > 0) {
            const QString prefix = name.left(dash);
            key = name.mid(dash + 1);
            shift = (prefix.contains(u'S') ? 1 : 0) | (prefix.contains(u'C') ? 2 : 0)
                | (prefix.contains(u'A') ? 4 : 0);
        }
        // Each pair is the key-down code and the key-press code; -1 marks a key that types no
        // character. The click is { 0, 0 }, which stroke() turns into a lone key-press.
        static const QHash<QString, std::pair<int, int>> keys {
            { u"Up"_s, { 38, -1 } },
            { u"Down"_s, { 40, -1 } },
            { u"Left"_s, { 37, -1 } },
            { u"Right"_s, { 39, -1 } },
            { u"Del"_s, { 46, -1 } },
            { u"BS"_s, { 8, 8 } },
            { u"Ins"_s, { 45, -1 } },
            { u"Enter"_s, { 13, 13 } },
            { u"Esc"_s, { 27, 27 } },
            { u"Click"_s, { 0, 0 } },
            { u"Pad1"_s, { 97, int('1') } },
        };
        // An unknown name must stop here: value() would return the default pair { 0, 0 } for it,
        // and that is the click.
        QVERIFY2(keys.contains(key), qPrintable(key));
        const auto [keyCode, charCode] = keys.value(key);
        stroke(keyCode, shift, charCode);
    }
};

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row it added. The calendar slots without such a table run once.
class tst_SmartDateEngine : public QObject
{
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void stepsStayInTheDatesTheFieldHolds_data();
    void stepsStayInTheDatesTheFieldHolds();
    void givenBack_data();
    void givenBack();
    void calendarChoosesTheDay();
    void calendarWithoutChoiceChangesNothing();
    void calendarOpensOnTheFieldsDate_data();
    void calendarOpensOnTheFieldsDate();
    void formsDate_data();
    void formsDate();
    void display_data();
    void display();
    void value_data();
    void value();
    void validation_data();
    void validation();
    void typedDates_data();
    void typedDates();
};

// Caret positions count from 0: the month is at 0 and 1, the day at 3 and 4, the year at 6 to 9,
// and the weekday or the relative entry starts at 11. Positions 2 and 5 are the dashes.
void tst_SmartDateEngine::typing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    // Typing digits into the pattern.
    QTest::newRow("1 into the empty date gives month 10") << Empty << 0 << "1"
                                                          << "10-  -    " << 1;
    // The first 1 left "10" with the caret at 1, so the 2 replaces the 0, and the caret then skips
    // the dash to 3.
    QTest::newRow("then 2 gives month 12") << Empty << 0 << "12"
                                           << "12-  -    " << 3;
    // The first digit of the day is completed to 30 and the year comes from the fixed clock, so a
    // whole date with its weekday stands there after three keys.
    QTest::newRow("then 3 fills the current year") << Empty << 0 << "123"
                                                   << "12-30-2026 Wed" << 4;
    QTest::newRow("then 1 gives day 31") << Empty << 0 << "1231"
                                         << "12-31-2026 Thu" << 6;
    // No month starts with 2, so the digit is taken as 02 and the caret goes straight to the day.
    QTest::newRow("2 at caret 0 gives month 02") << Empty << 0 << "2"
                                                 << "02-  -    " << 3;
    // Simply replacing the 5 would leave month 00; the result wanted is 10, so the first digit
    // changes as well.
    QTest::newRow("0 at caret 1 gives month 10") << "05-  -    " << 1 << "0"
                                                 << "10-  -    " << 3;
    QTest::newRow("0 at caret 0 keeps 01") << "01-15-2026 Thu" << 0 << "0"
                                           << "01-15-2026 Thu" << 1;
    // Unlike the row above, there is no second digit to keep, so 00 stands until the next key.
    QTest::newRow("0 at caret 0 on an empty month gives 00") << Empty << 0 << "0"
                                                             << "00-  -    " << 1;
    // The old second digit is not kept here, as that would give month 15. The weekday is worked
    // out again for the new date.
    QTest::newRow("1 at caret 0 over month 05 gives 10") << "05-15-2026 Fri" << 0 << "1"
                                                         << "10-15-2026 Thu" << 1;
    // No day starts with 5, so it becomes 05 and the caret moves on to the year, which stays
    // blank.
    QTest::newRow("day 4 to 9 fills the leading 0") << "12-  -    " << 3 << "5"
                                                    << "12-05-    " << 6;
    // The missing weekday is the sign that the digits form no date. They stay as typed, so the
    // user sees what was refused when leaving the field.
    QTest::newRow("29 February kept as typed in a common year") << "02-  -    " << 3 << "29"
                                                                << "02-29-2026" << 6;
    QTest::newRow("29 February taken in a leap year") << "02-20-2028 Sun" << 4 << "9"
                                                      << "02-29-2028 Tue" << 6;
    // With no year there is nothing to tell a leap year by, so 29 must be accepted for now.
    QTest::newRow("29 February kept while the year is empty") << "02-2 -    " << 4 << "9"
                                                              << "02-29-    " << 6;
    QTest::newRow("28 February taken while the year is empty") << "02-2 -    " << 4 << "8"
                                                               << "02-28-    " << 6;
    QTest::newRow("31 April kept as typed") << "04-  -    " << 3 << "31"
                                            << "04-31-2026" << 6;
    QTest::newRow("month 13 kept as typed") << Empty << 0 << "13"
                                            << "13-  -    " << 3;
    QTest::newRow("typing the year shows it as typed") << "12-30-    " << 6 << "2"
                                                       << "12-30-2   " << 7;
    // The first digit typed at 6 drops the old year, and the weekday with it: 2026 becomes "1   "
    // and then "19  ".
    QTest::newRow("a year typed replaces the one shown") << "12-30-2026 Wed" << 6 << "19"
                                                         << "12-30-19  " << 8;
    // The weekday returns with the fourth digit, and the caret stops at 9, the year's last place.
    QTest::newRow("typing the whole year") << "12-30-    " << 6 << "2025"
                                           << "12-30-2025 Tue" << 9;
    QTest::newRow("keypad digits") << Empty << 0 << "{Pad1}"
                                   << "10-  -    " << 1;
    // The caret is between the month and the day, so the digit belongs to neither.
    QTest::newRow("digit on the dash: refused, the caret kept") << "12-14-2026 Mon" << 2 << "7"
                                                    << "12-14-2026 Mon" << 2;

    // Relative entry.
    QTest::newRow("plus shows the sign") << "12-14-2026 Mon" << 0 << "+"
                                         << "12-14-2026 + " << 12;
    // The sign takes position 11 and the count 12, in place of the weekday, which leaves the caret
    // at 13. The date itself changes only when the unit letter arrives.
    QTest::newRow("plus and 3 show the count") << "12-14-2026 Mon" << 0 << "+3"
                                               << "12-14-2026 +3" << 13;
    QTest::newRow("+3D") << "12-14-2026 Mon" << 0 << "+3D"
                         << "12-17-2026 Thu" << 0;
    QTest::newRow("+3d in lower case") << "12-14-2026 Mon" << 0 << "+3d"
                                       << "12-17-2026 Thu" << 0;
    // Two weeks are 14 days, so the 14th becomes the 28th.
    QTest::newRow("=2W (= is plus)") << "12-14-2026 Mon" << 0 << "=2W"
                                     << "12-28-2026 Mon" << 0;
    // One month back from 31 March would be 31 February; the last day of that month is taken.
    QTest::newRow("-1M clamps to the month's end") << "03-31-2026 Tue" << 0 << "-1M"
                                                   << "02-28-2026 Sat" << 0;
    QTest::newRow("_1D (_ is minus)") << "03-01-2026 Sun" << 0 << "_1D"
                                      << "02-28-2026 Sat" << 0;
    QTest::newRow("+1Y from 29 February") << "02-29-2028 Tue" << 0 << "+1Y"
                                          << "02-28-2029 Wed" << 0;
    // Without a count the date doesn't move, but the relative entry ends: the weekday is back and
    // the caret is at 0.
    QTest::newRow("+W without a count") << "12-14-2026 Mon" << 5 << "+W"
                                        << "12-14-2026 Mon" << 0;
    QTest::newRow("+3D on the empty date counts from today") << Empty << 0 << "+3D"
                                                             << "12-17-2026 Thu" << 0;
    // The 4 is dropped, so the step is 3 days and not 34 or 4.
    QTest::newRow("a second count digit is ignored") << "12-14-2026 Mon" << 0 << "+34D"
                                                     << "12-17-2026 Thu" << 0;
    // D acts as a unit only after a sign. On its own it changes neither the text nor the caret.
    QTest::newRow("unit letter outside relative mode") << "12-14-2026 Mon" << 4 << "D"
                                                       << "12-14-2026 Mon" << 4;

    // Steps.
    QTest::newRow("Up over the year's end") << "12-31-2026 Thu" << 4 << "{Up}"
                                            << "01-01-2027 Fri" << 4;
    QTest::newRow("Down one day") << "12-14-2026 Mon" << 0 << "{Down}"
                                  << "12-13-2026 Sun" << 0;
    QTest::newRow("Shift+Up one week") << "12-14-2026 Mon" << 0 << "{S-Up}"
                                       << "12-21-2026 Mon" << 0;
    QTest::newRow("Ctrl+Up one month, clamped") << "01-31-2026 Sat" << 0 << "{C-Up}"
                                                << "02-28-2026 Sat" << 0;
    // Shift and Ctrl arrive together as 1 | 2 = 3, which selects the year step. 2027 has no 29
    // February, so the 28th is taken.
    QTest::newRow("Shift+Ctrl+Down one year from 29 February")
        << "02-29-2028 Tue" << 0 << "{SC-Down}"
        << "02-28-2027 Sun" << 0;
    QTest::newRow("Alt+Up is a day") << "12-14-2026 Mon" << 0 << "{A-Up}"
                                     << "12-15-2026 Tue" << 0;
    // The empty date counts from the fixed today, the 14th, so one day up is the 15th.
    QTest::newRow("Up on the empty date gives tomorrow") << Empty << 0 << "{Up}"
                                                         << "12-15-2026 Tue" << 0;
    // The unfinished +3 is thrown away: the step goes from the 14th to the 15th, not to the 17th
    // or 18th.
    QTest::newRow("Up ends relative mode") << "12-14-2026 +3" << 13 << "{Up}"
                                           << "12-15-2026 Tue" << 13;
    // This date can still be stepped to, although valueOf() also uses it as the value of the zero
    // date.
    QTest::newRow("Up reaches 31 December 9999") << "12-30-9999 Thu" << 0 << "{Up}"
                                                 << "12-31-9999 Fri" << 0;
    // The lower limit belongs to the range: the step onto it is allowed, and only the next one is
    // refused.
    QTest::newRow("Down reaches the first day") << "09-16-1752 Sat" << 0 << "{Down}"
                                                << "09-15-1752 Fri" << 0;

    // "/" and "-" in a date shown whole: the calendar (none here) and a
    // relative entry, never a separator that moves the digits.
    QTest::newRow("/ after the month's first digit") << "12-14-2026 Mon" << 1 << "/"
                                                     << "12-14-2026 Mon" << 1;
    QTest::newRow("/ after the day's first digit") << "12-14-2026 Mon" << 4 << "/"
                                                   << "12-14-2026 Mon" << 4;
    // The minus starts a relative entry wherever the caret is in a whole date: 14 less 7 days is
    // the 7th.
    QTest::newRow("-1W after the month's first digit") << "12-14-2026 Mon" << 1 << "-1W"
                                                       << "12-07-2026 Mon" << 0;

    // Whole-field keys.
    QTest::newRow("Space gives the zero date") << "12-14-2026 Mon" << 6 << " "
                                               << "00-00-0000" << 0;
    // Delete and Space must not be mixed up: the empty pattern reads back as Null, but Space's
    // zero date reads back as 31 December 9999.
    QTest::newRow("Delete gives the empty date") << "12-14-2026 Mon" << 6 << "{Del}" << Empty << 0;
    QTest::newRow("C gives today") << Empty << 4 << "C"
                                   << "12-14-2026 Mon" << 0;
    QTest::newRow("c in lower case too") << "01-01-2020 Wed" << 4 << "c"
                                         << "12-14-2026 Mon" << 0;

    // Caret rules.
    QTest::newRow("Backspace at 3 moves to 1 and deletes nothing")
        << "12-14-2026 Mon" << 3 << "{BS}"
        << "12-14-2026 Mon" << 1;
    QTest::newRow("Backspace at 0 stays") << "12-14-2026 Mon" << 0 << "{BS}"
                                          << "12-14-2026 Mon" << 0;
    // Position 5 is a dash and never a place to type, so one key goes from 6 to 4.
    QTest::newRow("Left at 6 jumps the dash") << "12-14-2026 Mon" << 6 << "{Left}"
                                              << "12-14-2026 Mon" << 4;
    QTest::newRow("Right at 1 jumps the dash") << "12-14-2026 Mon" << 1 << "{Right}"
                                               << "12-14-2026 Mon" << 3;
    // Past the year there is only the weekday, which can't be edited. With a relative entry shown,
    // the next row lets the caret skip the blank at 10 and reach the sign at 11.
    QTest::newRow("Right at 9 stays outside relative mode") << "12-14-2026 Mon" << 9 << "{Right}"
                                                            << "12-14-2026 Mon" << 9;
    QTest::newRow("Right at 9 reaches the sign in relative mode")
        << "12-14-2026 +3" << 9 << "{Right}"
        << "12-14-2026 +3" << 11;
    QTest::newRow("click on the dash goes to the day") << "12-14-2026 Mon" << 2 << "{Click}"
                                                       << "12-14-2026 Mon" << 3;
    QTest::newRow("click into the empty date goes to its start")
        << Empty << 9 << "{Click}" << Empty << 0;
    QTest::newRow("click after the year goes back to it") << "12-14-2026 Mon" << 12 << "{Click}"
                                                          << "12-14-2026 Mon" << 9;
    // The character code of ' is 39, the same number as the key code of Right. The typing must
    // tell a key-press from a key-down, or the caret would move.
    QTest::newRow("' is a character, not Right") << "12-14-2026 Mon" << 4 << "'"
                                                 << "12-14-2026 Mon" << 4;
    // The key is 53, the digit 5, so the day's second digit becomes 5. The key-press then brings
    // 37, the character code of "%", which is also the key code of Left and must not move the
    // caret back.
    QTest::newRow("Shift and a digit types the digit") << "12-14-2026 Mon" << 4 << "%"
                                                       << "12-15-2026 Tue" << 6;
}

// Covers both ends of the range with single steps and with relative entries. A refused arrow key
// leaves the date whole, while a refused unit letter leaves the sign and count standing in place
// of the weekday.
void tst_SmartDateEngine::stepsStayInTheDatesTheFieldHolds_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown"); // after the keys refused

    const QString last = u"12-31-9999 Fri"_s;
    const QString first = u"09-15-1752 Fri"_s;
    QTest::newRow("Up at 31 December 9999") << last << "{Up}" << last;
    QTest::newRow("Shift+Up at 31 December 9999") << last << "{S-Up}" << last;
    QTest::newRow("Ctrl+Up at 31 December 9999") << last << "{C-Up}" << last;
    QTest::newRow("Shift+Ctrl+Up at 31 December 9999") << last << "{SC-Up}" << last;
    // 9995 + 9 is 10004, past the last year, so the Y is refused and "+9" stays.
    QTest::newRow("+9Y at 31 December 9995") << "12-31-9995 Sun"
                                             << "+9Y"
                                             << "12-31-9995 +9";
    QTest::newRow("+1D at 31 December 9999") << last << "+1D"
                                             << "12-31-9999 +1";
    QTest::newRow("Down at the first day") << first << "{Down}" << first;
    QTest::newRow("Shift+Ctrl+Down at the first day") << first << "{SC-Down}" << first;
    QTest::newRow("-1M at the first day") << first << "-1M"
                                          << "09-15-1752 -1";
}

// A step past the first or the last date the field holds is refused with the
// beep and changes nothing; the keys before it stay as they were typed.
void tst_SmartDateEngine::stepsStayInTheDatesTheFieldHolds()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, shown);

    Typist typist(start, 0);
    typist.type(keys);
    QCOMPARE(typist.text, shown);
    // Exactly one beep also shows that the sign and the count were accepted silently and only the
    // step itself was refused.
    QCOMPARE(typist.beeps, 1);
}

void tst_SmartDateEngine::typing()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    Typist typist(start, caret);
    typist.type(keys);
    QCOMPARE(typist.text, expected);
    QCOMPARE(typist.caret, expectedCaret);
}

// A code of 0 means that the field used up the event, and any other code is passed on. -1 is the
// driver's starting value, left standing when the key has no such event.
void tst_SmartDateEngine::givenBack_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("down"); // -1: no key-down
    QTest::addColumn<int>("press"); // -1: no key-press

    QTest::newRow("digits swallowed") << "5" << 0 << 0;
    // The key-down keeps its code 67, but the key-press is swallowed, so no letter C lands in the
    // text.
    QTest::newRow("C given back on key-down only") << "C" << 67 << 0;
    QTest::newRow("Insert given back") << "{Ins}" << 45 << -1;
    // Enter is the other way round: the key-down is swallowed and the key-press passes on its 13.
    QTest::newRow("Enter given back on key-press") << "{Enter}" << 0 << 13;
    QTest::newRow("Esc given back on key-press") << "{Esc}" << 0 << 27;
    QTest::newRow("Up swallowed") << "{Up}" << 0 << -1;
    QTest::newRow("plus swallowed") << "+" << 0 << 0;
    QTest::newRow("other letters swallowed") << "x" << 0 << 0;
}

void tst_SmartDateEngine::givenBack()
{
    QFETCH(QString, keys);
    QFETCH(int, down);
    QFETCH(int, press);
    Typist typist(u"12-14-2026 Mon"_s, 0);
    typist.type(keys);
    QCOMPARE(typist.lastDown, down);
    QCOMPARE(typist.lastPress, press);
}

void tst_SmartDateEngine::calendarChoosesTheDay()
{
    // At the field's start: just after a digit of the month or the day, "/"
    // is the separator that follows it.
    Typist typist(u"12-14-2026 Mon"_s, 0);
    typist.context.calendar = [](const QDateTime &, const QDateTime &) {
        return std::optional<QDate>(QDate(2026, 7, 4));
    };
    typist.type(u"/"_s);
    QCOMPARE(typist.text, u"07-04-2026 Sat"_s);
    // The "/" must not be passed on once the calendar has used it, or it would be typed as well.
    QCOMPARE(typist.lastPress, 0);
}

void tst_SmartDateEngine::calendarWithoutChoiceChangesNothing()
{
    Typist typist(u"12-14-2026 Mon"_s, 4);
    int opened = 0;
    // An empty optional is how the calendar reports that no day was chosen.
    typist.context.calendar = [&opened](const QDateTime &, const QDateTime &) {
        ++opened;
        return std::optional<QDate>();
    };
    // character() has no entry for "?", so the stroke is sent directly: the key of "/" with Shift.
    typist.stroke(191, 1, '?');
    // Both the key-down and the key-press pass through the typing, but only one of them may open
    // the calendar.
    QCOMPARE(opened, 1);
    QCOMPARE(typist.text, u"12-14-2026 Mon"_s);
    QCOMPARE(typist.caret, 4);
}

void tst_SmartDateEngine::calendarOpensOnTheFieldsDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("a date") << "07-04-2026 Sat" << QDateTime(QDate(2026, 7, 4), QTime(0, 0));
    // The expected value is the full fixed time, 10:00 included, while a date in the field opens
    // the calendar at midnight.
    QTest::newRow("the empty date: now") << Empty << Now;
    // The calendar opens on the date that the zero date stands for as a value.
    QTest::newRow("the zero date: 31 December 9999")
        << "00-00-0000" << QDateTime(QDate(9999, 12, 31), QTime(0, 0));
}

void tst_SmartDateEngine::calendarOpensOnTheFieldsDate()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    Typist typist(text, 0);
    QDateTime opened;
    QDateTime latest;
    typist.context.calendar = [&](const QDateTime &defaultDate, const QDateTime &maxDate) {
        opened = defaultDate;
        latest = maxDate;
        return std::optional<QDate>();
    };
    typist.type(u"/"_s);
    QCOMPARE(opened, expected);
    // The latest date must reach the calendar unchanged, time of day included.
    QCOMPARE(latest, typist.context.maxDate);
}

// An invalid QDate in a row means that the text must give no date at all. Unlike the typing tests,
// these rows pass finished text straight to the function.
void tst_SmartDateEngine::formsDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: no date

    QTest::newRow("full") << "12-14-2026" << QDate(2026, 12, 14);
    QTest::newRow("slashes") << "12/14/2026" << QDate(2026, 12, 14);
    QTest::newRow("blanks around") << "  1-5-2026  " << QDate(2026, 1, 5);
    QTest::newRow("one-digit year") << "12-30-2" << QDate(2002, 12, 30);
    // 45 is read as 1945, whereas the 2 in the row above is read as 2002, so short years don't all
    // fall in one century.
    QTest::newRow("two-digit year, 1900s") << "12-30-45" << QDate(1945, 12, 30);
    QTest::newRow("leap day") << "02-29-2028" << QDate(2028, 2, 29);
    QTest::newRow("leap day in a common year") << "02-29-2026" << QDate();
    // 1900 divides by 100 but not by 400, so it has no 29 February.
    QTest::newRow("century is no leap year") << "02-29-1900" << QDate();
    QTest::newRow("partly typed") << "12-3 -    " << QDate();
    QTest::newRow("empty date") << "  -  -    " << QDate();
    QTest::newRow("zero date") << "00-00-0000" << QDate();
    QTest::newRow("year first is no field date") << "2026-12-14" << QDate();
}

void tst_SmartDateEngine::formsDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const auto formed = SmartDateEngine::formsDate(text);
    // Whether there is a date is compared first, and the optional is read only if it holds one.
    QCOMPARE(formed.has_value(), date.isValid());
    if (formed)
        QCOMPARE(*formed, date);
}

// Null, empty text and unreadable text all show the empty pattern, so the field never shows text
// that it couldn't read.
void tst_SmartDateEngine::display_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Null") << QVariant() << Empty;
    QTest::newRow("empty text") << QVariant(QString()) << Empty;
    // The time of day is dropped: 15:30 leaves no trace in the text.
    QTest::newRow("a date") << QVariant(QDateTime(QDate(2026, 12, 14), QTime(15, 30)))
                            << "12-14-2026 Mon";
    QTest::newRow("a QDate") << QVariant(QDate(2026, 12, 14)) << "12-14-2026 Mon";
    // This date is never shown as itself when it comes in as a value; it is the stored form of the
    // zero date.
    QTest::newRow("31 December 9999")
        << QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0))) << "00-00-0000";
    QTest::newRow("a date text") << QVariant(u"12/14/2026"_s) << "12-14-2026 Mon";
    QTest::newRow("not a date") << QVariant(u"soon"_s) << Empty;
}

void tst_SmartDateEngine::display()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QCOMPARE(SmartDateEngine::display(value), shown);
}

// Goes the opposite way to display(): the weekday is ignored, a date comes back at midnight, and
// the zero date returns to 31 December 9999, so it survives showing and filing.
void tst_SmartDateEngine::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("a date") << "12-14-2026 Mon"
                            << QVariant(QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    QTest::newRow("zero date") << "00-00-0000"
                               << QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    QTest::newRow("empty date is Null") << Empty << QVariant();
    // A half-typed date reads as Null, just like the empty one; only the validation message tells
    // them apart.
    QTest::newRow("partly typed is Null") << "12-  -    " << QVariant();
}

void tst_SmartDateEngine::value()
{
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QCOMPARE(SmartDateEngine::valueOf(text), value);
}

void tst_SmartDateEngine::validation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QDateTime max(QDate(2076, 12, 14), QTime(10, 0));
    Q_UNUSED(max)
    QTest::newRow("empty date passes") << Empty << "";
    QTest::newRow("a box never typed into passes") << ""
                                                   << "";
    // The empty pattern and the zero date are also accepted with a two-place year.
    QTest::newRow("short empty date passes") << "  -  -  "
                                             << "";
    QTest::newRow("zero date passes") << "00-00-0000"
                                      << "";
    QTest::newRow("short zero date passes") << "00-00-00"
                                            << "";
    QTest::newRow("a date passes") << "12-14-2026 Mon"
                                   << "";
    QTest::newRow("partly typed") << "12-  -    "
                                  << "Please enter a valid date.";
    // The maximum is 14 December 2076 at 10:00, and the 15th is the first day past it.
    QTest::newRow("day after the maximum") << "12-15-2076 Tue"
                                           << "Please enter a date less than 12-14-2076";
    // The message says "less than", but the day it names is itself accepted.
    QTest::newRow("the maximum's own day passes") << "12-14-2076 Mon"
                                                  << "";
}

void tst_SmartDateEngine::validation()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(SmartDateEngine::validationMessage(text, QDateTime(QDate(2076, 12, 14), QTime(10, 0))),
        message);
}

// Each row follows the same keys through three results: the text shown, the value read from it and
// the message on leaving the field.
void tst_SmartDateEngine::typedDates_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("value"); // invalid: the field holds no date
    QTest::addColumn<QString>("message"); // what leaving the field says

    const QString invalid = u"Please enter a valid date."_s;
    QTest::newRow("02291990: no 29 February that year, refused, never shifted")
        << "02291990"
        << "02-29-1990" << QDate() << invalid;
    QTest::newRow("02291992: a leap day") << "02291992"
                                          << "02-29-1992 Sat" << QDate(1992, 2, 29) << QString();
    QTest::newRow("without separators") << "12311999"
                                        << "12-31-1999 Fri" << QDate(1999, 12, 31) << QString();
    // The 2 already moves the caret past the dash, so the slash that follows has nothing left to
    // do and must not skip the day.
    QTest::newRow("with slashes") << "2/14/1990"
                                  << "02-14-1990 Wed" << QDate(1990, 2, 14) << QString();
    // In a whole date this key starts a relative entry, but while a date is being typed it has to
    // work as a separator.
    QTest::newRow("with dashes") << "2-14-1990"
                                 << "02-14-1990 Wed" << QDate(1990, 2, 14) << QString();
    QTest::newRow("two digits each, slashes") << "01/01/2000"
                                              << "01-01-2000 Sat" << QDate(2000, 1, 1) << QString();
    // The 1 first shows as month 10, and the slash settles it as 01. The year stays "90" with
    // blanks and no weekday, yet it is read as 1990.
    QTest::newRow("one-digit month and day, two-digit year")
        << "1/5/90"
        << "01-05-90  " << QDate(1990, 1, 5) << QString();
    // The year comes from the fixed clock, so leaving the field after four digits still gives a
    // whole date.
    QTest::newRow("month and day only: this year")
        << "0704"
        << "07-04-2026 Sat" << QDate(2026, 7, 4) << QString();
    QTest::newRow("31 April refused") << "04311990"
                                      << "04-31-1990" << QDate() << invalid;
    QTest::newRow("month 13 refused, not read as March") << "13011990"
                                                         << "13-01-1990" << QDate() << invalid;
    QTest::newRow("day 00 refused") << "01001990"
                                    << "01-00-1990" << QDate() << invalid;
    // valueOf() doesn't check the maximum: the date is read as typed, and only the validation
    // message refuses it.
    QTest::newRow("beyond the latest date")
        << "01012090"
        << "01-01-2090 Sun" << QDate(2090, 1, 1) << u"Please enter a date less than 12-14-2076"_s;
}

// Dates typed into the empty field as a user types them, key by key: the
// date is read as typed or refused when the field is left.
void tst_SmartDateEngine::typedDates()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QDate, value);
    QFETCH(QString, message);

    Typist typist(Empty, 0);
    typist.type(keys);
    QCOMPARE(typist.text, shown);
    const QVariant read = SmartDateEngine::valueOf(typist.text);
    // A Null value is turned into an invalid QDate, the form in which the rows write "no date".
    QCOMPARE(read.isNull() ? QDate() : read.toDateTime().date(), value);
    QCOMPARE(SmartDateEngine::validationMessage(typist.text, typist.context.maxDate), message);
}

// Only text and dates are handled, so no GUI application is needed and the test runs without a
// display.
QTEST_GUILESS_MAIN(tst_SmartDateEngine)
#include "tst_smartdateengine.moc"
