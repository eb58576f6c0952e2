// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clssmartdate.h"
#include "controls/frmcalendar.h"

#include "core/modsgocommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/smartdateengine.h"
#include "support/scriptedmsgbox.h"
#include "support/typeddatecases.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Ten characters with dashes at 2 and 5, so the month is at 0, the day at 3 and the year at 6. The
// caret positions and selections in the tests count on this.
const QString Empty = u"  -  -    "_s;

// Answers the calendar dialog once it is up: picks the day and presses Enter
// on it, or presses Esc when no day is given.
void answerCalendar(const QDate &day, QDate *openedOn = nullptr)
{
    // The calendar is modal: the key or click that opens it returns only once it is closed. The
    // answer is therefore queued first and runs in the dialog's event loop, so call this before
    // the opening key. A QVERIFY that fails in here leaves only the lambda.
    QTimer::singleShot(0, [day, openedOn] {
        auto *dialog = qobject_cast<frmCalendar *>(QApplication::activeModalWidget());
        QVERIFY2(dialog, "no calendar");
        // Read before a day is picked, as picking changes the selected date.
        if (openedOn)
            *openedOn = dialog->calendar()->selectedDate();
        // The key goes to the table inside the calendar widget, which is the part that takes the
        // keyboard.
        auto *view = dialog->calendar()->findChild<QTableView *>();
        QVERIFY(view);
        if (day.isValid()) {
            dialog->calendar()->setSelectedDate(day);
            QTest::keyClick(view, Qt::Key_Return);
        } else {
            QTest::keyClick(view, Qt::Key_Escape);
        }
    });
}

// One date typed into the box as a user types it, then Tab.
struct BoxTyping
{
    QDate held; // the date the box shows first; invalid: the empty date
    QDate maxDate; // the field's latest date; invalid: as it is made
    bool selectAll = false; // Ctrl+A first
    int caret = -1; // where the caret is put first; -1: at the start
    QString keys;
    int keysRefused = 0; // keys that beep and change nothing
    QKeySequence step; // a key after the keys
    bool stepRefused = false; // the step beeps and changes nothing
    bool calendar = false; // the keys open the calendar, left with Esc
    QString shown; // afterwards
    QDate stored; // what Value reads afterwards; invalid: Null
    QString message; // what leaving the box said; empty: nothing
};

} // namespace

// Lets a BoxTyping be a test data column and be fetched with QFETCH. It specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BoxTyping)

// Types into a real text box bound to the date field.
class tst_clsSmartDate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valueShownAndRead();
    void typingADate();
    void relativeEntryAndSteps();
    void wholeFieldKeys();
    void swallowedKeys();
    void clickLandsOnADigit();
    void calendarFromTheKeyboard();
    void calendarEscapeKeepsTheDate();
    void doubleClickOpensTheCalendar();
    void leavingABadDateReportsIt();
    void validateLimits();
    void futureDateRefusedWhereTyped_data();
    void futureDateRefusedWhereTyped();
    void textUsesItsPattern();
    void typedDateReadAsTyped_data();
    void typedDateReadAsTyped();
    void typingReplacesTheWholeDate();
    void enterReachesTheDefaultButton();
    void everyDateAsTyped_data();
    void everyDateAsTyped();
    void aSaveTakesTheDateAsTyped_data();
    void aSaveTakesTheDateAsTyped();
    void typedOverASelection_data();
    void typedOverASelection();
    void pasteRefusedWhole_data();
    void pasteRefusedWhole();
    void storedDateShownIsNeverRefused_data();
    void storedDateShownIsNeverRefused();

private:
    // Holds the time fixed for as long as it exists.
    std::unique_ptr<Clock::Override> m_clock;
    std::unique_ptr<QWidget> m_window;
    // The box, the next field and the button belong to m_window; these pointers are good only
    // between init() and cleanup().
    QLineEdit *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    QPushButton *m_ok = nullptr;
    std::unique_ptr<clsSmartDate> m_date;
};

void tst_clsSmartDate::init()
{
    // Today is Monday, 12-14-2026, 10:00 in every test. The year filled in, the default maximum
    // date, the key for today and the calendar's opening day all follow from it.
    m_clock = std::make_unique<Clock::Override>(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    m_window = std::make_unique<QWidget>();
    m_box = new QLineEdit(m_window.get());
    m_box->setObjectName(u"cDOB"_s);
    m_next = new QLineEdit(m_window.get());
    m_next->setObjectName(u"cNext"_s);
    m_ok = new QPushButton(u"OK"_s, m_window.get());
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    layout->addWidget(m_ok);
    m_date = std::make_unique<clsSmartDate>();
    m_date->setTextBox(m_box);
    // A null value gives the empty date, the state most tests type into.
    m_date->setValue(QVariant());
    m_window->show();
    // Keys typed and focus changes count only in an active window, so a test must not start before
    // the box really has the focus.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_box->setFocus();
    QTRY_VERIFY(m_box->hasFocus());
}

void tst_clsSmartDate::cleanup()
{
    // The date lets go of the box before the window deletes it, and the fixed clock outlasts both.
    m_date.reset();
    m_window.reset();
    m_clock.reset();
}

void tst_clsSmartDate::valueShownAndRead()
{
    QCOMPARE(m_box->text(), Empty);
    QVERIFY(m_date->Value().isNull());
    // The time of day is dropped: 09:30 goes in and midnight comes back.
    m_date->setValue(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    QCOMPARE(m_box->text(), u"12-14-2026 Mon"_s);
    QCOMPARE(m_date->Value(), QVariant(QDateTime(QDate(2026, 12, 14), QTime(0, 0))));
    // 12-31-9999 stands for the date of zeros: it is shown as 00-00-0000 and read back as the same
    // day, unlike the empty date, which reads as Null.
    m_date->setValue(QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    QCOMPARE(m_box->text(), u"00-00-0000"_s);
    QCOMPARE(m_date->Value(), QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0))));
    m_date->setValue(QString());
    QCOMPARE(m_box->text(), Empty);
}

