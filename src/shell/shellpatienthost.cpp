// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellpatienthost.h"

#include "core/modsgocommonfunctions.h"
#include "documents/clsvoicenotes.h"
#include "platform/vb/dates.h"
#include "schedule/frontdeskaccess.h"
#include "shell/attendantserver.h"
#include "shell/catalogserver.h"
#include "shell/cataloguecommands.h"
#include "shell/clspreference.h"
#include "shell/clsspinolog.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmimages.h"
#include "shell/frmmdi.h"
#include "shell/frmsharedimages.h"
#include "shell/modglobalshared.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"
#include "shell/statbar.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

// Carries out the patient session's requests in the shell: it lists, closes and raises windows,
// asks the attendant about rights, reads the user, preferences and options, and opens the shared
// menus and catalogue dialogs. Many calls start from ShellSession::current() and walk from there
// to the main window, the attendant or the preferences, giving a default or false when a link is
// missing. The catalogue calls get their server from CatalogServerOnFirstUse.
ShellPatientHost::ShellPatientHost() = default;

ShellPatientHost::~ShellPatientHost() = default;

// The leading :: picks the global function; without it the method would call itself without end.
void ShellPatientHost::SetStatusText(const QString &text)
{
    ::SetStatusText(text);
}

void ShellPatientHost::OpenDefaultPatientForms()
{
    ::OpenDefaultPatientForms();
}

QList<LoadedWindow> ShellPatientHost::loadedWindows() const
{
    QList<LoadedWindow> windows;
    const QList<QWidget *> loaded = LoadedWindows();
    for (QWidget *window : loaded)
        windows.append(LoadedWindow { window, WindowChart(window), WindowKey(window) });
    return windows;
}

bool ShellPatientHost::unloadWindow(QWidget *window)
{
    // No window counts as unloaded, so a caller may pass null and read true.
    if (!window)
        return true;
    // The window's own closing runs; it may refuse.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub->close();
    // Reached for a window without an MDI frame as its parent. As with the frame, false means that
    // the close event was ignored and the window is still open.
    return window->close();
}

void ShellPatientHost::showWindow(QWidget *window)
{
    BringWindowToFront(window);
}

bool ShellPatientHost::showNewPatientWindow()
{
    OpenNewPatientWindow();
    // Success is judged by whether a window tagged NP exists afterwards, so one that was already
    // open counts too.
    return FindTaggedWindow(u"NP"_s) != nullptr;
}

bool ShellPatientHost::attendantAllowsNewPatient() const
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return false;
    // A quiet run has no attendant to ask.
    AttendantServer *attendant = shell->gSpinolog().Attendant();
    return !attendant || attendant->AllowNewPatient();
}

// No session refuses, a session without an attendant allows, and otherwise the attendant decides.
// gSpinolog() makes the session object if there is none yet.
bool ShellPatientHost::attendantAllowsCustomize() const
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return false;
    AttendantServer *attendant = shell->gSpinolog().Attendant();
    return !attendant || attendant->AllowCustomize();
}

QVariantMap ShellPatientHost::BrowseCatalog(QWidget *Owner, int Kind)
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return {};
    CatalogServer *server = CatalogServerOnFirstUse(*shell);
    if (!server)
        return {};
    // Browse must come first: SelectedEntry is read from the same server afterwards to report the
    // choice.
    server->Browse(Owner, Kind);
    return server->SelectedEntry();
}

bool ShellPatientHost::attendantAllowsPatientEdit() const
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return false;
    AttendantServer *attendant = shell->gSpinolog().Attendant();
    return !attendant || attendant->AllowPatientEdit();
}

// hasSpinolog() is tested first because gSpinolog() would create the session object just to read
// an id; until it exists the id is empty.
QString ShellPatientHost::userId() const
{
    ShellSession *shell = ShellSession::current();
    return shell && shell->hasSpinolog() ? shell->gSpinolog().User().id() : QString();
}

QString ShellPatientHost::userName() const
{
    ShellSession *shell = ShellSession::current();
    return shell ? shell->gCurrentUserName : QString();
}

qint16 ShellPatientHost::counterSource() const
{
    ShellSession *shell = ShellSession::current();
    if (shell && shell->gPreference)
        return shell->gPreference->CounterSource;
    return PatientHost::counterSource();
}

void ShellPatientHost::StartVoiceNote(const QString &chart, const QString &patient)
{
    const ShellSession *shell = ShellSession::current();
    if (frmMDI *main = shell ? shell->mainWindow() : nullptr)
        main->voiceNotes().StartVoiceNote(chart, patient);
}

QDateTime ShellPatientHost::frontDeskNow() const
{
    return Vb::cDate(GetFrontDeskDate(true));
}

QDate ShellPatientHost::frontDeskDate() const
{
    return Vb::cDate(GetFrontDeskDate(false)).date();
}

