// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/scriptedmsgbox.h"
#include "support/unansweredmsgbox.h"

#include "core/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_MsgBox : public QObject
{
    Q_OBJECT

private slots:
    void longTextsAreCut_data();
    void longTextsAreCut();
    void hugePromptShowsAtOnce();
    void aBoxClosedUnansweredIsNoneOfItsOtherButtons_data();
    void aBoxClosedUnansweredIsNoneOfItsOtherButtons();
    void aButtonChosenIsItsAnswer_data();
    void aButtonChosenIsItsAnswer();
};

void tst_MsgBox::longTextsAreCut_data()
{
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownPrompt");
    QTest::addColumn<QString>("shownTitle");

    const QString ellipsis(QChar(0x2026));
    const QString full(MsgBoxLimit::Prompt, QLatin1Char('x'));
    const QString pair = u"\U0001F600"_s;
    QTest::newRow("short, with its line breaks and blanks")
        << u"Line one.\r\n\r\nLine  two."_s << u"Title"_s << u"Line one.\r\n\r\nLine  two."_s
        << u"Title"_s;
    QTest::newRow("exactly the limit") << full << QString() << full << u"Spinolog"_s;
    QTest::newRow("one over the limit")
        << full + QLatin1Char('y') << QString()
        << QString(MsgBoxLimit::Prompt - 1, QLatin1Char('x')) + ellipsis << u"Spinolog"_s;
    QTest::newRow("a character of two units at the cut")
        << QString(MsgBoxLimit::Prompt - 2, QLatin1Char('x')) + pair + pair << QString()
        << QString(MsgBoxLimit::Prompt - 2, QLatin1Char('x')) + ellipsis << u"Spinolog"_s;
    QTest::newRow("long title") << u"Prompt"_s << QString(1000, QLatin1Char('t')) << u"Prompt"_s
                                << QString(MsgBoxLimit::Title - 1, QLatin1Char('t')) + ellipsis;
}

void tst_MsgBox::longTextsAreCut()
{
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(QString, shownPrompt);
    QFETCH(QString, shownTitle);
    ScriptedMsgBox boxes;
    QCOMPARE(MsgBox(prompt, MsgBoxStyle::Exclamation, title), MsgBoxAnswer::OK);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().constFirst().prompt, shownPrompt);
    QCOMPARE(boxes.shown().constFirst().title, shownTitle);
}

void tst_MsgBox::hugePromptShowsAtOnce()
{
    // A two-million-character text (a damaged setting) must not hold up the
    // box while it lays the text out.
    const QString huge = u"Site:  "_s + QString(2'000'000, QLatin1Char('A'));
    qsizetype shownLength = -1;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownLength = box->text().size();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(MsgBox(huge, MsgBoxStyle::Critical), MsgBoxAnswer::OK);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(shownLength, MsgBoxLimit::Prompt);
}

void tst_MsgBox::aBoxClosedUnansweredIsNoneOfItsOtherButtons_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<UnansweredMsgBox::Dismissal>("dismissal");
    QTest::addColumn<int>("answer");
    using Dismissal = UnansweredMsgBox::Dismissal;
    const int question = MsgBoxStyle::YesNo | MsgBoxStyle::Question;
    // Qt's escape button of a Yes/No box is No: closed, the box is neither.
    QTest::newRow("Yes/No, Esc") << question << Dismissal::EscapeKey << MsgBoxAnswer::Dismissed;
    QTest::newRow("Yes/No, close box")
        << question << Dismissal::CloseBox << MsgBoxAnswer::Dismissed;
    QTest::newRow("Yes/No with No the default, Esc")
        << (question | MsgBoxStyle::DefaultButton2) << Dismissal::EscapeKey
        << MsgBoxAnswer::Dismissed;
    QTest::newRow("Yes/No/Cancel, Esc")
        << int(MsgBoxStyle::YesNoCancel) << Dismissal::EscapeKey << MsgBoxAnswer::Cancel;
    QTest::newRow("Yes/No/Cancel, close box")
        << int(MsgBoxStyle::YesNoCancel) << Dismissal::CloseBox << MsgBoxAnswer::Cancel;
    QTest::newRow("OK/Cancel, close box")
        << int(MsgBoxStyle::OKCancel) << Dismissal::CloseBox << MsgBoxAnswer::Cancel;
    QTest::newRow("OK only, Esc") << int(MsgBoxStyle::Exclamation) << Dismissal::EscapeKey
                                  << MsgBoxAnswer::OK;
}

void tst_MsgBox::aBoxClosedUnansweredIsNoneOfItsOtherButtons()
{
    QFETCH(int, style);
    QFETCH(UnansweredMsgBox::Dismissal, dismissal);
    QFETCH(int, answer);
    UnansweredMsgBox boxes(dismissal);
    QCOMPARE(MsgBox(u"Save the changes?"_s, style), answer);
    QCOMPARE(boxes.prompts(), QStringList { u"Save the changes?"_s });
}

void tst_MsgBox::aButtonChosenIsItsAnswer_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << MsgBoxAnswer::Yes;
    QTest::newRow("No") << int(QMessageBox::No) << MsgBoxAnswer::No;
}

void tst_MsgBox::aButtonChosenIsItsAnswer()
{
    QFETCH(int, button);
    QFETCH(int, answer);
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QTest::mouseClick(box->button(QMessageBox::StandardButton(button)), Qt::LeftButton);
    });
    QCOMPARE(MsgBox(u"Save the changes?"_s, MsgBoxStyle::YesNo), answer);
}

QTEST_MAIN(tst_MsgBox)
#include "tst_msgbox.moc"
