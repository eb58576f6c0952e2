// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class FieldEvents;
class QInputMethodEvent;
class QLineEdit;

// Binds a field editor to its text box: maps each key press to a key code
// and runs the editor's KeyDown, then, when the key types a character, its
// KeyPress; the box handles the key itself only when the editor gave the key
// back. A code of 0 from KeyDown does not stop KeyPress (Backspace and the
// date field's "+" arrive that way). Tab is left to the window, and so are
// Enter where the window has a default button and Esc in a dialog, as the
// window's own keys. Clicks, double clicks and focus changes reach the editor
// after the box has handled them. Text that comes without a key (the X11
// selection a middle-click pastes, an input method's commit) is the
// editor's to read where it reads it (FieldEvents::fieldInsert).
//
// Focus changes and clicks are handed to the box and then to the editor, so
// event filters installed on the box before binding do not see them.
// The editor owns the filter; the filter never outlives it.
class FieldEventFilter : public QObject
{
    Q_OBJECT

public:
    FieldEventFilter(QLineEdit *box, FieldEvents *editor);
    ~FieldEventFilter() override;

    QLineEdit *box() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QEvent *event);
    bool insertSelection();
    bool insertCommitted(QInputMethodEvent *event);
    bool leftToWindow(int qtKey, Qt::KeyboardModifiers modifiers) const;

    QPointer<QLineEdit> m_box;
    FieldEvents *m_editor; // not owned: the editor owns this filter
    bool m_skipNextClick = false;
    bool m_hasFocus = false; // kept while another window or a pop-up is in front
};