void tst_clsSmartDate::typingADate()
{
    QTest::keyClick(m_box, Qt::Key_1);
    // A first digit is completed with a 0 behind it, and the caret waits on that 0 for the second
    // digit.
    QCOMPARE(m_box->text(), u"10-  -    "_s);
    QCOMPARE(m_box->cursorPosition(), 1);
    QTest::keyClick(m_box, Qt::Key_2);
    // The month is full, so the caret goes from 1 over the dash at 2 to the day at 3.
    QCOMPARE(m_box->cursorPosition(), 3);
    QTest::keyClick(m_box, Qt::Key_3);
    // Day 3 stands as 30 for now. With month and day present the date is whole, so this year and
    // the weekday are filled in.
    QCOMPARE(m_box->text(), u"12-30-2026 Wed"_s);
    QCOMPARE(m_box->cursorPosition(), 4);
    // The 1 replaces the filled-in 0, turning 30 into 31.
    QTest::keyClick(m_box, Qt::Key_1);
    QCOMPARE(m_box->text(), u"12-31-2026 Thu"_s);
    QCOMPARE(m_box->cursorPosition(), 6);
    QTest::keyClicks(m_box, u"2025"_s);
    QCOMPARE(m_box->text(), u"12-31-2025 Wed"_s);
    // The caret stays on the last digit of the year instead of moving past it.
    QCOMPARE(m_box->cursorPosition(), 9);
    QCOMPARE(m_date->Value(), QVariant(QDateTime(QDate(2025, 12, 31), QTime(0, 0))));
}

void tst_clsSmartDate::relativeEntryAndSteps()
{
    m_date->setValue(QDate(2026, 12, 14));
    QTest::keyClicks(m_box, u"+3"_s);
    // The sign and the number take the weekday's place behind the date, with the caret after them
    // at 13; the date does not change yet.
    QCOMPARE(m_box->text(), u"12-14-2026 +3"_s);
    QCOMPARE(m_box->cursorPosition(), 13);
    // The letter names the unit and carries the entry out: 14 + 3 days is 17, and the caret
    // returns to the start.
    QTest::keyClick(m_box, Qt::Key_D);
    QCOMPARE(m_box->text(), u"12-17-2026 Thu"_s);
    QCOMPARE(m_box->cursorPosition(), 0);
    QTest::keyClicks(m_box, u"-1m"_s);
    QCOMPARE(m_box->text(), u"11-17-2026 Tue"_s);

    // The arrows step by a day, with Shift by a week, with Ctrl by a month and with both by a
    // year: the 17th becomes the 18th, then the 25th, then the month goes back to October, then
    // the year on to 2027.
    QTest::keyClick(m_box, Qt::Key_Up);
    QCOMPARE(m_box->text(), u"11-18-2026 Wed"_s);
    QTest::keyClick(m_box, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(m_box->text(), u"11-25-2026 Wed"_s);
    QTest::keyClick(m_box, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(m_box->text(), u"10-25-2026 Sun"_s);
    QTest::keyClick(m_box, Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(m_box->text(), u"10-25-2027 Mon"_s);
}

void tst_clsSmartDate::wholeFieldKeys()
{
    m_date->setValue(QDate(2026, 1, 5));
    m_box->setCursorPosition(6);
    // Space, Delete and C act on the whole field wherever the caret is: the date of zeros, the
    // empty date and today.
    QTest::keyClick(m_box, Qt::Key_Space);
    QCOMPARE(m_box->text(), u"00-00-0000"_s);
    QCOMPARE(m_box->cursorPosition(), 0);
    QCOMPARE(m_date->Value(), QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0))));
    QTest::keyClick(m_box, Qt::Key_Delete);
    QCOMPARE(m_box->text(), Empty);
    QVERIFY(m_date->Value().isNull());
    m_box->setCursorPosition(4);
    QTest::keyClick(m_box, Qt::Key_C);
    QCOMPARE(m_box->text(), u"12-14-2026 Mon"_s);
    QCOMPARE(m_box->cursorPosition(), 0);
}

void tst_clsSmartDate::swallowedKeys()
{
    m_date->setValue(QDate(2026, 12, 14));
    m_box->setCursorPosition(3);
    // Letters without a meaning change neither the text nor the caret, which is still at 3 when
    // Backspace is pressed.
    QTest::keyClicks(m_box, u"xqz"_s);
    // From 3 the caret goes back over the dash to 1, the last digit of the month, and nothing is
    // erased.
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->text(), u"12-14-2026 Mon"_s);
    QCOMPARE(m_box->cursorPosition(), 1); // Backspace only moved the caret
    QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(m_box, Qt::Key_End);
    QCOMPARE(m_box->text(), u"12-14-2026 Mon"_s);
    QCOMPARE(m_box->cursorPosition(), 1);
}

