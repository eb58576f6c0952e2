// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsdirty.h"

#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// A window with a Save and an Undo tool-bar button and an apply button.
class tst_clsDirty : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadingIgnoresChanges();
    void falseEndsLoadingAndDisablesTheButtons();
    void applyButtonTakesPrecedence();
    void singleToolBarButton();
    void actionsFollowToo();
    void missingButtonIsNoFailure();
    void ignoreDirtyByHand();
    void questionOnACleanWindow();
    void answerNo();
    void answerYes();
    void ownPrompt();
    void loadingAsksNothing();

private:
    // Owns the tool buttons and the apply button as child widgets, so the raw pointers below are
    // good only from init until cleanup resets it.
    std::unique_ptr<QWidget> m_window;
    QToolButton *m_save = nullptr;
    QToolButton *m_undo = nullptr;
    QPushButton *m_apply = nullptr;
    // Raised by the beep handler that init installs and set back to zero there, so a test sees its
    // own beeps alone.
    int m_beeps = 0;
    // The beeps counted here end with it.
    std::unique_ptr<CoreSession> m_core;
};

// Qt Test calls this before every test function, so each starts with fresh, enabled buttons. The
// object names matter: clsDirty is given bare numbers and finds its tool-bar buttons under the
// name cToolBarButton_ plus the number, so ToolBar(0, 1) means m_save and m_undo.
void tst_clsDirty::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(u"frmROM"_s);
    m_save = new QToolButton(m_window.get());
    m_save->setObjectName(u"cToolBarButton_0"_s);
    m_undo = new QToolButton(m_window.get());
    m_undo->setObjectName(u"cToolBarButton_1"_s);
    m_apply = new QPushButton(u"Apply"_s, m_window.get());
    m_apply->setObjectName(u"cApply"_s);
    m_beeps = 0;
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
}

// Deletes the window, and with it the three buttons, before the session is ended.
void tst_clsDirty::cleanup()
{
    m_window.reset();
    m_core.reset();
}

// A new clsDirty begins in the loading state, with IgnoreDirty true. While that lasts
// setDirty(true) is dropped: the flag stays false and the buttons are left as they were.
void tst_clsDirty::loadingIgnoresChanges()
{
    clsDirty dirty;
    dirty.setParent(m_window.get());
    dirty.ToolBar(0, 1);
    QVERIFY(dirty.IgnoreDirty());
    dirty.setDirty(true);
    QVERIFY(!dirty.Dirty());
    QVERIFY(dirty.IgnoreDirty());
    QVERIFY(m_save->isEnabled()); // untouched
    QVERIFY(m_undo->isEnabled());
}

// The first setDirty(false) is what ends loading. From then on the flag and both buttons follow
// each call, which is why the other tests call setDirty(false) before setDirty(true).
void tst_clsDirty::falseEndsLoadingAndDisablesTheButtons()
{
    clsDirty dirty;
    dirty.setParent(m_window.get());
    dirty.ToolBar(0, 1);
    dirty.setDirty(false);
    QVERIFY(!dirty.IgnoreDirty());
    QVERIFY(!m_save->isEnabled());
    QVERIFY(!m_undo->isEnabled());
    dirty.setDirty(true);
    QVERIFY(dirty.Dirty());
    QVERIFY(m_save->isEnabled());
    QVERIFY(m_undo->isEnabled());
}

// Once an apply button is set it alone is switched. Save and Undo stay enabled after
// setDirty(false), although ToolBar(0, 1) named them.
void tst_clsDirty::applyButtonTakesPrecedence()
{
    clsDirty dirty;
    dirty.setParent(m_window.get());
    dirty.ToolBar(0, 1);
    dirty.setApplyButton(m_apply);
    dirty.setDirty(false);
    QVERIFY(!m_apply->isEnabled());
    QVERIFY(m_save->isEnabled());
    QVERIFY(m_undo->isEnabled());
    dirty.setDirty(true);
    QVERIFY(m_apply->isEnabled());
}

void tst_clsDirty::singleToolBarButton()
{
    clsDirty dirty;
    dirty.setParent(m_window.get());
    // With NoButton as the second number, only Save is switched.
    dirty.ToolBar(0, clsDirty::NoButton);
    dirty.setDirty(false);
    QVERIFY(!m_save->isEnabled());
    QVERIFY(m_undo->isEnabled());

    clsDirty none;
    none.setParent(m_window.get());
    // Both -1 and 65535 count as no button. Save is already disabled by the first object, so only
    // Undo can show here that nothing was touched.
    none.ToolBar(-1, 65535);
    none.setDirty(false);
    QVERIFY(m_undo->isEnabled());
}

