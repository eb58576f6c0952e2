// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;

// One kind of office window: a window of the whole office rather than of one
// patient (the front desk, the appointment book, the voice-note transcription
// and ink annotation windows). There is at most one window of each kind;
// showing it again brings that window forward.
struct OfficeWindowKind
{
    QString key; // "FrontDesk", compared exactly
    // A window of its own beside the main window (which owns it) rather than
    // a child of the main window's area.
    bool ownWindow = false;
    // The window stays for the whole session: its sub-window has no close box.
    bool staysOpen = false;
    // Shown maximised in the main window's area.
    bool maximized = false;
    // Makes the window, not yet shown; the main window's area, or the main
    // window for a window of its own, owns it then.
    std::function<std::unique_ptr<QWidget>()> factory;
    // After the main window activated the window (optional).
    std::function<void(QWidget *window)> activated;
};

// The office windows of the main window: each folder registers its kinds at
// start-up and the shell shows them by key, knowing none by name. The
// windows live in the main window's area, which owns them, or beside it.
class OfficeWindows
{
public:
    OfficeWindows();
    ~OfficeWindows();
    OfficeWindows(const OfficeWindows &) = delete;
    OfficeWindows &operator=(const OfficeWindows &) = delete;

    // A kind of the same key replaces the earlier one.
    void registerKind(OfficeWindowKind kind);
    const OfficeWindowKind *kind(const QString &key) const;
    // Every kind's key, in the order of registration.
    QStringList keys() const;

    // The open window of the key; null while none is open.
    QWidget *window(const QString &key) const;
    // Shows the window of the key in the area, making it on first use, makes
    // it the active sub-window and gives it the focus. Null when the key is
    // unknown or its window could not be made.
    QWidget *show(const QString &key, QMdiArea &area);
    // The kind of an open window of this set; null for any other window.
    const OfficeWindowKind *kindOf(const QWidget *window) const;
    // Runs the kind's activation step for the window, if it is one of these.
    void activated(QWidget *window) const;

private:
    std::vector<OfficeWindowKind> m_kinds;
    QHash<QString, QPointer<QWidget>> m_open;
};