void tst_clsSmartDate::clickLandsOnADigit()
{
    m_date->setValue(QDate(2026, 12, 14));
    const int right = m_box->width() - 2;
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(right, m_box->height() / 2));
    QCOMPARE(m_box->cursorPosition(), 9); // after the year: back onto it
}

void tst_clsSmartDate::calendarFromTheKeyboard()
{
    m_date->setValue(QDate(2026, 12, 14));
    QDate openedOn;
    // Queued before the slash is typed, because that keyClick() returns only after the calendar
    // has closed.
    answerCalendar(QDate(2026, 7, 4), &openedOn);
    QTest::keyClick(m_box, Qt::Key_Slash);
    QCOMPARE(openedOn, QDate(2026, 12, 14));
    QCOMPARE(m_box->text(), u"07-04-2026 Sat"_s);
    // The picked day has to close the dialog as well as fill the box.
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_clsSmartDate::calendarEscapeKeepsTheDate()
{
    m_date->setValue(QDate(2026, 12, 14));
    // An invalid day makes the helper press Esc; the question mark opens the calendar just as the
    // slash does.
    answerCalendar(QDate());
    QTest::keyClick(m_box, Qt::Key_Question, Qt::ShiftModifier);
    QCOMPARE(m_box->text(), u"12-14-2026 Mon"_s);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_clsSmartDate::doubleClickOpensTheCalendar()
{
    m_date->setValue(QVariant());
    QDate openedOn;
    answerCalendar(QDate(2027, 1, 2), &openedOn);
    QTest::mouseDClick(m_box, Qt::LeftButton, {}, QPoint(5, m_box->height() / 2));
    QCOMPARE(openedOn, QDate(2026, 12, 14)); // an empty field opens on today
    QCOMPARE(m_box->text(), u"01-02-2027 Sat"_s);
}

void tst_clsSmartDate::leavingABadDateReportsIt()
{
    ScriptedMsgBox boxes;
    // A month alone is no date, even though the box shows it.
    QTest::keyClicks(m_box, u"12"_s);
    QTest::keyClick(m_box, Qt::Key_Tab);
    // The message comes only after the focus has moved, so the test waits for it instead of
    // comparing at once.
    QTRY_COMPARE(boxes.prompts(), QStringList { u"Please enter a valid date."_s });
    QCOMPARE(boxes.shown().first().style, 64); // information, OK
    // Kept as typed, for the user to mend; the box still holds no date.
    QCOMPARE(m_box->text(), u"12-  -    "_s);
    QVERIFY(m_date->Value().isNull());
    QTRY_VERIFY(m_box->hasFocus());

    boxes.clear();
    m_date->setValue(QDate(2026, 12, 14));
    QTest::keyClick(m_box, Qt::Key_Tab);
    QTRY_VERIFY(m_next->hasFocus());
    // Gives a late message the time to appear before the test states that there is none.
    QTest::qWait(10);
    QVERIFY(boxes.shown().isEmpty());
}

void tst_clsSmartDate::validateLimits()
{
    ScriptedMsgBox boxes;
    // Without a limit of its own the field allows fifty years from now, down to the time of day on
    // the clock.
    QCOMPARE(m_date->MaxDate(), QDateTime(QDate(2076, 12, 14), QTime(10, 0)));
    m_date->setMaxDate(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    // The maximum date itself is still allowed.
    m_date->setValue(QDate(2026, 12, 31));
    QVERIFY(m_date->Validate());
    // A date typed past the maximum is refused; one stored so and shown as
    // it is blocks nothing.
    m_date->setValue(QDate(2027, 1, 1));
    QVERIFY(m_date->Validate());
    QVERIFY(boxes.prompts().isEmpty());
    // The same day that passed as a stored value now counts as typed, because it came through the
    // box's text and not through setValue().
    m_box->setText(u"01-01-2027"_s);
    QVERIFY(!m_date->Validate());
    QCOMPARE(boxes.prompts(), QStringList { u"Please enter a date less than 12-31-2026"_s });
    QCOMPARE(m_box->text(), u"01-01-2027"_s);
    m_date->setValue(QVariant());
    QVERIFY(m_date->Validate()); // the empty date passes
    // Zeros with a short year pass like the date of zeros.
    m_box->setText(u"00-00-00"_s);
    QVERIFY(m_date->Validate());
    // Still the one message from the refused date: neither the empty date nor the zeros added any.
    QCOMPARE(boxes.prompts().size(), 1);
}

// The rows lie around the fixed today, 12-14-2026: the day after is refused, today itself is not.
void tst_clsSmartDate::futureDateRefusedWhereTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("tomorrow") << u"12152026"_s << true;
    QTest::newRow("next year, within the usual range") << u"01012027"_s << true;
    QTest::newRow("today") << u"12142026"_s << false;
    QTest::newRow("long ago") << u"03041931"_s << false;
}

void tst_clsSmartDate::futureDateRefusedWhereTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    ScriptedMsgBox boxes;
    // Sets the maximum date to today at midnight and replaces the usual "less than" message with
    // this text.
    m_date->refuseFutureDates(u"The date of birth cannot be in the future."_s);
    QCOMPARE(m_date->MaxDate(), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    QTest::keyClicks(m_box, typed);
    QTest::keyClick(m_box, Qt::Key_Tab);
    if (refused) {
        QTRY_COMPARE(
            boxes.prompts(), QStringList { u"The date of birth cannot be in the future."_s });
        // Puts the dashes into the digits typed, 12152026 becoming 12-15-2026, and leaves the
        // weekday out of the comparison: a refused date stays in the box as typed.
        QCOMPARE(
            m_box->text().left(10), typed.left(2) + u'-' + typed.mid(2, 2) + u'-' + typed.mid(4));
        // The field held nothing before, and a refused date does not become its value.
        QVERIFY(m_date->Value().isNull());
        QTRY_VERIFY(m_box->hasFocus());
    } else {
        QTRY_VERIFY(m_next->hasFocus());
        QTest::qWait(10);
        QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u'|')));
        QCOMPARE(
            m_box->text().left(10), typed.left(2) + u'-' + typed.mid(2, 2) + u'-' + typed.mid(4));
    }
    // A date the box cannot hold keeps its own message.
    boxes.clear();
    m_box->setText(u"13-45-2026"_s);
    QVERIFY(!m_date->Validate());
    QCOMPARE(boxes.prompts(), QStringList { u"Please enter a valid date."_s });
}

