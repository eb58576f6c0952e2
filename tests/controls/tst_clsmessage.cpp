// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsmessage.h"
#include "controls/fieldsupport.h"
#include "controls/frmmessage.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Expected positions are written in twips and converted for the widget at hand, so the tests hold
// no pixel counts. At 96 dpi a pixel is 15 twips, so 390 gives 26.
int px(int twips, const QWidget *widget)
{
    return FieldSupport::twipsToPixels(twips, widget);
}

// Counts the frmMessage windows that exist, hidden ones included, since topLevelWidgets() lists
// those too. The comparison adds 1 for a match and 0 otherwise.
int messageWindows()
{
    int count = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        count += qobject_cast<const frmMessage *>(window) != nullptr;
    return count;
}
} // namespace

// The tests set properties on a clsMessage and then call setAction(), which brings them to the
// screen: the nonzero values used here show or refresh the window, and 0 hides it. messageWindow()
// gives the frmMessage to examine.
class tst_clsMessage : public QObject
{
    Q_OBJECT

private slots:
    void newObjectCentresOnTheScreen();
    void laidOutAroundTheText();
    void keptOnlyFieldsChangeNothing();
    void placements();
    void centredOnTheParent();
    void showingTwiceKeepsOneWindow();
    void actionZeroHides();
    void withoutBorders();
};

void tst_clsMessage::newObjectCentresOnTheScreen()
{
    clsMessage message;
    // These are the values of a new object, and the placement below relies on them: CENTER 1
    // without a parent means the middle of the primary screen.
    QCOMPARE(message.CENTER(), 1);
    QVERIFY(message.Border());
    QVERIFY(message.TopMost());
    QCOMPARE(message.width(), 1500);
    QCOMPARE(message.height(), 500);
    message.setText(u"Saving the note"_s);
    message.setAction(1);
    frmMessage *window = message.messageWindow();
    QVERIFY(window->isVisible());
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window->border()->isVisible());
    QVERIFY(window->border3D()->isVisible());
    QVERIFY(!window->cMeter()->isVisible());
    QVERIFY(!window->cCmd()->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window->pos(),
        QPoint((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2));
    QCOMPARE(window->msgText()->text(), u"Saving the note"_s);
    QCOMPARE(window->windowTitle(), u"Spinolog"_s);
}

void tst_clsMessage::laidOutAroundTheText()
{
    clsMessage message;
    message.setText(u"A somewhat longer message for the window"_s);
    message.setAction(1);
    const frmMessage *window = message.messageWindow();
    const QLabel *label = window->msgText();
    // The sizes build on each other: the label sits at a fixed offset, the border is the label
    // plus a margin, and the window is the border plus another. Each offset is converted on its
    // own, because a converted sum can round differently.
    QCOMPARE(label->pos(), QPoint(px(390, window), px(375, window)));
    QCOMPARE(window->border()->geometry(),
        QRect(px(120, window), px(110, window), label->width() + px(575, window),
            label->height() + px(525, window)));
    QCOMPARE(window->border3D()->pos(), QPoint(px(130, window), px(125, window)));
    QCOMPARE(window->width(), window->border()->width() + px(360, window));
    QCOMPARE(window->height(), window->border()->height() + px(550, window));
}

void tst_clsMessage::keptOnlyFieldsChangeNothing()
{
    clsMessage message;
    message.setText(u"Hello"_s);
    message.setAction(1);
    const QRect before = message.messageWindow()->geometry();
    // Width, height and caption are only stored and read back. The second setAction(1) lays the
    // window out again, which is when they would show if they were used.
    message.setWidth(9000);
    message.setHeight(9000);
    message.setCaption(u"Other"_s);
    message.setAction(1);
    QCOMPARE(message.messageWindow()->geometry(), before);
    QCOMPARE(message.messageWindow()->windowTitle(), u"Spinolog"_s);
    QCOMPARE(message.width(), 9000);
    QCOMPARE(message.Caption(), u"Other"_s);
}

void tst_clsMessage::placements()
{
    clsMessage message;
    message.setText(u"Hello"_s);
    // CENTER 3 is the top left corner of the screen.
    message.setCENTER(3);
    message.setAction(1);
    QCOMPARE(message.messageWindow()->pos(), QPoint(0, 0));
    message.setCENTER(0); // at Left and Top, both 0
    message.setAction(1);
    QCOMPARE(message.messageWindow()->pos(), QPoint(0, 0));
    message.setLeft(1500);
    message.setTop(750);
    message.setAction(1);
    // The pointer stays good for the next placement too, since showing again reuses the window.
    const QWidget *window = message.messageWindow();
    QCOMPARE(window->pos(), QPoint(px(1500, window), px(750, window)));
    // For CENTER 2 only the horizontal centring is checked.
    message.setCENTER(2);
    message.setAction(1);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window->pos().x(), (screen.width() - window->width()) / 2);
}

void tst_clsMessage::centredOnTheParent()
{
    QWidget parent;
    parent.setGeometry(100, 80, 600, 400);
    parent.show();
    // The frame around the parent is part of the sum below, and it is reliable only once the
    // window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    clsMessage message;
    // CENTER is still 1 here: with a parent set, the same value centres on the parent's frame
    // instead of the screen.
    message.setParent(&parent);
    message.setText(u"Hello"_s);
    message.setAction(1);
    const QWidget *window = message.messageWindow();
    const QRect frame = parent.frameGeometry();
    QCOMPARE(window->pos(),
        QPoint(frame.left() + (frame.width() - window->width()) / 2,
            frame.top() + (frame.height() - window->height()) / 2));
}

void tst_clsMessage::showingTwiceKeepsOneWindow()
{
    clsMessage message;
    message.setText(u"One"_s);
    message.setAction(1);
    const frmMessage *first = message.messageWindow();
    message.setText(u"Two, and longer"_s);
    // 5 shows the window just as 1 does, and Action() reads back the number given.
    message.setAction(5);
    QCOMPARE(message.messageWindow(), first);
    // A count of 1 also means that no window of an earlier test is left over.
    QCOMPARE(messageWindows(), 1);
    QCOMPARE(first->msgText()->text(), u"Two, and longer"_s);
    QCOMPARE(message.Action(), 5);
}

void tst_clsMessage::actionZeroHides()
{
    clsMessage message;
    message.setAction(1);
    QVERIFY(message.messageWindow()->isVisible());
    message.setAction(0);
    // The window is hidden, not destroyed: messageWindow() still returns it after action 0.
    QVERIFY(!message.messageWindow()->isVisible());
    QCOMPARE(message.Action(), 0);
}

void tst_clsMessage::withoutBorders()
{
    clsMessage message;
    // Both are on by default, so they are turned off before the window is first shown.
    message.setBorder(false);
    message.setTopMost(false);
    message.setAction(1);
    QVERIFY(!message.messageWindow()->border()->isVisible());
    QVERIFY(!message.messageWindow()->border3D()->isVisible());
    QVERIFY(!(message.messageWindow()->windowFlags() & Qt::WindowStaysOnTopHint));
}

QTEST_MAIN(tst_clsMessage)
#include "tst_clsmessage.moc"
