// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>

#include <optional>
#include <utility>

// A modal dialog made on the heap as a child of a window, run by exec() and
// deleted when this goes. The window may go while the dialog runs (closed
// from elsewhere while the nested event loop turns), and the dialog with it;
// a dialog on the stack would then be deleted twice. Here exec() answers
// nothing instead, and the caller leaves without touching the dialog or the
// window.
template<typename Dialog> class ModalDialog
{
public:
    template<typename... Args>
    explicit ModalDialog(Args &&...args)
        : m_dialog(new Dialog(std::forward<Args>(args)...))
    { }
    ~ModalDialog() { delete m_dialog.data(); }
    ModalDialog(const ModalDialog &) = delete;
    ModalDialog &operator=(const ModalDialog &) = delete;

    Dialog *get() const { return m_dialog.data(); }
    Dialog *operator->() const { return m_dialog.data(); }
    Dialog &operator*() const { return *m_dialog; }

    // Runs the dialog: its result, or nothing when it went while it ran.
    std::optional<int> exec()
    {
        const int result = m_dialog->exec();
        if (!m_dialog)
            return std::nullopt;
        return result;
    }

private:
    QPointer<Dialog> m_dialog;
};
