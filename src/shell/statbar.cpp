// SPDX-License-Identifier: GPL-2.0-or-later
#include "statbar.h"

#include "shell/shellsession.h"

#include <QApplication>
#include <QCursor>

namespace {

bool pointerBusy = false;

QString &storedText()
{
    // The status text belongs to the shell session; without one (tools,
    // tests of single windows) a text of our own keeps the procedures working.
    static QString fallback;
    ShellSession *shell = ShellSession::current();
    return shell ? shell->statusText : fallback;
}

} // namespace

void SetStatusText(const std::optional<QString> &Text)
{
    QString &stored = storedText();
    QString text;
    if (Text) {
        text = *Text;
    } else if (stored == QLatin1String("Ready")) {
        text = QStringLiteral("Working... ");
    } else if (stored == QLatin1String("Working... ")) {
        text = QStringLiteral("Ready");
    } else {
        text = stored;
    }
    if (text == QLatin1String("Opening window...") || text == QLatin1String("Working... "))
        SetMousePointerBusy(true);
    else if (text == QLatin1String("Ready"))
        SetMousePointerBusy(false);
    RefreshStatusBar(text);
    stored = text;
}

void RefreshStatusBar(const QString &) { }

void SetStatusFlag(bool, const QString &) { }

QString StatusText()
{
    return storedText();
}

void SetMousePointerBusy(bool busy)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        pointerBusy = busy;
        return;
    }
    if (busy && !pointerBusy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (!busy && pointerBusy)
        QApplication::restoreOverrideCursor();
    pointerBusy = busy;
}

bool MousePointerBusy()
{
    return pointerBusy;
}
