// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolsmenu.h"

#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modverbexport.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "core/waitcursor.h"
#include "documents/clsvoicenotes.h"
#include "documents/documentwindows.h"
#include "patient/officewindows.h"
#include "shell/shellsession.h"
#include "soap/soapwindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace {

// Builds the Tools menu and carries out its items. The constructor adds the items and connects
// them to their handlers. The handlers reach what they show in different ways: office windows by
// key through showOfficeWindow(), the appointment book through showKept(), which keeps it in a
// field, and customisation through runOffered(), which calls a command held by the shell session.
// Where nothing is offered and no error was trapped, notAvailable() tells the user. The recording
// item keeps its state in its own caption, and the verbiage refresh runs only while no patient is
// open.
const QString ObjectName = u"frmMDI"_s;
const QString RecordCaption = u"Record Voice Note"_s;
const QString StopCaption = u"Stop Recording"_s;

// Null without a shell session. The pointer leads into the session, so it is fetched for each use
// and not kept.
ShellCommands *commands()
{
    ShellSession *shell = ShellSession::current();
    return shell ? &shell->commands : nullptr;
}

QAction *item(QMenu &menu, const char *name, const QString &caption,
    const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menu.addAction(caption);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcut(shortcut);
    return action;
}

void separator(QMenu &menu, const char *name)
{
    menu.addSeparator()->setObjectName(QLatin1StringView(name));
}

void notAvailable(const QString &what)
{
    MsgBox(what + u" is not available on this workstation."_s, MsgBoxStyle::Information,
        AppInfo::title());
}

// Shows a modeless window (or the main window's child holding it) and gives it the focus.
void showAndFocus(QWidget *window)
{
    // A window inside the MDI area has the subwindow as its parent. The frame has to be shown and
    // made active there; raising the inner widget alone would not bring a hidden frame back.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        sub->show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        window->show();
        window->raise();
        window->activateWindow();
    }
    // The focus comes last, once the window or its frame is shown and active.
    window->setFocus();
}

} // namespace

// The menu is the QObject parent, so this object lives no longer than the menu whose items call
// it.
ToolsMenu::ToolsMenu(QMenu &menu, QWidget *mainWindow, clsVoiceNotes &recorder,
    OfficeWindows &officeWindows, QMdiArea &area)
    : QObject(&menu)
    , m_mainWindow(mainWindow)
    , m_VoiceNote(recorder)
    , m_officeWindows(officeWindows)
    , m_area(area)
{
    connect(item(menu, "mnuToolsPellornAnnotate", u"Annotate Pellorn Rich Ink && Audio"_s,
                QKeySequence(Qt::Key_F5)),
        &QAction::triggered, this, &ToolsMenu::mnuToolsPellornAnnotate_Click);
    connect(item(menu, "mnuToolsTellvaneVoiceNotes", u"Transcribe &Voice Notes"_s),
        &QAction::triggered, this, &ToolsMenu::mnuToolsTellvaneVoiceNotes_Click);
    // Kept in a member because mnuToolsRecord_Click() reads and changes its caption.
    m_mnuToolsRecord = item(menu, "mnuToolsRecord", RecordCaption);
    connect(m_mnuToolsRecord, &QAction::triggered, this, &ToolsMenu::mnuToolsRecord_Click);
    separator(menu, "mnutoolsBreak");
    m_mnuToolsApt = item(menu, "mnuToolsApt", u"&Appointment Schedule"_s);
    // Qt flips the check mark of a checkable item at each click, so ShowAppointmentWindow() sets
    // it again from whether the book exists.
    m_mnuToolsApt->setCheckable(true);
    connect(m_mnuToolsApt, &QAction::triggered, this, &ToolsMenu::ShowAppointmentWindow);
    connect(item(menu, "mnuToolsWordmere", u"&Wordmere"_s), &QAction::triggered, this,
        &ToolsMenu::mnuToolsWordmere_Click);
    separator(menu, "mnuToolsSep3");

    QMenu *catalogs = menu.addMenu(u"&Catalogs"_s);
    catalogs->setObjectName(u"mnuToolsCatalog"_s);
    QMenu *reports = menu.addMenu(u"&Reports"_s);
    reports->setObjectName(u"mnuToolsReport"_s);
    // The submenus are filled only here, so the session must already hold fillCatalogMenus when
    // this object is made; a command offered later does not replace the placeholder entries.
    ShellCommands *offered = commands();
    if (offered && offered->fillCatalogMenus) {
        offered->fillCatalogMenus(catalogs, reports, mainWindow);
    } else {
        // Until the catalogue commands are offered the submenus say so.
        for (QMenu *submenu : { catalogs, reports })
            submenu->addAction(u"(not available)"_s)->setEnabled(false);
    }

    connect(item(menu, "mnuToolsRefreshVerb", u"&Refresh Local Verbiage"_s,
                QKeySequence(Qt::SHIFT | Qt::Key_F5)),
        &QAction::triggered, this, &ToolsMenu::mnuToolsRefreshVerb_Click);
    separator(menu, "mnuToolsSep1");
    connect(item(menu, "mnuToolsCustomize", u"Cus&tomize..."_s), &QAction::triggered, this,
        &ToolsMenu::mnuToolsCustomize_Click);
    connect(item(menu, "mnuToolsSettings", u"Settings..."_s), &QAction::triggered, this,
        &ToolsMenu::settingsRequested);
}