void tst_clsSmartDate::typedDateReadAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after leaving the field
    QTest::addColumn<QString>("message"); // empty: none

    // 1990 is no leap year. The day must not turn into March 1; it stays in the box without a
    // weekday and is refused.
    QTest::newRow("02291990: no such day, refused, never shifted")
        << u"02291990"_s << u"02-29-1990"_s << u"Please enter a valid date."_s;
    // A separator ends a part typed short: the 2 becomes month 02, not 20.
    QTest::newRow("with slashes") << u"2/14/1990"_s << u"02-14-1990 Wed"_s << QString();
    // Leaving the field writes the short year out, 90 as 1990.
    QTest::newRow("two-digit year written out") << u"1/5/90"_s << u"01-05-1990 Fri"_s << QString();
    QTest::newRow("without separators") << u"07041976"_s << u"07-04-1976 Sun"_s << QString();
    QTest::newRow("points between the parts") << u"1.15.1990"_s << u"01-15-1990 Mon"_s << QString();
    QTest::newRow("commas between the parts") << u"1,15,1990"_s << u"01-15-1990 Mon"_s << QString();
    // This is a real day, so it gets its weekday, but it lies one day past today and meets the
    // field's own message.
    QTest::newRow("in the future")
        << u"12152026"_s << u"12-15-2026 Tue"_s << u"The date of birth cannot be in the future."_s;
}

// A date of birth typed as a user types it, then Tab: read as typed, or
// refused with the field's message.
void tst_clsSmartDate::typedDateReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    ScriptedMsgBox boxes;
    m_date->refuseFutureDates(u"The date of birth cannot be in the future."_s);
    QTest::keyClicks(m_box, typed);
    QTest::keyClick(m_box, Qt::Key_Tab);
    if (message.isEmpty()) {
        // An accepted date lets the focus go on to the next field; a refused one brings it back to
        // the box.
        QTRY_VERIFY(m_next->hasFocus());
        QTest::qWait(10);
        QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u'|')));
    } else {
        QTRY_COMPARE(boxes.prompts(), QStringList { message });
        QTRY_VERIFY(m_box->hasFocus());
    }
    QCOMPARE(m_box->text(), shown);
}

// Digits typed after Ctrl+A, or after a click into the empty field, are the
// date typed: none is dropped.
void tst_clsSmartDate::typingReplacesTheWholeDate()
{
    m_date->setValue(QDate(2026, 12, 14));
    QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_box->selectedText(), m_box->text());
    // Four digits over the selection replace month and day, and the year becomes this year's. The
    // caret is then at the year, so the next four digits set it.
    QTest::keyClicks(m_box, u"0305"_s);
    QCOMPARE(m_box->text(), u"03-05-2026 Thu"_s);
    QTest::keyClicks(m_box, u"1990"_s);
    QCOMPARE(m_box->text(), u"03-05-1990 Mon"_s);

    m_date->setValue(QVariant());
    // The click lands far right of the blanks, yet the caret goes to 0, so the first digit typed
    // starts the month.
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(m_box->width() - 5, m_box->height() / 2));
    QCOMPARE(m_box->cursorPosition(), 0);
    QTest::keyClicks(m_box, u"07041976"_s);
    QCOMPARE(m_box->text(), u"07-04-1976 Sun"_s);
}

void tst_clsSmartDate::textUsesItsPattern()
{
    // Text() follows a pattern of its own, by default year first, whatever the box shows.
    m_date->setValue(QDate(2026, 12, 14));
    QCOMPARE(m_date->Text(), u"2026/12/14"_s);
    m_date->setTextFormat(u"mm/dd/yyyy"_s);
    QCOMPARE(m_date->Text(), u"12/14/2026"_s);
    m_date->setValue(QVariant());
    // The empty date ignores the pattern and gives the blanks with their dashes.
    QCOMPARE(m_date->Text(), Empty);
}

