// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "core/coresession.h"
#include "core/frmmsgbox.h"
#include "core/modsgocommonfunctions.h"
#include "platform/settings/settings.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

// Tests the message box form, both live on screen and answered by a script. For each test, init
// builds a new CoreSession over a temporary settings folder and starts counting beeps, and cleanup
// takes both down again. Tests configure a box through its setters and Key, call Display and then
// read result, which holds the answer code. Live tests go through displayAndThen, which acts from
// a timer inside the modal loop. Where a ScriptedMsgBox is alive, Display returns without a user
// and the request is recorded there.
class tst_frmMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadDefaults();
    void buttonSets_data();
    void buttonSets();
    void answers_data();
    void answers();
    void showAgainIsRememberedPerKey();
    void emptyKeyRemembersNothing();
    void errorModeLayout();
    void errorModeIgnoresShowAgain();
    void printsToPdf();
    void failedPrintKeepsTheBox();

private:
    // Shows the box modally and runs `action` on it once it is up; a box
    // still open after five seconds is closed so that no test waits forever.
    void displayAndThen(frmMsgBox &box, const std::function<void(frmMsgBox &)> &action);
    // There are two button slots. A lone OK sits in slot 1, while in a pair such as OK and Cancel
    // slot 0 holds OK and slot 1 Cancel.
    QPushButton *button(frmMsgBox &box, int index)
    {
        return box.findChild<QPushButton *>(u"cCmd_%1"_s.arg(index));
    }

    // Declared before m_core, so that even without cleanup the session is destroyed before the
    // folder is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CoreSession> m_core;
    int m_beeps = 0;
};

// The settings folder is switched before the session is built, so the session starts out on the
// empty temporary folder and one test's stored answers can't reach the next.
void tst_frmMsgBox::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    Settings::setFolder(m_dir->path());
    m_core = std::make_unique<CoreSession>();
    m_beeps = 0;
    setBeepHandler([this] { ++m_beeps; });
}

// Undoes init in reverse: the session ends while its folder still exists, the settings let go of
// the folder, and only then is it deleted.
void tst_frmMsgBox::cleanup()
{
    m_core.reset();
    Settings::setFolder(QString());
    m_dir.reset();
}

// Display blocks until the box closes, so the action is queued first and runs inside the modal
// loop. The lambdas may refer to locals because this function waits for Display to return.
void tst_frmMsgBox::displayAndThen(frmMsgBox &box, const std::function<void(frmMsgBox &)> &action)
{
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
        QCOMPARE(QApplication::activeModalWidget(), &box);
        acted = true;
        action(box);
    });
    QTimer guard;
    guard.setSingleShot(true);
    // Rejecting the box ends the modal loop when an action left it open.
    connect(&guard, &QTimer::timeout, &box, [&] { box.reject(); });
    guard.start(5000);
    box.Display(1, nullptr);
    // acted shows that the box really came up as the active modal widget. A single-shot timer is
    // inactive once it has fired, so the next check shows that the action closed the box and not
    // the guard.
    QVERIFY(acted);
    QVERIFY(guard.isActive());
}

void tst_frmMsgBox::loadDefaults()
{
    frmMsgBox box;
    QCOMPARE(box.objectName(), u"frmMsgBox"_s);
    QCOMPARE(box.windowTitle(), AppInfo::title());
    // result already holds the code of the default button, here 1 for OK, before anything is
    // shown.
    QCOMPARE(box.result, 1);
    // isVisibleTo asks whether the child would show together with the box. isVisible would be
    // false for every child here, since the box itself is not on screen.
    QVERIFY(!button(box, 0)->isVisibleTo(&box));
    QCOMPARE(button(box, 1)->text(), u"OK"_s);
    QVERIFY(button(box, 1)->isDefault());
    QVERIFY(!box.findChild<QCheckBox *>(u"cShowAgain"_s)->isVisibleTo(&box));
    QVERIFY(!box.findChild<QLabel *>(u"cImage"_s)->isVisibleTo(&box));
    QCOMPARE(box.findChild<QCheckBox *>(u"cShowAgain"_s)->text(), u"Do not show this message"_s);
}

