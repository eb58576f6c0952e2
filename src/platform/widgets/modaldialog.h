// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <type_traits>
#include <utility>

// How a modal dialog's run ended.
enum class ModalResult {
    // accept(), or done(QDialog::Accepted).
    Accepted,
    // reject(), Esc, the close box, or a code of the dialog's own passed to
    // done(): the dialog is still there and its result() has the code.
    Rejected,
    // The dialog went while it ran, with the window that owned it: the caller
    // returns at once, touching neither the dialog nor the window.
    Gone,
};

// Runs `dialog` modally, through `runner` in place of its own exec() when
// there is one (a test that plays the user). For a dialog its window keeps
// between runs; one made for a single run is a ModalDialog below.
template<typename Dialog>
ModalResult execModal(
    Dialog &dialog, const std::type_identity_t<std::function<int(Dialog &)>> &runner = {})
{
    const QPointer<Dialog> guard(&dialog);
    const int code = runner ? runner(dialog) : dialog.exec();
    if (!guard)
        return ModalResult::Gone;
    return code == QDialog::Accepted ? ModalResult::Accepted : ModalResult::Rejected;
}

// A modal dialog made on the heap as a child of a window, run by exec() and
// deleted when this goes. The window may go while the dialog runs (closed
// from elsewhere while the nested event loop turns), and the dialog with it;
// a dialog on the stack would then be deleted twice. This is the one way a
// modal dialog owned by a window is made and run:
//
//     ModalDialog<frmGrid> chooser(window);
//     chooser->setGrid(grid);
//     if (chooser.exec() != ModalResult::Accepted)
//         return;
//     use(chooser->choice());
template<typename Dialog> class ModalDialog
{
public:
    using Runner = std::function<int(Dialog &)>;

    template<typename... Args>
    explicit ModalDialog(Args &&...args)
        : m_dialog(new Dialog(std::forward<Args>(args)...))
    { }
    ~ModalDialog() { delete m_dialog.data(); }
    ModalDialog(const ModalDialog &) = delete;
    ModalDialog &operator=(const ModalDialog &) = delete;

    // The dialog; null once it has gone.
    Dialog *get() const { return m_dialog.data(); }
    Dialog *operator->() const { return m_dialog.data(); }
    Dialog &operator*() const { return *m_dialog; }

    // Runs the dialog, through `runner` when there is one.
    ModalResult exec(const Runner &runner = {})
    {
        return m_dialog ? execModal(*m_dialog, runner) : ModalResult::Gone;
    }

private:
    QPointer<Dialog> m_dialog;
};
