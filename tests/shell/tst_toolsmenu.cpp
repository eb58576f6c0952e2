// SPDX-License-Identifier: GPL-2.0-or-later
// The Tools menu: its items, the windows it keeps, voice recording, the
// refresh of the local verbiage database, the commands other folders offer,
// and the range-of-motion order the main window keeps as an option.
#include "shelltestsession.h"

#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/openpatienttable.h"
#include "documents/clsmci.h"
#include "documents/clsvoicenotes.h"
#include "documents/frmrecorder.h"
#include "patient/officewindows.h"
#include "platform/audio/scriptedaudio.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmmdi.h"
#include "shell/shellcommands.h"
#include "shell/toolsmenu.h"
#include "shell/wordmereeditor.h"
#include "soap/soapwindows.h"
#include "support/scriptedmsgbox.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Flattens a menu into a list of strings, with a separator written as "-", so that one comparison
// checks the items, their order and where the groups are divided. The ampersands of the shortcut
// letters stay in the texts.
QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *item : menu->actions())
        texts.append(item->isSeparator() ? u"-"_s : item->text());
    return texts;
}

// A newer public caption of the range-of-motion window.
const QString changeCaption = u"UPDATE \"tblSGVTBSectionForms\" SET \"Caption\" = ?, "
                              "\"ReplicationModified\" = '2099-01-01 00:00:00' "
                              "WHERE \"Name\" = 'ROM'"_s;

// Looks the caption up through the session's current local database at each call, so after a
// refresh it reads whatever database the session then holds. A name without a row gives a null
// string rather than an error.
QString localCaption(const QString &key)
{
    Db::Recordset rows = dataSession().gVerbiageDB->openRecordset(
        u"SELECT \"Caption\" FROM \"tblSGVTBSectionForms\" WHERE \"Name\" = ?"_s,
        Db::RecordsetType::Snapshot, { key });
    return rows.eof() ? QString() : rows.value(u"Caption"_s).toString();
}

} // namespace

// Each test runs against a shell session of its own, started in init and torn down in cleanup. The
// tests trigger menu actions by object name, queue answers or replace shell commands beforehand,
// and then compare the message boxes recorded, the windows kept and the database rows.
class tst_ToolsMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around each test and around each data row, so a command or
    // window kind replaced in one run does not carry over into the next.
    void init();
    void cleanup();

    void itemsAndShortcuts();
    void keptWindowsAreShownAgain();
    void recordingToggles();
    void recordingWithoutSoundSaysSo();
    void recorderBar();
    void transcriptionWindow();
    void annotationWindow();
    void leavingAsksAboutAnEditedInkNote();
    void commandsNotOfferedSaySo_data();
    void commandsNotOfferedSaySo();
    void offeredCommandsGetTheMainWindow();
    void dragAndDropEditor();
    void refreshRefusedWhilePatientsAreOpen();
    void refreshCopiesThePublicVerbiage();
    void romSortOrder();

private:
    // The name is the action's object name, not its caption, which for the recording item changes
    // while it runs. findChild gives null for an unknown name and the tests use the result
    // directly, so a renamed action has to be renamed here too.
    QAction *action(const char *name) const
    {
        return m_main->findChild<QAction *>(QLatin1StringView(name));
    }
    // The prompts gathered since the boxes were last cleared, in order. Tests compare the whole
    // list, so an unexpected extra message fails them as well.
    QStringList prompts() const { return m_test->core().boxes().prompts(); }

    std::unique_ptr<ShellTestSession> m_test;
    // Borrowed from the session and not owned: it is valid only between init and cleanup.
    frmMDI *m_main = nullptr;
};

void tst_ToolsMenu::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
    // Messages shown during the start are dropped here, so the tests can count from an empty list.
    m_test->core().boxes().clear();
}

void tst_ToolsMenu::cleanup()
{
    // The session goes first, and the pointer it handed out is cleared afterwards so that nothing
    // is left pointing to the old main window.
    m_test.reset();
    m_main = nullptr;
}