// The styles are sums. In 0x124, 4 gives Yes and No, 0x20 gives image 2 and 0x100 makes the second
// button the default, so result starts as 7. In the rows with an icon the image number is the
// second hex digit: 0x41 gives 4.
void tst_frmMsgBox::buttonSets_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("captions"); // of the shown buttons, left to right
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("image"); // 0 none

    // The lone OK uses slot 1, so the default button is 1 although there is just one caption.
    QTest::newRow("0: OK") << 0 << QStringList { "OK" } << 1 << 1 << 0;
    QTest::newRow("1: OK and Cancel") << 1 << QStringList { "OK", "Cancel" } << 0 << 1 << 0;
    QTest::newRow("4: Yes and No") << 4 << QStringList { "Yes", "No" } << 0 << 6 << 0;
    QTest::newRow("0x124: Yes, No, question, No default")
        << 0x124 << QStringList { "Yes", "No" } << 1 << 7 << 2;
    QTest::newRow("0x30: OK with exclamation") << 0x30 << QStringList { "OK" } << 1 << 1 << 3;
    QTest::newRow("16: critical") << 16 << QStringList { "OK" } << 1 << 1 << 1;
    QTest::newRow("0x41: OK, Cancel, information")
        << 0x41 << QStringList { "OK", "Cancel" } << 0 << 1 << 4;
    QTest::newRow("0x101: Cancel default")
        << 0x101 << QStringList { "OK", "Cancel" } << 1 << 2 << 0;
    QTest::newRow("3: Yes, No (no Cancel)") << 3 << QStringList { "OK", "Cancel" } << 0 << 1 << 0;
}

void tst_frmMsgBox::buttonSets()
{
    QFETCH(int, style);
    QFETCH(QStringList, captions);
    QFETCH(int, defaultButton);
    QFETCH(int, result);
    QFETCH(int, image);
    frmMsgBox box;
    box.setButtons(style);
    QStringList shown;
    // Collects the captions of the slots that would show, in slot order, so a hidden slot 0 leaves
    // only the lone OK.
    for (int index = 0; index < 2; ++index) {
        if (button(box, index)->isVisibleTo(&box))
            shown.append(button(box, index)->text());
    }
    QCOMPARE(shown, captions);
    QVERIFY(button(box, defaultButton)->isDefault());
    // With slots 0 and 1, 1 - defaultButton is the other one.
    QVERIFY(!button(box, 1 - defaultButton)->isDefault());
    // Read before Display: setButtons alone stores the default button's code. A box that is not
    // shown again answers with this value.
    QCOMPARE(box.result, result);
    const QLabel *icon = box.findChild<QLabel *>(u"cImage"_s);
    QCOMPARE(icon->isVisibleTo(&box), image != 0);
    if (image != 0) {
        // The label carries its image number as a dynamic property, so the icon can be checked
        // without comparing pixels.
        QCOMPARE(icon->property("image").toInt(), image);
        // Arranged for showing, the prompt moves right of the icon.
        ScriptedMsgBox scripted;
        // The script keeps this call from blocking, yet the layout is still done, so positions can
        // be read afterwards.
        box.Display(1, nullptr);
        QVERIFY(box.findChild<QLabel *>(u"cPrompt"_s)->x() > icon->x() + icon->width());
    }
}

void tst_frmMsgBox::answers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("press"); // a button's name, "Enter", "Esc" or "close"
    QTest::addColumn<int>("result");
    QTest::newRow("Cancel answers 2") << 1 << "cCmd_1" << 2;
    QTest::newRow("OK answers 1") << 1 << "cCmd_0" << 1;
    QTest::newRow("Yes answers 6") << 4 << "cCmd_0" << 6;
    // 0x124 makes No the default, so Enter has to give 7 and not 6 for Yes.
    QTest::newRow("Enter takes the default No") << 0x124 << "Enter" << 7;
    // Closed without a button, a Yes/No box answers neither: not its default.
    QTest::newRow("Yes/No closed: neither") << 0x124 << "close" << MsgBoxAnswer::Dismissed;
    // Yes is the default in style 4, so falling back to the default would give 6 here instead of
    // Dismissed.
    QTest::newRow("Yes/No, Esc: neither") << 4 << "Esc" << MsgBoxAnswer::Dismissed;
    // With a Cancel button present, Esc counts as pressing it, even though OK is the default.
    QTest::newRow("OK/Cancel, Esc: Cancel") << 1 << "Esc" << MsgBoxAnswer::Cancel;
    QTest::newRow("OK closed: OK") << 0 << "close" << MsgBoxAnswer::OK;
}

void tst_frmMsgBox::answers()
{
    QFETCH(int, style);
    QFETCH(QString, press);
    QFETCH(int, result);
    frmMsgBox box;
    box.setButtons(style);
    box.setPrompt(u"Delete this record?"_s);
    displayAndThen(box, [&](frmMsgBox &shown) {
        // Three words stand for keys or the window's close; anything else is taken as the object
        // name of a button to click.
        if (press == QLatin1String("Enter"))
            QTest::keyClick(&shown, Qt::Key_Return);
        else if (press == QLatin1String("Esc"))
            QTest::keyClick(&shown, Qt::Key_Escape);
        else if (press == QLatin1String("close"))
            shown.close();
        else
            shown.findChild<QPushButton *>(press)->click();
    });
    QCOMPARE(box.result, result);
    QVERIFY(box.isHidden());
    // One beep for each box shown. init also runs before each data row, so the count starts at
    // zero.
    QCOMPARE(m_beeps, 1);
}

