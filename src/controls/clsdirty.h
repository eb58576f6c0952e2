// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// Whether a window holds unsaved changes. The window's Save-type buttons (an
// apply button, or up to two elements of the window's tool-bar button array
// "cToolBarButton_<index>") are enabled only while it does, and
// QuerySaveChanges asks whether to save before the window closes or shows
// another record.
//
// A new tracker is loading: setting Dirty to True is ignored, so that the
// change signals that fire while a window fills its controls do not count.
// The first assignment of False ends the loading state.
class clsDirty
{
public:
    static constexpr int NoButton = 65535; // a tool-bar index that names no button

    clsDirty() = default;

    QWidget *Parent() const { return m_parent; }
    void setParent(QWidget *window) { m_parent = window; }

    bool IgnoreDirty() const { return m_ignoreDirty; }
    void setIgnoreDirty(bool ignore) { m_ignoreDirty = ignore; }

    bool Dirty() const { return m_dirty; }
    void setDirty(bool dirty);

    // Any widget or action will do: its "enabled" property follows the flag.
    // With an apply button the tool-bar indexes are not used.
    void setApplyButton(QObject *button) { m_applyButton = button; }
    // 65535 (or -1) names no button.
    void ToolBar(int first = NoButton, int second = NoButton);
    // Told of every assignment of the flag that is not ignored.
    void setChangeHandler(std::function<void(bool dirty)> handler)
    {
        m_changed = std::move(handler);
    }

    // 0 when nothing was asked (loading, or no changes), 6 for Yes, 7 for No.
    // An empty prompt asks "Would you like to save your changes?". Either
    // answer goes through the Dirty setter, so the buttons follow it.
    int QuerySaveChanges(const QString &prompt = QString());

private:
    void enableToolBarButton(int index, bool enabled);

    QPointer<QWidget> m_parent;
    bool m_ignoreDirty = true;
    bool m_dirty = false;
    QPointer<QObject> m_applyButton;
    int m_toolBar1 = NoButton;
    int m_toolBar2 = NoButton;
    std::function<void(bool dirty)> m_changed;
};