bool ShellPatientHost::frontDeskAutoOpen() const
{
    const ShellSession *shell = ShellSession::current();
    // Session, window and desk may each be null; a gap at any step means no automatic opening.
    const frmMDI *main = shell ? shell->mainWindow() : nullptr;
    const FrontDeskAccess *desk = main ? main->frontDesk() : nullptr;
    return desk && desk->autoOpen();
}

void ShellPatientHost::playSaveChime()
{
    const ShellSession *shell = ShellSession::current();
    // Without a session or preferences the chime is on; a stored SaveTone of 0 turns it off and
    // any other value turns it on. PlayChime is called in either case and gets the answer as its
    // argument.
    PlayChime(!shell || !shell->gPreference || shell->gPreference->SaveTone != 0);
}

bool ShellPatientHost::showGridMenu(QWidget *grid, const QPoint &globalPosition)
{
    const ShellSession *shell = ShellSession::current();
    frmMDI *main = shell ? shell->mainWindow() : nullptr;
    if (!main)
        return false;
    main->sharedImages()->popup(u"mnuGrid"_s, grid, globalPosition);
    return true;
}

bool ShellPatientHost::showOrganizerMenu(
    QWidget *window, const QPoint &globalPosition, bool projects)
{
    const ShellSession *shell = ShellSession::current();
    frmMDI *main = shell ? shell->mainWindow() : nullptr;
    QMenu *organizer = main ? main->sharedImages()->menu(u"mnuOrganizer"_s) : nullptr;
    if (!organizer)
        return false;
    // The menu is shared, so text and visibility are set on every call, before the popup. With
    // projects true, item 0 reads New Project and item 4 shows; a later call with false puts back
    // New Message and hides item 4. Item 7 is hidden both times.
    for (QAction *item : organizer->actions()) {
        const QString name = item->objectName();
        if (name == u"mnuOrganizerItem_0")
            item->setText(projects ? u"&New Project..."_s : u"&New Message..."_s);
        else if (name == u"mnuOrganizerItem_4")
            item->setVisible(projects);
        else if (name == u"mnuOrganizerItem_7")
            item->setVisible(false);
    }
    main->sharedImages()->popup(u"mnuOrganizer"_s, window, globalPosition);
    return true;
}

bool ShellPatientHost::showTestMenu(QWidget *tree, const QPoint &globalPosition)
{
    const ShellSession *shell = ShellSession::current();
    frmMDI *main = shell ? shell->mainWindow() : nullptr;
    if (!main || !main->images())
        return false;
    main->images()->popup(u"mnuON"_s, tree, globalPosition);
    return true;
}

QVariant ShellPatientHost::option(int index) const
{
    const ShellSession *shell = ShellSession::current();
    // An invalid QVariant stands for no options loaded; converted to a number it gives 0.
    return shell && shell->gOptions ? shell->gOptions->GetOption(index) : QVariant();
}

void ShellPatientHost::showFrontDesk()
{
    // Not while the program ends: a window closed after the main window has
    // gone does not bring it back; nor while the desk is held back.
    const ShellSession *shell = ShellSession::current();
    frmMDI *main = shell ? shell->mainWindow() : nullptr;
    if (!main || !main->isVisible() || main->isFrontDeskHeld())
        return;
    // Brought forward once the closing window has gone: brought forward
    // while it is still there, the desk is painted over it, and once more
    // when the window is deleted.
    QTimer::singleShot(0, main, [main] {
        // The main window may have been hidden between the request and this later turn of the
        // event loop. Passing main as the timer's context also drops the call if main is destroyed
        // first.
        if (main->isVisible())
            main->ShowFrontDesk();
    });
}

qint16 ShellPatientHost::pointAndClick() const
{
    const ShellSession *shell = ShellSession::current();
    return shell && shell->gPreference ? shell->gPreference->PointAndClick
                                       : PatientHost::pointAndClick();
}

qint16 ShellPatientHost::enterTab() const
{
    const ShellSession *shell = ShellSession::current();
    return shell && shell->gPreference ? shell->gPreference->EnterTab : PatientHost::enterTab();
}

namespace {

// The catalogue server's windows belong to the main window; without one, to Owner.
QWidget *catalogueOwner(const ShellSession &shell, QWidget *Owner)
{
    frmMDI *main = shell.mainWindow();
    return main ? static_cast<QWidget *>(main) : Owner;
}

} // namespace

void ShellPatientHost::EditCarriers(QWidget *Owner, const QString &CarrierKey)
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return;
    CatalogServer *server = CatalogServerOnFirstUse(*shell);
    if (!server)
        return;
    // The server gets local variables for the key and the answer; neither is read after the call,
    // so a changed key does not reach the caller.
    QString key = CarrierKey;
    int answer = 0;
    server->EditCarriers(catalogueOwner(*shell, Owner), key, answer);
}

bool ShellPatientHost::EditCoverages(
    QWidget *Owner, const QString &CarrierKey, const QString &Company)
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return false;
    CatalogServer *server = CatalogServerOnFirstUse(*shell);
    return server && server->EditCoverages(catalogueOwner(*shell, Owner), CarrierKey, Company);
}