// The steps share one stored key, so their order matters. Ticking the box stores "1", the same key
// then stays silent, another key still shows, and "0" or a non-number brings the box back.
void tst_frmMsgBox::showAgainIsRememberedPerKey()
{
    const QString key = u"CheckOutMsg3"_s;
    {
        frmMsgBox box;
        box.setEnableShowAgain(true);
        box.setButtons(0x124);
        box.Key = key;
        displayAndThen(box, [](frmMsgBox &shown) {
            // The tick has to come before the button, because the button closes the box.
            shown.findChild<QCheckBox *>(u"cShowAgain"_s)->click();
            shown.findChild<QPushButton *>(u"cCmd_0"_s)->click();
        });
        // The click on Yes counts for this showing only. The silent box further down gives 7, the
        // default, and not the earlier 6.
        QCOMPARE(box.result, 6);
    }
    QCOMPARE(Settings::getSetting(AppInfo::title(), u"MessageBox"_s, key), u"1"_s);
    {
        // Not shown again: Display returns at once with the default's code.
        frmMsgBox box;
        box.setButtons(0x124);
        box.Key = key;
        // No script is alive here, so a box that did come up would block in its modal loop.
        box.Display(1, nullptr);
        QCOMPARE(box.result, 7);
        QVERIFY(box.isHidden());
    }
    {
        // Another key still shows.
        ScriptedMsgBox scripted(MsgBoxAnswer::No);
        frmMsgBox box;
        box.Key = u"PlanMatchMsg"_s;
        box.Display(1, nullptr);
        QCOMPARE(scripted.shown().size(), 1);
        QCOMPARE(scripted.shown().constFirst().key, u"PlanMatchMsg"_s);
    }
    Settings::saveSetting(AppInfo::title(), u"MessageBox"_s, key, u"0"_s);
    {
        // The script answers Yes, so 6 shows that the box was really asked; a suppressed one would
        // give 7.
        ScriptedMsgBox scripted(MsgBoxAnswer::Yes);
        frmMsgBox box;
        box.setButtons(0x124);
        box.Key = key;
        box.Display(1, nullptr);
        QCOMPARE(scripted.shown().size(), 1);
        QCOMPARE(box.result, 6);
    }
    // A value that is not a number does not suppress.
    Settings::saveSetting(AppInfo::title(), u"MessageBox"_s, key, u"yes"_s);
    ScriptedMsgBox scripted;
    frmMsgBox box;
    box.Key = key;
    box.Display(1, nullptr);
    QCOMPARE(scripted.shown().size(), 1);
}

// Key is never set, so there is no name to store the tick under and the section stays empty.
// cCmd_1 is the lone OK of a box whose buttons were not set.
void tst_frmMsgBox::emptyKeyRemembersNothing()
{
    frmMsgBox box;
    box.setEnableShowAgain(true);
    displayAndThen(box, [](frmMsgBox &shown) {
        shown.findChild<QCheckBox *>(u"cShowAgain"_s)->click();
        shown.findChild<QPushButton *>(u"cCmd_1"_s)->click();
    });
    QVERIFY(Settings::allSettings(AppInfo::title(), u"MessageBox"_s).isEmpty());
}