void tst_ToolsMenu::itemsAndShortcuts()
{
    // The double ampersand is how Qt writes a literal one in a menu text; a single one marks the
    // shortcut letter. The list stands in parentheses because the macro would otherwise split its
    // braces at the commas.
    QCOMPARE(captions(m_main->toolsMenu()),
        (QStringList { u"Annotate Pellorn Rich Ink && Audio"_s, u"Transcribe &Voice Notes"_s,
            u"Record Voice Note"_s, u"-"_s, u"&Appointment Schedule"_s, u"&Wordmere"_s, u"-"_s,
            u"&Catalogs"_s, u"&Reports"_s, u"&Refresh Local Verbiage"_s, u"-"_s, u"Cus&tomize..."_s,
            u"Settings..."_s }));
    QCOMPARE(action("mnuToolsPellornAnnotate")->shortcut(), QKeySequence(u"F5"_s));
    QCOMPARE(action("mnuToolsRefreshVerb")->shortcut(), QKeySequence(u"Shift+F5"_s));
    for (const QAction *item : m_main->toolsMenu()->actions())
        QVERIFY(item->isEnabled());
    // With patients open they stay available.
    m_test->openPatients({ u"1001"_s });
    for (const QAction *item : m_main->toolsMenu()->actions())
        QVERIFY(item->isEnabled());
}

void tst_ToolsMenu::keptWindowsAreShownAgain()
{
    int made = 0;
    // A copy of the registered kind, so that only the factory differs and the key and other
    // settings stay as the shell set them. Registering it again under the same key puts the
    // counting factory in place of the real one.
    OfficeWindowKind counted = *m_main->officeWindows().kind(InkAnnotationKey);
    counted.factory = [&made]() -> std::unique_ptr<QWidget> {
        ++made;
        auto window = std::make_unique<QWidget>();
        // With this attribute the widget counts as visible after show() without appearing on the
        // screen, so isVisible() can be tested below.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        return window;
    };
    m_main->officeWindows().registerKind(std::move(counted));
    action("mnuToolsPellornAnnotate")->trigger();
    QPointer<QWidget> first = m_main->toolsCommands()->annotationWindow();
    QVERIFY(first && first->isVisible());
    // Hidden, not destroyed: the second trigger has to find this window and show it again. The
    // count staying at 1 proves that the factory was not asked twice.
    first->hide();
    action("mnuToolsPellornAnnotate")->trigger();
    QCOMPARE(made, 1);
    QCOMPARE(m_main->toolsCommands()->annotationWindow(), first.data());
    QVERIFY(first->isVisible());
    delete first;
}

void tst_ToolsMenu::recordingToggles()
{
    // The test shares ownership of the audio with the session, so it can still move the scripted
    // time forward after handing it over.
    auto audio = std::make_shared<ScriptedAudio>();
    coreSession().setAudio(audio);
    Db::Database &db = *dataSession().gPublicDB;
    // Emptied first, so the row found below can only come from this recording; the moveNext at the
    // end then shows that exactly one was stored.
    db.execute(u"DELETE FROM \"tblVoiceNote\""_s);
    QAction *record = action("mnuToolsRecord");
    record->trigger();
    QCOMPARE(record->text(), u"Stop Recording"_s);
    audio->advance(1000);
    record->trigger();
    QCOMPARE(record->text(), u"Record Voice Note"_s);
    QVERIFY(prompts().isEmpty());
    // No patient is current: the personal note of the start-up.
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"Chart\", \"Patient\", \"FileName\" FROM \"tblVoiceNote\""_s,
            Db::RecordsetType::Snapshot);
    QVERIFY(!rows.eof());
    // A null and an empty QString compare equal, so this holds whether the column is NULL or an
    // empty text.
    QCOMPARE(rows.value(u"Chart"_s).toString(), QString());
    QCOMPARE(rows.value(u"Patient"_s).toString(), u"[Unassigned]"_s);
    // Folder and file name are joined with nothing between them, so the separator has to be part
    // of one of the two.
    const QString file
        = dataSession().gDBEnvironment->VoiceNotePath() + rows.value(u"FileName"_s).toString();
    QVERIFY2(QFile::exists(file), qPrintable(file));
    rows.moveNext();
    QVERIFY(rows.eof());
}

void tst_ToolsMenu::recordingWithoutSoundSaysSo()
{
    auto audio = std::make_shared<ScriptedAudio>();
    audio->hasInput = false;
    coreSession().setAudio(audio);
    QAction *record = action("mnuToolsRecord");
    record->trigger();
    // The item must not switch to "Stop Recording" when no recording began, or the next click
    // would appear to stop something that never ran.
    QCOMPARE(record->text(), u"Record Voice Note"_s);
    QCOMPARE(prompts(), QStringList { u"There is no sound input device on this workstation."_s });
}

