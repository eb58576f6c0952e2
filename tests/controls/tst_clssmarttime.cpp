// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clssmarttime.h"

#include "platform/clock/clock.h"
#include "support/scriptedmsgbox.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString Empty = u"  :  :   AM"_s;
}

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
    void textOfTheBox();

private:
    std::unique_ptr<Clock::Override> m_clock;
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    std::unique_ptr<clsSmartTime> m_time;
};

void tst_clsSmartTime::init()
{
    m_clock = std::make_unique<Clock::Override>(QDateTime(QDate(2026, 12, 14), QTime(14, 7, 9)));
    m_window = std::make_unique<QWidget>();
    m_box = new QLineEdit(m_window.get());
    m_box->setObjectName(u"cOnsetTime"_s);
    m_next = new QLineEdit(m_window.get());
    m_next->setObjectName(u"cNext"_s);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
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
    QCOMPARE(m_box->text(), Empty);
    QTRY_VERIFY(m_box->hasFocus());
    QVERIFY(m_time->Validate()); // the empty time passes
}

void tst_clsSmartTime::textOfTheBox()
{
    m_box->setText(u"9:05:00 AM"_s);
    QCOMPARE(m_time->Text(), u"09:05:00 AM"_s);
    m_box->setText(u"09:3 :   AM"_s);
    QCOMPARE(m_time->Text(), Empty);
}

QTEST_MAIN(tst_clsSmartTime)
#include "tst_clssmarttime.moc"
