// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/frmname.h"

#include "support/scriptedmsgbox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Finds a button by its object name: index 0 gives "cCommand_0" (OK) and index 1 gives
// "cCommand_1" (Cancel). The result is null if the name is not there, and the callers do not check
// for that.
QPushButton *command(QWidget &dialog, int index)
{
    return dialog.findChild<QPushButton *>(u"cCommand_"_s + QString::number(index));
}
} // namespace

// The name dialog as the coverage-plan list uses it.
class tst_frmName : public QObject
{
    Q_OBJECT

private slots:
    void design();
    void okFollowsTheName();
    void optionEnablesOk();
    void optionsShownNeedAChoice();
    void titleBarLeavesButtonIdZero();
    void escapeIsCancel();
};

void tst_frmName::design()
{
    frmName dialog;
    QCOMPARE(dialog.objectName(), u"frmName"_s);
    QCOMPARE(dialog.windowTitle(), u"#Caption"_s);
    QCOMPARE(dialog.ButtonID(), 0);
    QCOMPARE(command(dialog, 0)->text(), u"OK"_s);
    QVERIFY(command(dialog, 0)->isDefault());
    QCOMPARE(command(dialog, 1)->text(), u"Cancel"_s);
    // isHidden() is used because the dialog is not shown here: isVisible() would be false for any
    // child, while isHidden() tells that the options themselves are switched off.
    QVERIFY(dialog.cType(0)->isHidden());
    QVERIFY(dialog.cType(1)->isHidden());
    QCOMPARE(dialog.cType(0)->text(), u"Product"_s);
    QCOMPARE(dialog.cType(1)->text(), u"Service"_s);
}

void tst_frmName::okFollowsTheName()
{
    frmName dialog;
    dialog.setWindowTitle(u"Rename: Chiro Plus"_s);
    dialog.cName()->setMaxLength(50);
    dialog.cName()->setText(u"Chiro Plus"_s);
    // Collects the state of OK at three moments, to be compared after exec(); a check that failed
    // inside the lambda would leave the dialog open.
    QList<bool> okEnabled;
    QString selectedAtFocus;
    QTimer::singleShot(0, &dialog, [&] {
        // Focus arrives through events, and both the selection and the typing below depend on it,
        // so it is waited for.
        QTRY_VERIFY(dialog.cName()->hasFocus());
        okEnabled << command(dialog, 0)->isEnabled(); // not edited yet
        selectedAtFocus = dialog.cName()->selectedText();
        // The whole name is selected on focus, so the blanks replace "Chiro Plus" instead of
        // following it. OK stays disabled for blanks alone and is enabled once "Gold" is added.
        QTest::keyClicks(dialog.cName(), u"   "_s);
        okEnabled << command(dialog, 0)->isEnabled(); // blanks only
        QTest::keyClicks(dialog.cName(), u"Gold"_s);
        okEnabled << command(dialog, 0)->isEnabled();
        QTest::mouseClick(command(dialog, 0), Qt::LeftButton);
    });
    dialog.exec();
    QCOMPARE(okEnabled, (QList<bool> { false, false, true }));
    QCOMPARE(selectedAtFocus, u"Chiro Plus"_s);
    QCOMPARE(dialog.ButtonID(), 1);
    // The leading blanks count for nothing when OK is enabled, but they stay in the text, so the
    // caller gets them too.
    QCOMPARE(dialog.cName()->text(), u"   Gold"_s);
}

void tst_frmName::optionEnablesOk()
{
    frmName dialog;
    bool enabled = false;
    QTimer::singleShot(0, &dialog, [&] {
        // The options start hidden, and a caller that wants them shows them itself.
        dialog.cType(0)->show();
        dialog.cType(1)->show();
        QTest::mouseClick(dialog.cType(1), Qt::LeftButton);
        enabled = command(dialog, 0)->isEnabled();
        dialog.close();
    });
    dialog.exec();
    QVERIFY(enabled); // even with a blank name
}

void tst_frmName::optionsShownNeedAChoice()
{
    ScriptedMsgBox boxes;
    frmName dialog;
    dialog.cName()->setText(u"Orthotics"_s);
    bool stillOpen = false;
    int idAfterRefusal = 0;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.cType(0)->show();
        dialog.cType(1)->show();
        // Edits the name so that OK is enabled; otherwise the click below would do nothing and no
        // message would appear.
        QTest::keyClicks(dialog.cName(), u"x"_s);
        QTest::mouseClick(command(dialog, 0), Qt::LeftButton);
        stillOpen = dialog.isVisible();
        // ButtonID() is already 1 after the refused OK, although the dialog stays open. The value
        // is therefore to be read after exec() returns, not as a sign that the dialog was
        // accepted.
        idAfterRefusal = dialog.ButtonID();
        // With an option chosen the second OK goes through, so the list of prompts below holds the
        // one message from the first try.
        QTest::mouseClick(dialog.cType(0), Qt::LeftButton);
        QTest::mouseClick(command(dialog, 0), Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(stillOpen);
    QCOMPARE(idAfterRefusal, 1);
    QCOMPARE(boxes.prompts(),
        QStringList { u"Please select whether this item is Product or Service."_s });
    QCOMPARE(boxes.shown().first().style, 48); // exclamation, OK
    QCOMPARE(dialog.ButtonID(), 1);
    QVERIFY(!dialog.isVisible());
}

void tst_frmName::titleBarLeavesButtonIdZero()
{
    frmName dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
    dialog.exec();
    // 0 means that neither button was used, which sets this apart from 1 for OK and 2 for Cancel
    // or Esc.
    QCOMPARE(dialog.ButtonID(), 0);
}

void tst_frmName::escapeIsCancel()
{
    frmName dialog;
    // Sent to the name box, as in real use; a line edit leaves Esc unhandled, so the key passes up
    // to the dialog.
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(dialog.cName(), Qt::Key_Escape); });
    dialog.exec();
    QCOMPARE(dialog.ButtonID(), 2);
}

QTEST_MAIN(tst_frmName)
#include "tst_frmname.moc"