void tst_clsDirty::actionsFollowToo()
{
    // Actions are found by the same naming scheme as buttons, as long as they are children of the
    // window.
    auto *action = new QAction(u"Save"_s, m_window.get());
    action->setObjectName(u"cToolBarButton_3"_s);
    clsDirty dirty;
    dirty.setParent(m_window.get());
    dirty.ToolBar(3);
    dirty.setDirty(false);
    QVERIFY(!action->isEnabled());
    dirty.setDirty(true);
    QVERIFY(action->isEnabled());
}

void tst_clsDirty::missingButtonIsNoFailure()
{
    clsDirty dirty;
    dirty.setParent(m_window.get());
    dirty.ToolBar(7, 1);
    // Has to be announced before the call that logs it. Qt Test also fails the test if the warning
    // doesn't come, so this proves that the lookup of number 7 was tried and reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cToolBarButton_7"_s));
    dirty.setDirty(false);
    QVERIFY(!dirty.Dirty());
    QVERIFY(!m_undo->isEnabled()); // the second button still follows
}

// Switches the loading state directly. No window is set, since an apply button is handed over as a
// pointer and needs no lookup by name.
void tst_clsDirty::ignoreDirtyByHand()
{
    clsDirty dirty;
    dirty.setApplyButton(m_apply);
    dirty.setDirty(false);
    dirty.setDirty(true);
    dirty.setIgnoreDirty(true); // back to loading: flag and button unchanged
    QVERIFY(dirty.Dirty());
    QVERIFY(m_apply->isEnabled());
    dirty.setDirty(true);
    QVERIFY(dirty.IgnoreDirty());
    // Leaving the loading state this way keeps the flag as it was, here true, whereas
    // setDirty(false) would clear it.
    dirty.setIgnoreDirty(false);
    QCOMPARE(dirty.Dirty(), true);
}

// With nothing to save, QuerySaveChanges returns 0 without a box or a beep, but it shows the
// window all the same.
void tst_clsDirty::questionOnACleanWindow()
{
    ScriptedMsgBox boxes;
    clsDirty dirty;
    dirty.setParent(m_window.get());
    dirty.setDirty(false);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(dirty.QuerySaveChanges(), 0);
    QVERIFY(m_window->isVisible()); // still made visible
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(m_beeps, 0);
}

// No counts as giving the changes up: the call returns 7, clears the flag and disables the
// buttons, so a second call finds a clean window and returns 0. The question comes with one beep.
void tst_clsDirty::answerNo()
{
    ScriptedMsgBox boxes;
    boxes.answer(MsgBoxAnswer::No);
    clsDirty dirty;
    dirty.setParent(m_window.get());
    dirty.ToolBar(0, 1);
    dirty.setDirty(false);
    dirty.setDirty(true);
    QCOMPARE(dirty.QuerySaveChanges(QString()), 7);
    QCOMPARE(boxes.prompts(), QStringList { u"Would you like to save your changes?"_s });
    QCOMPARE(boxes.shown().first().style, 4); // Yes and No, no icon
    QCOMPARE(boxes.shown().first().title, u"Spinolog"_s);
    QCOMPARE(m_beeps, 1);
    QVERIFY(!dirty.Dirty());
    QVERIFY(!m_save->isEnabled()); // Save follows the answer
    QVERIFY(!m_undo->isEnabled());
    QCOMPARE(dirty.QuerySaveChanges(), 0); // nothing left to ask
}

// Yes returns 6 and leaves flag and button alone. The caller has to save and then call
// setDirty(false) itself.
void tst_clsDirty::answerYes()
{
    ScriptedMsgBox boxes;
    boxes.answer(MsgBoxAnswer::Yes);
    clsDirty dirty;
    dirty.setApplyButton(m_apply);
    dirty.setDirty(false);
    dirty.setDirty(true);
    QCOMPARE(dirty.QuerySaveChanges(), 6);
    QVERIFY(dirty.Dirty()); // the window's save clears it
    QVERIFY(m_apply->isEnabled());
}

// The caller's wording replaces the standard question unchanged. Neither a window nor a button is
// needed to ask.
void tst_clsDirty::ownPrompt()
{
    ScriptedMsgBox boxes(MsgBoxAnswer::No);
    clsDirty dirty;
    dirty.setDirty(false);
    dirty.setDirty(true);
    const QString prompt = u"Would you like to save your changes to ROM?"_s;
    dirty.QuerySaveChanges(prompt);
    QCOMPARE(boxes.prompts(), QStringList { prompt });
}

// Without a setDirty(false) the object is still loading, so setDirty(true) has no effect. The
// query then returns 0 and, unlike on a clean window after loading, doesn't even show the window.
void tst_clsDirty::loadingAsksNothing()
{
    ScriptedMsgBox boxes;
    clsDirty dirty;
    dirty.setParent(m_window.get());
    dirty.setDirty(true);
    QCOMPARE(dirty.QuerySaveChanges(), 0);
    QVERIFY(!m_window->isVisible());
    QVERIFY(boxes.shown().isEmpty());
}

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_clsDirty)
#include "tst_clsdirty.moc"