ToolsMenu::~ToolsMenu() = default;

bool ToolsMenu::showKept(QPointer<QWidget> &field, const char *procedure, bool suppressDialog,
    const std::function<QWidget *(QWidget *)> &make)
{
    ErrorTrap trap(ObjectName, QLatin1StringView(procedure));
    trap.setSuppressDialog(suppressDialog);
    bool shown = false;
    trap.run(10, [&] {
        // The field is null before the first use and again once its window has been deleted; in
        // both cases a new window is made, provided there is a function to make it.
        if (!field && make)
            field = make(m_mainWindow);
        if (!field)
            return;
        showAndFocus(field);
        shown = true;
    });
    // A trapped failure counts as dealt with. Returning false for it would make the caller say
    // "not available" about a window that is offered but failed to open.
    return shown || trap.failed();
}

void ToolsMenu::showOfficeWindow(
    const QString &key, const char *procedure, bool suppressDialog, const QString &what)
{
    ErrorTrap trap(ObjectName, QLatin1StringView(procedure));
    trap.setSuppressDialog(suppressDialog);
    bool shown = false;
    trap.run(10, [&] { shown = m_officeWindows.show(key, m_area) != nullptr; });
    // As in showKept(), only a missing window without a trapped error is reported as not
    // available.
    if (!shown && !trap.failed())
        notAvailable(what);
}

QWidget *ToolsMenu::annotationWindow() const
{
    return m_officeWindows.window(InkAnnotationKey);
}

QWidget *ToolsMenu::transcriptionWindow() const
{
    return m_officeWindows.window(TranscriptionKey);
}

void ToolsMenu::mnuToolsPellornAnnotate_Click()
{
    showOfficeWindow(InkAnnotationKey, "mnuToolsPellornAnnotate_Click", false, u"Ink annotation"_s);
}

void ToolsMenu::mnuToolsTellvaneVoiceNotes_Click()
{
    showOfficeWindow(
        TranscriptionKey, "mnuToolsTellvaneVoiceNotes_Click", true, u"Voice-note transcription"_s);
}

void ToolsMenu::ShowAppointmentWindow()
{
    // Pending events run before the commands and the book are looked at, because their handlers
    // may change both.
    QCoreApplication::processEvents();
    ShellCommands *offered = commands();
    // Taken before showKept() can make the book, so that the connection below is made once for
    // each book and not at each showing.
    const bool loaded = m_appointmentBook;
    if (!showKept(m_appointmentBook, "ShowAppointmentWindow", true,
            offered ? offered->makeAppointmentBook : nullptr))
        notAvailable(u"The appointment book"_s);
    // The item is checked while the book is loaded.
    m_mnuToolsApt->setChecked(m_appointmentBook);
    // Closing a book without deleting it leaves the item checked; the mark goes when the book is
    // destroyed. The action is the context object, so the connection also ends if the action goes
    // first.
    if (m_appointmentBook && !loaded)
        connect(m_appointmentBook, &QObject::destroyed, m_mnuToolsApt,
            [item = m_mnuToolsApt] { item->setChecked(false); });
}