void tst_ToolsMenu::recorderBar()
{
    auto audio = std::make_shared<ScriptedAudio>();
    coreSession().setAudio(audio);
    auto *button = m_main->findChild<QToolButton *>(u"cRecorder"_s);
    QWidget *bar = m_main->recorderBar();
    QVERIFY(button && bar);
    QVERIFY(!bar->isVisible());
    // Down while the bar shows: a toggle button to screen readers.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
    // The interface is fetched once, but its state is asked for anew at each check, so the same
    // pointer reports the button before and after the click.
    QCOMPARE(face->role(), QAccessible::Button);
    QVERIFY(face->state().checkable);
    QVERIFY(!face->state().checked);
    button->click();
    QVERIFY(bar->isVisible());
    QVERIFY(face->state().checked);

    // Record and Stop on the bar: a recording to play; the buttons spring back.
    auto *record = bar->findChild<QToolButton *>(u"cCmd_4"_s);
    record->click();
    QVERIFY(!record->isChecked());
    QCOMPARE(m_main->voiceNotes().mci().mciMode(), qint16(3));
    audio->advance(500);
    bar->findChild<QToolButton *>(u"cCmd_3"_s)->click();
    // This recording stays unsaved to the end of the test, and the question on leaving depends on
    // it.
    QVERIFY(m_main->voiceNotes().hasUnsavedRecording());
    bar->findChild<QToolButton *>(u"cCmd_0"_s)->click();
    bar->findChild<QToolButton *>(u"cCmd_2"_s)->click();
    QCOMPARE(m_main->voiceNotes().mci().mciMode(), qint16(2));
    // The buttons without a command do nothing.
    for (const int index : { 5, 6, 7, 8, 9, 10 })
        bar->findChild<QToolButton *>(u"cCmd_"_s + QString::number(index))->click();
    QVERIFY(prompts().isEmpty());

    // Closing the bar releases the main window's button.
    bar->close();
    QVERIFY(!button->isChecked());
    // The recording was never saved: leaving the program asks, and No stays.
    m_test->core().boxes().answer(MsgBoxAnswer::No);
    // The answer is queued before the close because the question comes up inside that call.
    // close() returns false when the window refuses, and the single prompt shows that it asked
    // once only.
    QVERIFY(!m_main->close());
    QCOMPARE(prompts().size(), 1);
}

void tst_ToolsMenu::transcriptionWindow()
{
    action("mnuToolsTellvaneVoiceNotes")->trigger();
    QPointer<QWidget> window = m_main->toolsCommands()->transcriptionWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), u"frmDictate"_s);
    QCOMPARE(window->windowTitle(), u"Voice Notes"_s);
    // It fits the screen the program is made for.
    QVERIFY(window->frameGeometry().width() <= 1366 && window->frameGeometry().height() <= 768);
    // Closing this window only puts it away: the next trigger must bring back the same object,
    // unlike the annotation window, which is destroyed when closed.
    window->close();
    action("mnuToolsTellvaneVoiceNotes")->trigger();
    QCOMPARE(m_main->toolsCommands()->transcriptionWindow(), window.data());
    QVERIFY(prompts().isEmpty());
}

void tst_ToolsMenu::annotationWindow()
{
    action("mnuToolsPellornAnnotate")->trigger();
    QPointer<QWidget> window = m_main->toolsCommands()->annotationWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), u"frmRichInkAnnotate"_s);
    QCOMPARE(window->windowTitle(), u"Pocket PC Rich Ink & Audio Annotation"_s);
    // The demo clinic has no note with ink or audio.
    QCOMPARE(window->findChild<QLabel *>(u"staticRecordPosition"_s)->text(), u"0 of 0"_s);
    QVERIFY(window->frameGeometry().width() <= 1366 && window->frameGeometry().height() <= 768);
    QVERIFY(prompts().isEmpty());
    // Closing unloads it; the menu makes a new one.
    window->close();
    // A deferred delete waits for the event loop, which the test does not return to here. Sending
    // these events by hand destroys the window now, so the QPointer can be seen to turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    action("mnuToolsPellornAnnotate")->trigger();
    QVERIFY(m_main->toolsCommands()->annotationWindow());
    QVERIFY(m_main->toolsCommands()->annotationWindow()->isVisible());
}

