// SPDX-License-Identifier: GPL-2.0-or-later
#include "shellpatientservices.h"

#include "shell/attendantserver.h"
#include "shell/clspreference.h"
#include "shell/clsspinolog.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"
#include "shell/statbar.h"

#include <QMdiSubWindow>
#include <QWidget>

// Implements PatientShellServices on top of the shell's global window and status functions and the
// current shell session. Window requests are passed on to those functions or to the window itself,
// while the right to add patients, the current user name and the counter source are read from
// ShellSession::current() at each call. Where the session or its preferences are missing, the
// answer is false, an empty string or the base class's value.
ShellPatientServices::ShellPatientServices() = default;

ShellPatientServices::~ShellPatientServices() = default;

void ShellPatientServices::SetStatusText(const QString &text)
{
    ::SetStatusText(text);
}

// An unqualified call would find this member and recurse, so the :: is needed to reach the global
// function.
void ShellPatientServices::OpenDefaultPatientForms()
{
    ::OpenDefaultPatientForms();
}

QList<LoadedWindow> ShellPatientServices::loadedWindows() const
{
    QList<LoadedWindow> windows;
    const QList<QWidget *> loaded = LoadedWindows();
    for (QWidget *window : loaded)
        windows.append(LoadedWindow { window, WindowChart(window), WindowKey(window) });
    return windows;
}

// False means that the window refused to close and is still there, so a caller must not treat it
// as gone.
bool ShellPatientServices::unloadWindow(QWidget *window)
{
    if (!window)
        return true;
    // The window's own closing runs; it may refuse.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return sub->close();
    return window->close();
}

void ShellPatientServices::showWindow(QWidget *window)
{
    BringWindowToFront(window);
}

bool ShellPatientServices::showNewPatientWindow()
{
    OpenNewPatientWindow();
    // An NP window that was open before the call counts as success too.
    return FindTaggedWindow(QStringLiteral("NP")) != nullptr;
}

bool ShellPatientServices::attendantAllowsNewPatient() const
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return false;
    // A quiet run has no attendant to ask.
    AttendantServer *attendant = shell->gSpinolog().Attendant();
    return !attendant || attendant->AllowNewPatient();
}

QString ShellPatientServices::userId() const
{
    ShellSession *shell = ShellSession::current();
    return shell ? shell->gCurrentUserName : QString();
}

qint16 ShellPatientServices::counterSource() const
{
    ShellSession *shell = ShellSession::current();
    if (shell && shell->gPreference)
        return shell->gPreference->CounterSource;
    return PatientShellServices::counterSource();
}

void ShellPatientServices::StartVoiceNote(const QString &, const QString &) { }
