// SPDX-License-Identifier: GPL-2.0-or-later
#include "statbar.h"

#include "shell/frmmdi.h"
#include "shell/shellsession.h"

#include <QApplication>
#include <QCursor>
#include <QStatusBar>

#include <utility>

using namespace Qt::StringLiterals;

// The status text and the pointer's state are the shell session's. Without
// one (tools, tests of single windows) there is no main window to steer: the
// procedures do nothing and the text is empty.

void SetStatusText(const std::optional<QString> &Text)
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return;
    const QString &stored = shell->statusText;
    QString text;
    // Without a text, "Ready" becomes "Working... " and the reverse; another stored text, such as
    // "Opening window...", stays as it is.
    if (Text) {
        text = *Text;
    } else if (stored == QLatin1String("Ready")) {
        text = u"Working... "_s;
    } else if (stored == QLatin1String("Working... ")) {
        text = u"Ready"_s;
    } else {
        text = stored;
    }
    // The match is exact, down to the trailing space of "Working... ". Other texts leave the
    // pointer as it was.
    if (text == QLatin1String("Opening window...") || text == QLatin1String("Working... "))
        SetMousePointerBusy(true);
    else if (text == QLatin1String("Ready"))
        SetMousePointerBusy(false);
    RefreshStatusBar(text);
    shell->statusText = text;
}

void RefreshStatusBar(const QString &) { }

void ShowStatusMessage(const QString &text)
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return;
    // Stored directly and not through SetStatusText(), so an outcome message never changes the
    // mouse pointer, whatever its wording.
    shell->statusText = text;
    if (frmMDI *main = shell->mainWindow())
        main->statusBar()->showMessage(text, 30000);
}

void SetStatusFlag(bool, const QString &) { }

QString StatusText()
{
    const ShellSession *shell = ShellSession::current();
    return shell ? shell->statusText : QString();
}

void SetMousePointerBusy(bool busy)
{
    ShellSession *shell = ShellSession::current();
    if (!shell)
        return;
    // The flag is recorded even without a widget application, so MousePointerBusy() still answers;
    // only the cursor itself needs a QApplication.
    const bool wasBusy = std::exchange(shell->mousePointerBusy, busy);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Qt stacks override cursors, so one is pushed or popped only when the flag changes. Busy,
    // busy, not busy pushes one and pops one; without the wasBusy test an hourglass would be left
    // on the stack.
    if (busy && !wasBusy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (!busy && wasBusy)
        QApplication::restoreOverrideCursor();
}

bool MousePointerBusy()
{
    const ShellSession *shell = ShellSession::current();
    return shell && shell->mousePointerBusy;
}