void tst_clsSmartDate::enterReachesTheDefaultButton()
{
    // In a dialog, Enter belongs to the default button and Esc to the dialog.
    QDialog dialog;
    auto *box = new QLineEdit(&dialog);
    auto *ok = new QPushButton(u"OK"_s, &dialog);
    ok->setDefault(true);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Declared after the dialog, so it is destroyed before the dialog deletes the box it is bound
    // to.
    clsSmartDate date;
    date.setTextBox(box);
    date.setValue(QDate(2026, 12, 14));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::keyClick(box, Qt::Key_Return);
    // One accept means that the date field passed Enter on and the default button took it, with
    // the date unchanged.
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(box->text(), u"12-14-2026 Mon"_s);

    // Accepting closed the dialog, so it is shown again for the Esc half.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
}

void tst_clsSmartDate::everyDateAsTyped_data()
{
    QTest::addColumn<BoxTyping>("typing");
    const QString invalid = u"Please enter a valid date."_s;
    // Gives the text the box is expected to show for a day, weekday included, by the engine's own
    // display function.
    const auto shown
        = [](const QDate &date) { return SmartDateEngine::display(QDateTime(date, QTime(0, 0))); };

    for (const TypedDateCases::Case &typed : TypedDateCases::monthsAndDays()) {
        BoxTyping row;
        row.keys = typed.keys;
        // These rows start from a date already held and select it all first; the others start from
        // the empty date.
        if (typed.form == TypedDateCases::Form::OverHeld) {
            row.held = QDate(2026, 3, 9);
            row.selectAll = true;
        }
        if (typed.date().isValid()) {
            row.stored = typed.date();
            row.shown = shown(typed.date());
        } else {
            // Leaving the box refuses the day, kept as typed; the date held
            // before stays the value.
            row.shown = typed.written(u'-');
            // A year typed short stays short when the date is refused, with two blanks to keep ten
            // characters: 02-30-1990 becomes 02-30-90 and two blanks.
            if (typed.form == TypedDateCases::Form::Short)
                row.shown = row.shown.left(6) + row.shown.right(2) + u"  "_s;
            // Without a date held this is invalid, which stands for Null.
            row.stored = row.held;
            row.message = invalid;
        }
        QTest::newRow(qPrintable(typed.name)) << row;
    }

    // The first and the last day the field holds (the latest one given as
    // its maximum date), and a day or a step past each: refused, with the
    // message or the beep.
    const auto edge = [](const QString &keys, const QKeySequence &step, const QString &text,
                          const QDate &stored, const QString &message) {
        BoxTyping row;
        // Moves the limit from its default in 2076 to the end of the range, so that the last day
        // can be typed at all.
        row.maxDate = QDate(9999, 12, 31);
        row.keys = keys;
        row.step = step;
        // Each step given to this helper would leave the range, so having a step means that it is
        // refused with a beep.
        row.stepRefused = !step.isEmpty();
        row.shown = text;
        row.stored = stored;
        row.message = message;
        return row;
    };
    // The earliest day the field takes when typed; the row for 09-14-1752 shows that the day
    // before is refused.
    const QDate first(1752, 9, 15);
    const QDate last(9999, 12, 31);
    // Read as the day that stands for no date, and shown so once read.
    const QString lastShown = shown(last);
    QTest::newRow("09/15/1752, the first day")
        << edge(u"09151752"_s, {}, shown(first), first, QString());
    QTest::newRow("09/14/1752, before the first day")
        << edge(u"09141752"_s, {}, u"09-14-1752 Thu"_s, QDate(), invalid);
    QTest::newRow("01/01/0100, before the first day")
        << edge(u"01010100"_s, {}, u"01-01-0100 Fri"_s, QDate(), invalid);
    QTest::newRow("Down at the first day")
        << edge(u"09151752"_s, QKeySequence(Qt::Key_Down), shown(first), first, QString());
    QTest::newRow("Shift+Ctrl+Down at the first day") << edge(u"09151752"_s,
        QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Down), shown(first), first, QString());
    QTest::newRow("12/31/9999, the last day")
        << edge(u"12319999"_s, {}, lastShown, last, QString());
    QTest::newRow("Up at the last day")
        << edge(u"12319999"_s, QKeySequence(Qt::Key_Up), lastShown, last, QString());
    QTest::newRow("Shift+Up at the last day")
        << edge(u"12319999"_s, QKeySequence(Qt::SHIFT | Qt::Key_Up), lastShown, last, QString());
    QTest::newRow("Ctrl+Up at the last day")
        << edge(u"12319999"_s, QKeySequence(Qt::CTRL | Qt::Key_Up), lastShown, last, QString());
    // 9995 + 9 is 10004, past the last year, so the entry is refused and the date stays. It is
    // part of the keys and not a step, so stepRefused has to be set by hand for the one beep.
    BoxTyping years
        = edge(u"12319995+9Y"_s, {}, shown(QDate(9995, 12, 31)), QDate(9995, 12, 31), QString());
    years.stepRefused = true;
    QTest::newRow("+9Y at 12/31/9995") << years;
    // No maximum is given, so the default applies: today plus fifty years, that day included and
    // the next one refused.
    BoxTyping latest;
    latest.keys = u"12142076"_s;
    latest.shown = shown(QDate(2076, 12, 14));
    latest.stored = QDate(2076, 12, 14);
    QTest::newRow("12/14/2076, the maximum date") << latest;
    latest.keys = u"12152076"_s;
    latest.shown = u"12-15-2076 Tue"_s;
    latest.stored = QDate();
    latest.message = u"Please enter a date less than 12-14-2076"_s;
    QTest::newRow("12/15/2076, after the maximum date") << latest;

    // "/", "-" and "+" at every caret of a date shown whole: the calendar
    // and a relative entry, never a separator.
    const QDate held(2026, 12, 14);
    // Positions 0 to 10 take in each digit, both dashes and the place right after the year.
    for (int caret = 0; caret <= 10; ++caret) {
        BoxTyping row;
        row.held = held;
        row.caret = caret;
        row.keys = u"/"_s;
        row.calendar = true;
        row.shown = shown(held);
        row.stored = held;
        QTest::addRow("\"/\" at caret %d", caret) << row;
        // The same row is used again for the two relative entries, which open no calendar; a week
        // from 12-14 is 12-07 or 12-21.
        row.calendar = false;
        row.keys = u"-1W"_s;
        row.shown = shown(QDate(2026, 12, 7));
        row.stored = QDate(2026, 12, 7);
        QTest::addRow("\"-1W\" at caret %d", caret) << row;
        row.keys = u"+1W"_s;
        row.shown = shown(QDate(2026, 12, 21));
        row.stored = QDate(2026, 12, 21);
        QTest::addRow("\"+1W\" at caret %d", caret) << row;
    }

    // A letter between the parts has no meaning there: it beeps and moves
    // nothing, so the digits go on where they stand.
    BoxTyping letters;
    // Without the letters the digits run 1, 1, 5, 1990: the month fills up to 11, the 5 cannot
    // start a day and becomes 05, and the year follows. That gives 11-05-1990, not 01-15-1990.
    letters.keys = u"1x15x1990"_s;
    letters.keysRefused = 2;
    letters.shown = shown(QDate(1990, 11, 5));
    letters.stored = QDate(1990, 11, 5);
    QTest::newRow("1x15x1990: the letters beep and move nothing") << letters;
    // Month and day typed, the year filled in: the date is whole, and "-"
    // starts a relative entry.
    BoxTyping relative;
    relative.keys = u"1214-1W"_s;
    relative.shown = shown(QDate(2026, 12, 7));
    relative.stored = QDate(2026, 12, 7);
    QTest::newRow("1214 then -1W: a week before this year's 12-14") << relative;
}

