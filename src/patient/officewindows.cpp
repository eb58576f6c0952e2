// SPDX-License-Identifier: GPL-2.0-or-later
#include "officewindows.h"

#include "platform/widgets/newwindowsettling.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

// Keeps a table of window kinds and, by the same key, the window open for each, so a second
// request reuses the first window. A request finds the kind, then the open window; when there is
// none, the kind's factory makes one and the widget tree takes ownership. The table holds guarded
// pointers only, so a window destroyed elsewhere reads as null and is made anew next time.
OfficeWindows::OfficeWindows() = default;

OfficeWindows::~OfficeWindows() = default;

void OfficeWindows::registerKind(OfficeWindowKind kind)
{
    // Replacing in place keeps the kind's position, so keys() still gives the order of first
    // registration.
    for (OfficeWindowKind &known : m_kinds) {
        if (known.key == kind.key) {
            known = std::move(kind);
            return;
        }
    }
    m_kinds.push_back(std::move(kind));
}

// The pointer leads into the vector, so it holds only until the next registerKind().
const OfficeWindowKind *OfficeWindows::kind(const QString &key) const
{
    for (const OfficeWindowKind &known : m_kinds) {
        if (known.key == key)
            return &known;
    }
    return nullptr;
}

QStringList OfficeWindows::keys() const
{
    QStringList all;
    for (const OfficeWindowKind &known : m_kinds)
        all.append(known.key);
    return all;
}

QWidget *OfficeWindows::window(const QString &key) const
{
    return m_open.value(key);
}

QWidget *OfficeWindows::show(const QString &key, QMdiArea &area)
{
    const OfficeWindowKind *of = kind(key);
    if (!of)
        return nullptr;
    QPointer<QWidget> &open = m_open[key];
    const bool isNew = !open;
    std::optional<HeldWindowTitle> title;
    if (isNew) {
        std::unique_ptr<QWidget> made = of->factory ? of->factory() : nullptr;
        if (!made)
            return nullptr;
        open = made.get();
        if (!of->ownWindow)
            title.emplace(made.get());
        if (of->ownWindow) {
            // Setting a parent without flags would turn the widget into an embedded child;
            // Qt::Window keeps it a top-level window.
            made->setParent(area.window(), made->windowFlags() | Qt::Window);
            made.release(); // the main window owns it
        } else {
            // The area wraps the widget in a sub-window, which is why a later call finds it
            // through parentWidget().
            QMdiSubWindow *sub = area.addSubWindow(made.release());
            if (of->staysOpen)
                sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowCloseButtonHint);
        }
    }
    if (of->ownWindow) {
        open->show();
        open->raise();
        open->activateWindow();
    } else if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget())) {
        if (of->maximized)
            sub->showMaximized();
        else
            sub->show();
        area.setActiveSubWindow(sub);
    }
    // Shown again, a window keeps the control the user was in.
    const QWidget *focused = QApplication::focusWidget();
    if (isNew || !focused || !open->isAncestorOf(focused))
        open->setFocus();
    title.reset();
    if (isNew)
        settleNewWindow(open);
    return open;
}

const OfficeWindowKind *OfficeWindows::kindOf(const QWidget *window) const
{
    // A destroyed window leaves a null entry in the table, which a null argument would otherwise
    // match.
    if (!window)
        return nullptr;
    for (auto it = m_open.cbegin(); it != m_open.cend(); ++it) {
        if (it.value() == window)
            return kind(it.key());
    }
    return nullptr;
}

void OfficeWindows::activated(QWidget *window) const
{
    const OfficeWindowKind *of = kindOf(window);
    if (of && of->activated)
        of->activated(window);
}