void tst_ToolsMenu::leavingAsksAboutAnEditedInkNote()
{
    // Stored before the window is opened, so that it finds the note when it loads and its counter
    // reads "1 of 1" instead of "0 of 0".
    DataSession::publicDatabase(u"test"_s).execute(
        u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"binNote\", "
        "\"NoteAnnotateMask\") VALUES ('2024-00001', ?, ?, 1)"_s,
        { QDateTime(QDate(2004, 5, 3), QTime(9, 0)), QByteArray("{\\rtf1 Knee}", 11) });
    action("mnuToolsPellornAnnotate")->trigger();
    QPointer<QWidget> window = m_main->toolsCommands()->annotationWindow();
    QVERIFY(window);
    QCOMPARE(window->findChild<QLabel *>(u"staticRecordPosition"_s)->text(), u"1 of 1"_s);
    auto *note = window->findChild<QTextEdit *>(u"ctlRichTextMain"_s);
    // The typing goes to the end of the note, which adds to its text and marks the record as
    // edited.
    note->moveCursor(QTextCursor::End);
    QTest::keyClicks(note, u" better"_s);
    m_test->core().boxes().answer(MsgBoxAnswer::Cancel);
    // Cancel in the annotation window's question has to stop the whole program from leaving, not
    // just that window from closing.
    QVERIFY(!m_main->close());
    QCOMPARE(prompts(),
        QStringList { u"Current record has been edited.  Do you wish to save changes?"_s });
    QVERIFY(window && window->isVisible());
}

void tst_ToolsMenu::commandsNotOfferedSaySo_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("annotate") << u"mnuToolsPellornAnnotate"_s
                              << u"Ink annotation is not available on this workstation."_s;
    QTest::newRow("appointment book")
        << u"mnuToolsApt"_s << u"The appointment book is not available on this workstation."_s;
    QTest::newRow("customize") << u"mnuToolsCustomize"_s
                               << u"Customization is not available on this workstation."_s;
}

void tst_ToolsMenu::commandsNotOfferedSaySo()
{
    QFETCH(QString, item);
    QFETCH(QString, prompt);
    // The shell offers its own customisation browser and appointment book; a
    // workstation without them says so.
    m_test->shell().commands.showCustomizeBrowser = {};
    // The kind has a key and no factory: registered in place of the real one, it leaves the menu
    // item with nothing to make.
    OfficeWindowKind unmade;
    unmade.key = InkAnnotationKey;
    unmade.ownWindow = true;
    m_main->officeWindows().registerKind(std::move(unmade));
    m_test->shell().commands.makeAppointmentBook = {};
    QAction *chosen = m_main->findChild<QAction *>(item);
    // Taken before the trigger, to show that a refused command leaves its item's caption as it
    // was.
    const QString caption = chosen->text();
    chosen->trigger();
    QCOMPARE(prompts(), QStringList { prompt });
    QCOMPARE(chosen->text(), caption);
}

void tst_ToolsMenu::offeredCommandsGetTheMainWindow()
{
    QList<QWidget *> asked;
    // The command records the widget it is given, so the comparison checks both that it ran once
    // and that it received the main window.
    m_test->shell().commands.showCustomizeBrowser = [&asked](QWidget *main) { asked.append(main); };
    action("mnuToolsCustomize")->trigger();
    QCOMPARE(asked, QList<QWidget *> { m_main });
    QVERIFY(prompts().isEmpty());
}