// Every date a user types, key by key, then Tab: read as typed, or refused
// with the message when the box is left.
void tst_clsSmartDate::everyDateAsTyped()
{
    QFETCH(BoxTyping, typing);
    ScriptedMsgBox boxes;
    int beeps = 0;
    // Counts the beeps of this row; the handler in force before is kept and put back further down.
    const BeepHandler previous = setBeepHandler([&beeps] { ++beeps; });
    if (typing.maxDate.isValid())
        m_date->setMaxDate(QDateTime(typing.maxDate, QTime(0, 0)));
    // An invalid date in the row means none, so the field gets a null value and starts empty.
    m_date->setValue(
        typing.held.isValid() ? QVariant(QDateTime(typing.held, QTime(0, 0))) : QVariant());
    if (typing.selectAll)
        QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    // The -1 of a row without a caret becomes the start of the box.
    m_box->setCursorPosition(qMax(typing.caret, 0));
    QDate openedOn;
    // Has to be queued before the keys, as the slash does not return until the calendar is closed.
    if (typing.calendar)
        answerCalendar(QDate(), &openedOn);
    QTest::keyClicks(m_box, typing.keys);
    if (!typing.step.isEmpty())
        QTest::keySequence(m_box, typing.step);
    if (typing.calendar) {
        // The window is active again once the calendar is gone.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_VERIFY(m_box->hasFocus());
    }
    QTest::keyClick(m_box, Qt::Key_Tab);
    // Leaving the box checks it once the focus has moved.
    QCoreApplication::processEvents();
    if (typing.message.isEmpty()) {
        QTRY_VERIFY(m_next->hasFocus());
        QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u'|')));
    } else {
        QTRY_COMPARE(boxes.prompts(), QStringList { typing.message });
        QTRY_VERIFY(m_box->hasFocus());
    }
    setBeepHandler(previous);

    QCOMPARE(m_box->text(), typing.shown);
    const QVariant value = m_date->Value();
    // Null is turned into an invalid date, so that rows without a stored date can be compared in
    // the same way.
    QCOMPARE(value.isNull() ? QDate() : value.toDateTime().date(), typing.stored);
    // One beep for each refused key, one for a refused step and one that comes with a message.
    // 1x15x1990 makes two, +9Y at the end of the range one, and a plain good date none.
    QCOMPARE(beeps,
        typing.keysRefused + (typing.stepRefused ? 1 : 0) + (typing.message.isEmpty() ? 0 : 1));
    if (typing.calendar)
        QCOMPARE(openedOn, typing.held);
}

void tst_clsSmartDate::aSaveTakesTheDateAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byButton"); // the save's button pressed, else Ctrl+S
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("shown");

    // This year, 2026, is filled in and has no 29 February, so the date is shown without a weekday
    // and refused.
    QTest::newRow("29 February of a common year, by the button")
        << u"0229"_s << true << false << u"02-29-2026"_s;
    QTest::newRow("29 February of a common year, with the focus in the box")
        << u"0229"_s << false << false << u"02-29-2026"_s;
    QTest::newRow("a date typed short, by the button")
        << u"2/4/90"_s << true << true << u"02-04-1990 Sun"_s;
    QTest::newRow("a month alone") << u"12"_s << true << false << u"12-  -    "_s;
}