void tst_frmMsgBox::errorModeLayout()
{
    frmMsgBox box;
    box.setEnableErrorMsgMode(true);
    box.setPrompt(
        u"Unable to save.\r\n\r\nPlease click OK to continue.\r\n\r\nIf this problem persists "
        "contact customer service."_s);
    box.setDetail(u"SITE:  \t\tMain\r\nCOMPUTER:  \tFRONTDESK1"_s);
    // 48 is 0x30, which sets image 3. Outside error mode it would leave a lone OK in slot 1; here
    // OK moves to slot 0 and Details takes slot 1, and setting the buttons afterwards does not
    // undo that.
    box.setButtons(48);
    QCOMPARE(button(box, 0)->text(), u"OK"_s);
    QCOMPARE(button(box, 1)->text(), u"Details >>"_s);
    QCOMPARE(box.findChild<QLabel *>(u"cImage"_s)->property("image").toInt(), 3);

    // Most values are collected during the callback and compared after the box has closed. A check
    // that fails inside returns before OK is clicked and leaves the box to the five-second guard.
    int heightBefore = 0;
    int heightAfter = 0;
    // These two start with the values that fail, so a callback that never ran can't pass.
    bool printInsideBefore = true;
    bool printInsideAfter = false;
    bool detailsDisabled = false;
    QString detailText;
    displayAndThen(box, [&](frmMsgBox &shown) {
        auto *print = shown.findChild<QPushButton *>(u"cPrint"_s);
        auto *detail = shown.findChild<QPlainTextEdit *>(u"cDetail"_s);
        heightBefore = shown.height();
        // Print exists from the start, but its geometry lies outside the box until the details are
        // opened.
        printInsideBefore = shown.rect().contains(print->geometry());
        QVERIFY(!detail->isVisible());
        shown.findChild<QPushButton *>(u"cCmd_1"_s)->click();
        // The box stays open and grows to hold the pane.
        QVERIFY(shown.isVisible());
        // Details works once: after opening the pane the button is disabled, so the box does not
        // shrink again.
        detailsDisabled = !shown.findChild<QPushButton *>(u"cCmd_1"_s)->isEnabled();
        heightAfter = shown.height();
        printInsideAfter = shown.rect().contains(print->geometry());
        QVERIFY(detail->isVisible());
        // bottom() is the last pixel row inside the pane, hence the 1, and 100 pixels stay free
        // below it. A pane ending at row 349 would need a height of 450.
        QCOMPARE(heightAfter, detail->geometry().bottom() + 1 + 100);
        QVERIFY(detail->y() > shown.findChild<QWidget *>(u"cCmdFrame"_s)->geometry().bottom());
        detailText = detail->toPlainText();
        shown.findChild<QPushButton *>(u"cCmd_0"_s)->click();
    });
    QVERIFY(detailsDisabled);
    QVERIFY(!printInsideBefore);
    QVERIFY(printInsideAfter);
    QVERIFY(heightAfter > heightBefore);
    // The text widget returns its lines joined by a plain line feed, so the CRLF that went in
    // comes back as one character.
    QCOMPARE(detailText, u"SITE:  \t\tMain\nCOMPUTER:  \tFRONTDESK1"_s);
    QCOMPARE(box.result, 1);
}

void tst_frmMsgBox::errorModeIgnoresShowAgain()
{
    // This stored "1" would silence an ordinary box with the same key. An error has to be seen, so
    // error mode ignores it and also keeps the checkbox hidden, even when that is enabled
    // afterwards.
    Settings::saveSetting(AppInfo::title(), u"MessageBox"_s, u"ErrKey"_s, u"1"_s);
    ScriptedMsgBox scripted;
    frmMsgBox box;
    box.setEnableErrorMsgMode(true);
    box.setEnableShowAgain(true);
    box.Key = u"ErrKey"_s;
    QVERIFY(!box.findChild<QCheckBox *>(u"cShowAgain"_s)->isVisibleTo(&box));
    box.Display(1, nullptr);
    QCOMPARE(scripted.shown().size(), 1);
    QVERIFY(scripted.shown().constFirst().errorDialog);
}

void tst_frmMsgBox::printsToPdf()
{
    const QString pdf = m_dir->filePath(u"message.pdf"_s);
    // Stands in for the printer dialog: returning true accepts the printer, which has been pointed
    // at a PDF file in the test's own folder.
    CommonDialogs::setPrinterChooser([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    frmMsgBox box;
    box.setEnableErrorMsgMode(true);
    box.setPrompt(u"Unable to print."_s);
    box.setDetail(u"CODE:  \t\t3022"_s);
    displayAndThen(box, [](frmMsgBox &shown) {
        // The details are opened first because Print lies outside the box until then.
        shown.findChild<QPushButton *>(u"cCmd_1"_s)->click();
        shown.findChild<QPushButton *>(u"cPrint"_s)->click();
        shown.findChild<QPushButton *>(u"cCmd_0"_s)->click();
    });
    // The size of a missing file is 0, so this catches both no output and empty output.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void tst_frmMsgBox::failedPrintKeepsTheBox()
{
    CommonDialogs::setPrinterChooser([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the print job can't open its output file.
        printer.setOutputFileName(m_dir->filePath(u"no such folder/message.pdf"_s));
        return true;
    });
    frmMsgBox box;
    box.setEnableErrorMsgMode(true);
    bool stillOpen = false;
    QStringList told;
    displayAndThen(box, [&](frmMsgBox &shown) {
        // The script is created only now, because the outer box has to come up live. While it is
        // alive it answers the message that the failed print raises.
        ScriptedMsgBox scripted;
        shown.findChild<QPushButton *>(u"cPrint"_s)->click();
        told = scripted.prompts();
        // Sampled before OK closes the box, to show that the failed print left it open.
        stillOpen = shown.isVisible();
        shown.findChild<QPushButton *>(u"cCmd_0"_s)->click();
    });
    QVERIFY(stillOpen);
    QCOMPARE(told, QStringList { u"Unable to print this message."_s });
}

QTEST_MAIN(tst_frmMsgBox)
#include "tst_frmmsgbox.moc"
