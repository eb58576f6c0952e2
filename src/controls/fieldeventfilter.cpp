// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldeventfilter.h"

#include "fieldevents.h"
#include "platform/widgets/fieldkeys.h"

#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

FieldEventFilter::FieldEventFilter(QLineEdit *box, FieldEvents *editor)
    : m_box(box)
    , m_editor(editor)
{
    if (m_box)
        m_box->installEventFilter(this);
}

FieldEventFilter::~FieldEventFilter()
{
    if (m_box)
        m_box->removeEventFilter(this);
}

bool FieldEventFilter::leftToWindow(int qtKey, Qt::KeyboardModifiers modifiers) const
{
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        return true;
    const Qt::KeyboardModifiers plain = modifiers & ~Qt::KeypadModifier;
    if (plain != Qt::NoModifier)
        return false;
    QWidget *window = m_box->window();
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        const auto buttons = window->findChildren<QPushButton *>();
        for (const QPushButton *button : buttons) {
            if (button->isDefault() && button->isVisible() && button->isEnabled())
                return true;
        }
        return false;
    }
    if (qtKey == Qt::Key_Escape)
        return qobject_cast<QDialog *>(window) != nullptr;
    return false;
}

bool FieldEventFilter::handleKey(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    // A read-only box takes no typing, and the window's own keys pass.
    if (m_box->isReadOnly() || leftToWindow(key->key(), key->modifiers()))
        return false;
    const FieldKeys::KeyStroke stroke = FieldKeys::fromQt(*key);
    if (stroke.keyCode == 0 && stroke.charCode < 0)
        return false;

    // A modal dialog opened by the editor (the calendar) may outlive the
    // window; stop as soon as the box or the editor is gone.
    QPointer<QLineEdit> box = m_box;
    QPointer<FieldEventFilter> self = this;
    int given = -1; // what the editor gave back: -1 nothing asked
    if (stroke.keyCode != 0)
        given = m_editor->fieldKeyDown(stroke.keyCode, stroke.shift);
    if (!box || !self)
        return true;
    if (stroke.charCode >= 0)
        given = m_editor->fieldKeyPress(stroke.charCode);
    if (!box || !self)
        return true;
    if (given != 0)
        return false; // given back: the box handles the key as usual
    key->accept();
    return true;
}

bool FieldEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || !m_box)
        return false;
    QPointer<QLineEdit> box = m_box;
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(event);
    case QEvent::FocusIn: {
        // Coming back from another window or a pop-up is no new focus; the
        // first focus of a window being shown is.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool returning = m_hasFocus
            && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
        m_hasFocus = true;
        box->event(event);
        if (box && !returning)
            m_editor->fieldGotFocus();
        return true;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool leaving
            = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (leaving)
            m_hasFocus = false;
        box->event(event);
        if (box && leaving)
            m_editor->fieldLostFocus();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
            return insertSelection();
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        box->event(event);
        if (!box)
            return true;
        if (m_skipNextClick)
            m_skipNextClick = false;
        else
            m_editor->fieldClick();
        return true;
    }
    case QEvent::InputMethod:
        return insertCommitted(static_cast<QInputMethodEvent *>(event));
    case QEvent::MouseButtonDblClick: {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        QPointer<FieldEventFilter> self = this;
        box->event(event);
        if (!box || !self)
            return true;
        m_skipNextClick = true;
        m_editor->fieldDblClick();
        return true;
    }
    default:
        return false;
    }
}

bool FieldEventFilter::insertSelection()
{
    // The press has put the caret where the user clicked, as the box would
    // paste there.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_box->isReadOnly() || !clipboard->supportsSelection())
        return false;
    return m_editor->fieldInsert(clipboard->text(QClipboard::Selection));
}

bool FieldEventFilter::insertCommitted(QInputMethodEvent *event)
{
    // What is still being composed is not text yet; only a commit is.
    if (m_box->isReadOnly() || event->commitString().isEmpty())
        return false;
    if (!m_editor->fieldInsert(event->commitString()))
        return false;
    event->accept();
    return true;
}

QLineEdit *FieldEventFilter::box() const
{
    return m_box;
}