// The drag-and-drop editor is an outside program: the item makes its
// application object, or says that it is not recognized and where to get it.
void tst_ToolsMenu::dragAndDropEditor()
{
    const QString notRecognized = u"The optional Wordmere® Drag & Drop editor Version 2.2 "
                                  "(or higher) is not recognized.  Registered Wordmere® users "
                                  "may download Version 2.2 from our web site at no charge."_s;
    WordmereEditor &editor = m_main->toolsCommands()->wordmere();
    ShellCommands &commands = m_test->shell().commands;

    // None on this workstation: the message, titled with the download page.
    commands.createAutomationObject = {};
    action("mnuToolsWordmere")->trigger();
    const QList<MsgBoxRequest> &shown = m_test->core().boxes().shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.constFirst().prompt, notRecognized);
    QCOMPARE(shown.constFirst().title, WordmereEditor::downloadPage());
    QCOMPARE(shown.constFirst().style, MsgBoxStyle::OKOnly);
    QVERIFY(!editor.application());

    // Installed: the object is made by its identifier and kept.
    QStringList asked;
    auto application = std::make_shared<QObject>();
    commands.createAutomationObject = [&](const QString &identifier) {
        asked.append(identifier);
        return application;
    };
    // Clears the message of the first part, so that the empty list below speaks for the successful
    // load only.
    m_test->core().boxes().clear();
    // Called directly instead of through the menu item, to cover the main window's own entry to
    // the same editor.
    m_main->LoadWordmere();
    QCOMPARE(asked, QStringList { u"Wordmere.Application"_s });
    QCOMPARE(editor.application(), application.get());
    QVERIFY(prompts().isEmpty());

    // Gone again: the message, and the object made before is kept.
    commands.createAutomationObject = [](const QString &) -> std::shared_ptr<QObject> {
        // A creation that throws has to end in the same message as having no creator at all, and
        // the error must not escape from the menu item. That the message appears also shows that
        // the object is requested again although one is already held.
        throw SpinologError(429, u"ActiveX component can't create object"_s);
    };
    action("mnuToolsWordmere")->trigger();
    QCOMPARE(prompts(), QStringList { notRecognized });
    QCOMPARE(editor.application(), application.get());
}

void tst_ToolsMenu::refreshRefusedWhilePatientsAreOpen()
{
    m_test->openPatients({ u"1001"_s });
    // Kept as a plain address for comparison: the same address afterwards means the session still
    // holds the database it had before.
    Db::Database *local = dataSession().gVerbiageDB.get();
    // The public caption is changed first, so that a copy made despite the refusal would show up
    // as "Changed" in the local table.
    DataSession::publicDatabase(u"test"_s).execute(changeCaption, { u"Changed"_s });
    action("mnuToolsRefreshVerb")->trigger();
    QCOMPARE(
        prompts(), QStringList { u"Please close all patient before refreshing local verbiage."_s });
    // Nothing closed, nothing copied.
    QCOMPARE(dataSession().gVerbiageDB.get(), local);
    QCOMPARE(localCaption(u"ROM"_s), u"Range of Motion"_s);
}

void tst_ToolsMenu::refreshCopiesThePublicVerbiage()
{
    DataSession::publicDatabase(u"test"_s).execute(changeCaption, { u"Motion"_s });
    action("mnuToolsRefreshVerb")->trigger();
    QCOMPARE(prompts(),
        QStringList { u"Verbiage copied from public/network kv_pub.mdb to local kv_verb.mdb"_s });
    // Checked before localCaption, which uses this database without testing it, to make sure the
    // refresh left the session with one.
    QVERIFY(dataSession().gVerbiageDB);
    QCOMPARE(localCaption(u"ROM"_s), u"Motion"_s);
}

void tst_ToolsMenu::romSortOrder()
{
    // Read when the main window loaded, from the shared tables.
    const QString atStart
        = m_test->shell().gOptions->GetOption(clsSpinologOptions::ROMORDER).toString();
    QVERIFY(atStart.endsWith(u'~'));

    Db::Database &local = DataSession::catalogueDatabase(u"test"_s);
    local.execute(u"DELETE FROM \"tblSGVROMTable\""_s);
    // The ids are out of numeric order, so a sort by id would fail: by ZOrder 1, 2, 3 the public
    // rows give 3, 1, 12, each followed by a tilde. Row 7 has the lowest ZOrder but another owner;
    // if it were not left out, the result would begin with "7~".
    local.execute(u"INSERT INTO \"tblSGVROMTable\" (\"id\", \"Owner\", \"ZOrder\") VALUES "
                  "('3', '*PUBLIC', 1), ('1', '*PUBLIC', 2), ('12', '*PUBLIC', 3), "
                  "('7', 'someone', 0)"_s);
    QCOMPARE(m_main->GetROMSortOrder(), u"3~1~12~"_s);
    // The call also stores what it returns as the option, replacing the order read at the start.
    QCOMPARE(
        m_test->shell().gOptions->GetOption(clsSpinologOptions::ROMORDER).toString(), u"3~1~12~"_s);

    local.execute(u"DELETE FROM \"tblSGVROMTable\""_s);
    // Without rows the result is an empty string, not a lone tilde.
    QCOMPARE(m_main->GetROMSortOrder(), QString());
}

QTEST_MAIN(tst_ToolsMenu)
#include "tst_toolsmenu.moc"
