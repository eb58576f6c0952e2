// SPDX-License-Identifier: GPL-2.0-or-later
#include "pasteguard.h"

#include "fieldsupport.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace {
// Keeps text that arrives in one piece out of a line edit when its validator would call the
// outcome invalid. install() hangs one filter on the box, and on the spin box around it if there
// is one; the property named here marks the box so that a second call does nothing. eventFilter()
// finds out which text is coming and where it would land, and takes() builds the outcome and puts
// it to the validator. Accepted text is left to the box's own handling, while refused text is
// swallowed and reported.
constexpr char GuardedProperty[] = "pasteGuard";
} // namespace

PasteGuard::PasteGuard(QLineEdit *box)
    : QObject(box)
    , m_box(box)
    , m_field(box)
{
    if (auto *spinBox = qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
        m_field = spinBox;
}

void PasteGuard::install(QLineEdit *box)
{
    if (!box || box->property(GuardedProperty).toBool())
        return;
    box->setProperty(GuardedProperty, true);
    auto *guard = new PasteGuard(box); // the box owns it
    box->installEventFilter(guard);
    // A spin box hands the keys and an input method's text to its line edit
    // itself, past the line edit's filters.
    if (guard->m_field != box)
        guard->m_field->installEventFilter(guard);
}

bool PasteGuard::takes(const QString &inserted, int at, bool overSelection) const
{
    const QLineEdit *edit = m_box;
    const QValidator *validator = edit->validator();
    if (!validator)
        return true;
    QString result = edit->text();
    if (overSelection && edit->hasSelectedText()) {
        // The insertion point moves to the start of the selection: with "23" selected in "1234",
        // inserting "9" gives at = 1, then "14", then "194" with the caret at 2.
        at = edit->selectionStart();
        result.remove(at, edit->selectedText().size());
    }
    result.insert(qBound(0, at, int(result.size())), inserted);
    int caret = at + int(inserted.size());
    // Intermediate passes as well as Acceptable, since typing may still complete the value. The
    // validator may alter its arguments, but these are local copies and the box is not touched.
    return validator->validate(result, caret) != QValidator::Invalid;
}

bool PasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *edit = m_box;
    if ((watched != edit && watched != m_field) || edit->isReadOnly())
        return false;
    // The spin box's own area (its arrows) takes no text.
    if (watched != edit && event->type() != QEvent::KeyPress
        && event->type() != QEvent::InputMethod)
        return false;
    QString inserted;
    int at = edit->cursorPosition();
    // A keyboard paste and an input method's commit replace the selection; the middle button and a
    // drop clear this, as they insert at a position.
    bool overSelection = true;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        inserted = clipboard->text();
        break;
    case QEvent::MouseButtonRelease:
        // The press has put the caret where the user clicked.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton
            || !clipboard->supportsSelection())
            return false;
        inserted = clipboard->text(QClipboard::Selection);
        overSelection = false;
        break;
    case QEvent::Drop: {
        const auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasText())
            return false;
        inserted = drop->mimeData()->text();
        // A drop lands under the pointer, not at the caret.
        at = edit->cursorPositionAt(drop->position().toPoint());
        overSelection = false;
        break;
    }
    case QEvent::InputMethod:
        inserted = static_cast<QInputMethodEvent *>(event)->commitString();
        // An input method still composing has nothing to commit yet, so its event passes on
        // untouched.
        if (inserted.isEmpty())
            return false;
        break;
    default:
        return false;
    }
    if (takes(inserted, at, overSelection))
        return false; // the box inserts it, its validator agreeing
    event->accept();
    FieldSupport::refusePaste(m_field, inserted);
    return true;
}
