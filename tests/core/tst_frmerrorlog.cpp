// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/commondialogs.h"
#include "core/frmerrorlog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Clicks through a real frmErrorLog window and checks what reaches the disk, the printer and the
// user. Tests that save or print first open a CoreTestSession, which collects message boxes and
// error-log lines. They then install CommonDialogs hooks in place of the file and printer dialogs.
// The hooks have to be set before the click, because the click runs the whole save or print before
// it returns. The caption, resizing and modal tests open no session and look only at the window
// itself.
class tst_frmErrorLog : public QObject
{
    Q_OBJECT

private slots:
    void saves_data();
    void saves();
    void cancelledSaveWritesNothing();
    void failedSaveIsReported();
    void captions();
    void printsOnTheWorkstationPrinter();
    void failedPrintIsReported();
    void resizing();
    void shownModallyWithCaptionAndText();

private:
    // Finds a button by object name: cCmd_0 is Save, cCmd_1 Print and cCmd_2 Close. findChild
    // gives null for an unknown name, so a renamed button has to be renamed here too.
    static QPushButton *button(QWidget &window, int index)
    {
        return window.findChild<QPushButton *>(u"cCmd_%1"_s.arg(index));
    }
    // A file that cannot be opened yields a marker text instead of empty bytes, so a missing file
    // can't be mistaken for an empty one in a comparison.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

void tst_frmErrorLog::saves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("file");
    // The whole text goes between one pair of quotes followed by CRLF. Quotes inside the text are
    // not doubled, and its own line break is kept.
    QTest::newRow("two lines, inner quotes kept")
        << "SG_DGI:  3022 - \"dup\"\r\ntblX:  5 - y"
        << QByteArray("\"SG_DGI:  3022 - \"dup\"\r\ntblX:  5 - y\"\r\n");
    // An empty text still writes four bytes: two quotes, then CRLF.
    QTest::newRow("empty log") << "" << QByteArray("\"\"\r\n");
}

void tst_frmErrorLog::saves()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, file);
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sync.log"_s);
    // The old content is 52 bytes and the longest expected file 39, so a save that overwrote
    // without truncating would leave a tail and fail the comparison.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older and much longer file that is replaced whole");
    old.close();
    QString filter;
    // The hook holds references to locals, so it may run only while this function does. It keeps
    // the offered filter for a later check and answers with the path, as a user's choice would.
    CommonDialogs::setSaveFileChooser([&](const QString &, const QString &offered) {
        filter = offered;
        return path;
    });
    frmErrorLog window;
    window.setLogText(text);
    button(window, 0)->click();
    QCOMPARE(contents(path), file);
    // A saved log names patients and users: the owner's alone, and no
    // temporary file stays beside it.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
        QFile::ReadOwner | QFile::WriteOwner);
    // Hidden files are listed as well, so that a leftover temporary file with a leading dot would
    // show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"sync.log"_s });
    QCOMPARE(filter, u"Log Files (*.log);;All Files (*.*)"_s);
    QCOMPARE(test.boxes().prompts(), QStringList { u"Log was successfully saved."_s });

    // A name without suffix gets ".log".
    CommonDialogs::setSaveFileChooser(
        [&](const QString &, const QString &) { return dir.filePath(u"plain"_s); });
    button(window, 0)->click();
    QVERIFY(QFileInfo::exists(dir.filePath(u"plain.log"_s)));
}

void tst_frmErrorLog::cancelledSaveWritesNothing()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    // An empty path stands for a cancelled dialog. The window has to stop quietly then: no box and
    // no error-log line.
    CommonDialogs::setSaveFileChooser([](const QString &, const QString &) { return QString(); });
    frmErrorLog window;
    window.setLogText(u"x"_s);
    button(window, 0)->click();
    QVERIFY(test.boxes().shown().isEmpty());
    QVERIFY(test.errorLogLines().isEmpty());
}

void tst_frmErrorLog::failedSaveIsReported()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    // The folder "missing" is never created, so the target cannot be opened for writing.
    CommonDialogs::setSaveFileChooser(
        [&](const QString &, const QString &) { return dir.filePath(u"missing/sync.log"_s); });
    frmErrorLog window;
    button(window, 0)->click();
    QCOMPARE(test.boxes().shown().size(), 1);
    const MsgBoxRequest &dialog = test.boxes().shown().constFirst();
    QVERIFY(dialog.errorDialog);
    QVERIFY(dialog.prompt.startsWith(QLatin1String("Unable to save log.\r\n")));
    // The report names the button's handler as the procedure; a failed print names PrintLog
    // instead.
    QVERIFY(dialog.detail.contains(
        QLatin1String("MODULE:  \tfrmErrorLog\r\nPROCEDURE:  \tcCmd_Click\r\n")));
    QCOMPARE(test.errorLogLines().size(), 1);
    QVERIFY(window.findChild<QPlainTextEdit *>(u"txtLog"_s));
}