void ToolsMenu::mnuToolsRecord_Click()
{
    // The caption is the recording state.
    if (m_mnuToolsRecord->text() == RecordCaption) {
        m_VoiceNote.RecordNote();
        // A recording that did not start (the device refused, or a recording
        // not saved yet was kept) leaves the item as it was.
        if (m_VoiceNote.recordingNote())
            m_mnuToolsRecord->setText(StopCaption);
        // Starting and stopping are separate choices of the item, so a start never runs on into
        // the save below.
        return;
    }
    // Stopping comes before CloseNote(), whose failure is reported as a failed save. Choosing the
    // item again after such a failure runs both calls again.
    m_VoiceNote.StopNote();
    // A save that failed leaves "Stop Recording": choosing it again saves again.
    const bool saved = ErrorTrap::runProcedure(
        u"frmMDI"_s, u"mnuToolsRecord_Click"_s, [this] { m_VoiceNote.CloseNote(); },
        u"Unable to save voice note."_s);
    // Both tests are needed: a close that raised no error but left an unsaved recording must also
    // keep the "Stop Recording" caption, or the next choice would start a new recording.
    if (saved && !m_VoiceNote.hasUnsavedRecording())
        m_mnuToolsRecord->setText(RecordCaption);
    QCoreApplication::processEvents();
}

void ToolsMenu::runOffered(
    std::function<void(QWidget *)> ShellCommands::*command, const QString &what)
{
    // The command comes as a pointer to a ShellCommands member, so the function is looked up in
    // the session at the moment of the choice. An empty function there counts as not offered.
    ShellCommands *offered = commands();
    if (offered && offered->*command)
        (offered->*command)(m_mainWindow);
    else
        notAvailable(what);
}

void ToolsMenu::mnuToolsWordmere_Click()
{
    m_wordmere.LoadWordmere();
}

void ToolsMenu::mnuToolsCustomize_Click()
{
    runOffered(&ShellCommands::showCustomizeBrowser, u"Customization"_s);
}

void ToolsMenu::mnuToolsRefreshVerb_Click()
{
    ErrorTrap trap(ObjectName, u"mnuToolsRefreshVerb_Click"_s);
    trap.setSuppressDialog(true);
    const ShellSession *shell = ShellSession::current();
    const OpenPatientTable *patients = shell ? shell->openPatientTable() : nullptr;
    // Without a session or a patient table no patient counts as open, and the refresh goes ahead.
    if (patients && patients->gOpenPatientCount() != 0) {
        MsgBox(u"Please close all patient before refreshing local verbiage."_s,
            MsgBoxStyle::Exclamation, AppInfo::title());
        return;
    }
    // Stays false when a step throws or reports failure, which holds back the closing message.
    bool copied = false;
    trap.run(10, [&] {
        // The hourglass and the progress dialog are local to this lambda, so both end before the
        // closing message box, also when a step throws.
        const WaitCursor hourglass;
        // The progress of the copy; it cannot stop halfway, so no cancel.
        QProgressDialog progress(m_mainWindow);
        progress.setObjectName(u"frmRefreshVerbiage"_s);
        progress.setWindowTitle(AppInfo::title());
        progress.setCancelButton(nullptr);
        // By default QProgressDialog holds itself back for a few seconds; with 0 it is there from
        // the start of the copy.
        progress.setMinimumDuration(0);
        auto *label = new QLabel(u"Copying verbiage..."_s);
        auto *bar = new QProgressBar;
        progress.setLabel(label); // owns both
        progress.setBar(bar);
        progress.show();

        OpenDesktopData(false, false, true);
        // Lets the dialog paint before the copy occupies this thread.
        QCoreApplication::processEvents();
        const bool synchronised = SynchronizeVerbiage(QString(), label, bar);
        QCoreApplication::processEvents();
        // Runs also when SynchronizeVerbiage() returned false, so a failed copy does not by itself
        // skip the reopening. Success needs both results.
        const bool reopened = OpenDesktopData(true, false, true);
        copied = synchronised && reopened;
    });
    // A failed step has told the user already.
    if (copied)
        MsgBox(u"Verbiage copied from public/network kv_pub.mdb to local kv_verb.mdb"_s);
}