// A save asks the box for its date first, also when the press on the save's
// button took the focus from it: a date the box cannot hold is refused once,
// with its message, kept as typed with the focus, and nothing is saved.
void tst_clsSmartDate::aSaveTakesTheDateAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, byButton);
    QFETCH(bool, taken);
    QFETCH(QString, shown);
    ScriptedMsgBox boxes;
    const QVariant stored(QDateTime(QDate(2026, 6, 30), QTime(0, 0)));
    m_date->setValue(stored);
    QVariant saved;
    int saves = 0;
    // Saves the way a window would: takeTypedEntry() has the fields take what was typed, and only
    // when it returns true is the value read.
    connect(m_ok, &QPushButton::clicked, m_window.get(), [&] {
        if (!FieldRefusal::takeTypedEntry(m_window.get()))
            return;
        ++saves;
        saved = m_date->Value();
    });
    // Empties the field first, so that the keys are typed from the start and not into June 30.
    QTest::keyClick(m_box, Qt::Key_Delete);
    QTest::keyClicks(m_box, typed);
    if (byButton) {
        // On some platforms a click does not give a button the focus. This makes sure that the
        // press takes it from the box, the case this row is about.
        m_ok->setFocusPolicy(Qt::StrongFocus);
        QTest::mouseClick(m_ok, Qt::LeftButton);
    } else {
        // click() triggers the button without moving the focus, so the box still has it when the
        // save runs.
        m_ok->click();
    }
    // The check made when the box is left may run after the save's own; the wait lets a second
    // message show up before the list is compared.
    QTest::qWait(10);
    QCOMPARE(saves, taken ? 1 : 0);
    if (taken) {
        QVERIFY(boxes.prompts().isEmpty());
        // The value saved is the final one: nothing changes it after the save.
        QCOMPARE(saved, m_date->Value());
    } else {
        QCOMPARE(boxes.prompts(), QStringList { u"Please enter a valid date."_s });
        QTRY_VERIFY(m_box->hasFocus());
    }
    QCOMPARE(m_box->text(), shown);
}

void tst_clsSmartDate::typedOverASelection_data()
{
    QTest::addColumn<QDate>("held");
    QTest::addColumn<int>("caret"); // -1: Ctrl+A
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown"); // after Tab
    QTest::addColumn<QDate>("stored"); // invalid: refused, the date held kept

    const QDate ninth(2026, 3, 9);
    QTest::newRow("Ctrl+A, then 1/15/1990")
        << ninth << -1 << 0 << u"1/15/1990"_s << u"01-15-1990 Mon"_s << QDate(1990, 1, 15);
    // Typed alone, a 3 stands as 30 for the moment; on leaving, the day is what was typed, 03,
    // with this year added.
    QTest::newRow("Ctrl+A, then 1/3: the day is 3")
        << ninth << -1 << 0 << u"1/3"_s << u"01-03-2026 Sat"_s << QDate(2026, 1, 3);
    QTest::newRow("Ctrl+A, then 12-1: the day is 1")
        << ninth << -1 << 0 << u"12-1"_s << u"12-01-2026 Tue"_s << QDate(2026, 12, 1);
    QTest::newRow("Ctrl+A, then 6,1: the day is 1")
        << ninth << -1 << 0 << u"6,1"_s << u"06-01-2026 Mon"_s << QDate(2026, 6, 1);
    // Space sets the date of zeros when pressed in a date at rest; after a part just typed it
    // separates instead.
    QTest::newRow("Ctrl+A, then 3 22: a blank separates")
        << ninth << -1 << 0 << u"3 22"_s << u"03-22-2026 Sun"_s << QDate(2026, 3, 22);
    QTest::newRow("the month selected, then 1/15/1990")
        << ninth << 0 << 2 << u"1/15/1990"_s << u"01-15-1990 Mon"_s << QDate(1990, 1, 15);
    QTest::newRow("the month selected, then 1-15-1990")
        << ninth << 0 << 2 << u"1-15-1990"_s << u"01-15-1990 Mon"_s << QDate(1990, 1, 15);
    // Only the two characters of the month are replaced; day 09 and year 2026 stay, and the
    // weekday is worked out again.
    QTest::newRow("the month selected, then 01")
        << ninth << 0 << 2 << u"01"_s << u"01-09-2026 Fri"_s << QDate(2026, 1, 9);
    QTest::newRow("the day selected, then 05")
        << ninth << 3 << 2 << u"05"_s << u"03-05-2026 Thu"_s << QDate(2026, 3, 5);
    // Selected, the day is replaced whole, so a lone 2 is day 02 and nothing of the old 09
    // remains.
    QTest::newRow("the day selected, then 2")
        << ninth << 3 << 2 << u"2"_s << u"03-02-2026 Mon"_s << QDate(2026, 3, 2);
    // Two digits over the four of the year are a short year: 05 is read as 2005.
    QTest::newRow("the year selected, then 05")
        << ninth << 6 << 4 << u"05"_s << u"03-09-2005 Wed"_s << QDate(2005, 3, 9);
    // Seven characters from 3 take in the day, the dash and the year, so the keys need a separator
    // of their own.
    QTest::newRow("the day and the year selected, then 5/1990")
        << ninth << 3 << 7 << u"5/1990"_s << u"03-05-1990 Mon"_s << QDate(1990, 3, 5);
    // Nothing is selected here, so the 1 overwrites only the 0 of 09 and the day becomes 19.
    QTest::newRow("the day clicked into, then 1: overwritten in place")
        << ninth << 3 << 0 << u"1"_s << u"03-19-2026 Thu"_s << QDate(2026, 3, 19);
}

