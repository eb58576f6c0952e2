// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/frmrecorder.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The recorder bar: its buttons hand their index on and spring back, they
// are buttons to screen readers, and Escape closes the bar.
class tst_frmRecorder : public QObject
{
    Q_OBJECT

private slots:
    void buttonsActOnceAndAreButtons();
    void escapeClosesTheBar();
};

void tst_frmRecorder::buttonsActOnceAndAreButtons()
{
    // The bar's callback adds to this list, so one comparison at the end shows that each click
    // reported its index exactly once and in click order.
    QList<int> commands;
    frmRecorder bar([&](int index) { commands.append(index); });
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    for (int index = 0; index <= 10; ++index) {
        auto *button = bar.findChild<QToolButton *>(u"cCmd_%1"_s.arg(index));
        QVERIFY(button);
        button->click();
        // The click must leave no button held down, whatever the next one does.
        QVERIFY(!button->isChecked());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face);
        // The object name goes into the failure message because the loop would otherwise not tell
        // which of the eleven buttons failed.
        QVERIFY2(face->role() == QAccessible::Button, qPrintable(button->objectName()));
        QVERIFY(!face->state().checkable);
        QVERIFY(!face->text(QAccessible::Name).isEmpty());
    }
    QCOMPARE(commands, (QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
}

void tst_frmRecorder::escapeClosesTheBar()
{
    frmRecorder bar([](int) {});
    QSignalSpy hidden(&bar, &frmRecorder::OnHide);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *play = bar.findChild<QToolButton *>(u"cCmd_2"_s);
    play->setFocus();
    // The key goes to a focused button, not to the bar, so this also checks that Escape reaches
    // the bar from a child.
    QTest::keyClick(play, Qt::Key_Escape);
    QVERIFY(!bar.isVisible());
    // A count of one also rules out a second signal for the same closing.
    QCOMPARE(hidden.count(), 1);
}

QTEST_MAIN(tst_frmRecorder)
#include "tst_frmrecorder.moc"