void tst_frmErrorLog::captions()
{
    frmErrorLog window;
    const QStringList expected { u"Save"_s, u"Print"_s, u"Close"_s };
    for (int index = 0; index < 3; ++index)
        QCOMPARE(button(window, index)->text(), expected.at(index));
}

// "Print" prints on the workstation's printer at once: no printer dialog.
void tst_frmErrorLog::printsOnTheWorkstationPrinter()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"log.pdf"_s);
    int dialogs = 0;
    // Returning false means a cancelled dialog. If Print asked here, the counter would rise.
    CommonDialogs::setPrinterChooser([&dialogs](QPrinter &) {
        ++dialogs;
        return false;
    });
    // Sends the direct print into a PDF file, so the output can be measured without a real
    // printer.
    CommonDialogs::setDirectPrintFile(pdf);
    frmErrorLog window;
    window.setLogText(u"SG_DGI:  3022 - duplicate"_s);
    button(window, 1)->click();
    QCOMPARE(dialogs, 0);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The User bits describe what the current user may do and can be reported next to the Owner
    // bits, so they are masked out. Any group or other permission still fails the comparison.
    QCOMPARE(QFile::permissions(pdf) & ~(QFile::ReadUser | QFile::WriteUser),
        QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(test.boxes().prompts(), QStringList { u"Log was successfully printed."_s });
}

void tst_frmErrorLog::failedPrintIsReported()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    CommonDialogs::setDirectPrintFile(dir.filePath(u"missing/log.pdf"_s));
    frmErrorLog window;
    window.setLogText(u"x"_s);
    button(window, 1)->click();
    QCOMPARE(test.boxes().shown().size(), 1);
    QVERIFY(test.boxes().shown().constFirst().prompt.startsWith(
        QLatin1String("Unable to print log.\r\n")));
    QVERIFY(test.boxes().shown().constFirst().detail.contains(
        QLatin1String("PROCEDURE:  \tPrintLog\r\n")));
}

void tst_frmErrorLog::resizing()
{
    frmErrorLog window;
    auto *log = window.findChild<QPlainTextEdit *>(u"txtLog"_s);
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The box follows the window with fixed margins: at 600 by 500 it measures 582 by 411, and
    // Close sits at (505, 438).
    QCOMPARE(log->size(), QSize(600 - 18, 500 - 89));
    QCOMPARE(button(window, 0)->pos(), QPoint(600 - 278, 500 - 62));
    QCOMPARE(button(window, 1)->pos(), QPoint(600 - 186, 500 - 62));
    QCOMPARE(button(window, 2)->pos(), QPoint(600 - 95, 500 - 62));

    // Too small for the box: it keeps its last size, the buttons still move.
    window.setMinimumSize(0, 0);
    // At this size the margins would make the box -8 by -9, so it stays at 582 by 411, while Close
    // moves to (-85, 18).
    window.resize(10, 80);
    // The window system may apply a resize late, so the comparison is retried until the size
    // arrives.
    QTRY_COMPARE(window.size(), QSize(10, 80));
    QCOMPARE(log->size(), QSize(600 - 18, 500 - 89));
    QCOMPARE(button(window, 2)->pos(), QPoint(10 - 95, 80 - 62));

    // click() needs no pointer position, so it works although the button now lies outside the
    // window.
    button(window, 2)->click();
    QVERIFY(!window.isVisible());
}

void tst_frmErrorLog::shownModallyWithCaptionAndText()
{
    QString caption;
    QString text;
    // Queued before ShowErrorLog blocks, the callback fires once the modal loop runs. It copies
    // the texts out while the window is up, then clicks Close so that the call can return.
    QTimer::singleShot(0, this, [&] {
        auto *window = qobject_cast<frmErrorLog *>(QApplication::activeModalWidget());
        QVERIFY(window);
        caption = window->windowTitle();
        text = window->logText();
        button(*window, 2)->click();
    });
    ShowErrorLog(u"Spinolog"_s, u"line one\r\nline two"_s);
    QCOMPARE(caption, u"Spinolog"_s);
    QCOMPARE(text, u"line one\r\nline two"_s);
}

QTEST_MAIN(tst_frmErrorLog)
#include "tst_frmerrorlog.moc"