// What is typed over a part selected replaces that part; a part typed
// short is what it says; a blank between the parts separates them.
void tst_clsSmartDate::typedOverASelection()
{
    QFETCH(QDate, held);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QDate, stored);
    ScriptedMsgBox boxes;
    m_date->setValue(held);
    // A negative caret means Ctrl+A; otherwise a length above 0 selects that part, and a length of
    // 0 only places the caret.
    if (caret < 0)
        QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    else if (selected > 0)
        m_box->setSelection(caret, selected);
    else
        m_box->setCursorPosition(caret);
    QTest::keyClicks(m_box, keys);
    QTest::keyClick(m_box, Qt::Key_Tab);
    QTRY_VERIFY(m_next->hasFocus());
    QTest::qWait(10);
    QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u'|')));
    QCOMPARE(m_box->text(), shown);
    QCOMPARE(m_date->Value().toDateTime().date(), stored);
}

void tst_clsSmartDate::pasteRefusedWhole_data()
{
    QTest::addColumn<bool>("byMiddleButton"); // QLineEdit::insert, as the middle button pastes
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");

    // Each text goes in both ways, since insert() does not pass through the key handling that
    // Ctrl+V uses.
    for (const bool middle : { false, true }) {
        const char *const way = middle ? "inserted" : "pasted";
        QTest::addRow("13/45/2020 %s", way)
            << middle << u"13/45/2020"_s << u"03-09-2026 Mon"_s << true;
        // Month and day are enough, as when typed: this year is filled in.
        QTest::addRow("12/14 %s", way) << middle << u"12/14"_s << u"12-14-2026 Mon"_s << false;
        // The box has not been left yet, so the short year still stands as pasted, with two blanks
        // behind it.
        QTest::addRow("1/5/90 %s", way) << middle << u"1/5/90"_s << u"01-05-90  "_s << false;
        // When typed, a month alone would stay in the box until it is left; pasted, it is refused
        // at once and the held date stays.
        QTest::addRow("12 %s: no date yet", way)
            << middle << u"12"_s << u"03-09-2026 Mon"_s << true;
    }
}

// A paste over the date held is its characters typed, or, when that is no
// date, refused whole with a word naming the field: the box keeps its text.
// The same for what the middle button inserts.
void tst_clsSmartDate::pasteRefusedWhole()
{
    QFETCH(bool, byMiddleButton);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    ScriptedMsgBox boxes;
    // The message names the field by its accessible name.
    m_box->setAccessibleName(u"Date of birth"_s);
    m_date->setValue(QDate(2026, 3, 9));
    QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    if (byMiddleButton) {
        m_box->insert(pasted);
    } else {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(m_box, Qt::Key_V, Qt::ControlModifier);
    }
    // Waits, as the box may settle on its text only after the paste itself has returned.
    QTRY_COMPARE(m_box->text(), shown);
    QTest::qWait(10);
    QCOMPARE(boxes.prompts(),
        refused
            ? QStringList { u"The text pasted is no date the field \"Date of birth\" can take.  "
                            "Nothing was pasted."_s }
            : QStringList());
}

void tst_clsSmartDate::storedDateShownIsNeverRefused_data()
{
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<QString>("shown");
    // The expected text ends with a blank and is compared as a beginning only, so the weekday
    // behind it is left out.
    QTest::newRow("0199-02-14, a year typed short once") << QDate(199, 2, 14) << u"02-14-0199 "_s;
    QTest::newRow("1700-01-01, an import") << QDate(1700, 1, 1) << u"01-01-1700 "_s;
}

// A date stored before the first day a date is typed in is shown, left and
// read as stored; typed over, the same text is refused.
void tst_clsSmartDate::storedDateShownIsNeverRefused()
{
    QFETCH(QDate, stored);
    QFETCH(QString, shown);
    ScriptedMsgBox boxes;
    m_date->setValue(QDateTime(stored, QTime(0, 0)));
    QVERIFY(m_box->text().startsWith(shown));
    QTest::keyClick(m_box, Qt::Key_Tab);
    QTRY_VERIFY(m_next->hasFocus());
    QTest::qWait(10);
    QVERIFY(boxes.prompts().isEmpty());
    // Nothing was typed, so the stored date is accepted although it lies before the first day that
    // can be typed.
    QVERIFY(m_date->takeTyped());
    QCOMPARE(m_date->Value().toDateTime().date(), stored);

    m_box->setFocus();
    QTRY_VERIFY(m_box->hasFocus());
    QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    // Takes the digits out of the shown text: 02-14-0199 is typed as 02140199.
    QTest::keyClicks(m_box, shown.left(2) + shown.mid(3, 2) + shown.mid(6, 4));
    QVERIFY(!m_date->takeTyped());
    QCOMPARE(boxes.prompts(), QStringList { u"Please enter a valid date."_s });
    // The refused entry leaves the value alone: the field still reads as the stored date.
    QCOMPARE(m_date->Value().toDateTime().date(), stored);
}

QTEST_MAIN(tst_clsSmartDate)
#include "tst_clssmartdate.moc"
