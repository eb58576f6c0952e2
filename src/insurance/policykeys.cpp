// SPDX-License-Identifier: GPL-2.0-or-later
#include "policykeys.h"

#include "core/modsgocommonfunctions.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "platform/widgets/keymodifiers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The window's banner, painted in the patient's line; the patient's name
// and chart stand at its right.
bool paintBanner(QLabel *line, QEvent *paint)
{
    static_cast<QObject *>(line)->event(paint);
    QPainter painter(line);
    PaintFormBanner(painter, line, u"Insurance Policies"_s);
    return true;
}

} // namespace

PolicyKeys::PolicyKeys(PatientWindow &window, QLabel *banner, Commands commands)
    : QObject(&window)
    , m_window(window)
    , m_banner(banner)
    , m_commands(std::move(commands))
{
    watch(&window);
}

PolicyKeys::~PolicyKeys() = default;

void PolicyKeys::watch(QWidget *part)
{
    part->installEventFilter(this);
    const QList<QWidget *> fields = part->findChildren<QWidget *>();
    for (QWidget *field : fields)
        field->installEventFilter(this);
}

bool PolicyKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && watched == m_banner)
        return paintBanner(m_banner, event);
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // Each key once: on the focused field, or on the window when no field
    // of it has the focus (a key a field passes on reaches its parents too).
    QWidget *focus = m_window.focusWidget();
    const bool ours = focus && m_window.isAncestorOf(focus);
    if (ours ? watched != focus : watched != &m_window)
        return false;
    return handleKey(static_cast<QKeyEvent *>(event));
}

bool PolicyKeys::handleKey(QKeyEvent *key)
{
    const QEvent::Type type = key->type();
    const bool ctrl = KeyModifiers::heldAlone(key, Qt::ControlModifier);
    const int code = key->key();
    const bool plain = KeyModifiers::heldAlone(key, Qt::NoModifier);
    const bool escape = code == Qt::Key_Escape && plain;
    const bool windowKey = escape
        || (ctrl
            && (code == Qt::Key_S || code == Qt::Key_Insert || code == Qt::Key_Delete
                || code == Qt::Key_Z));
    const bool enter = (code == Qt::Key_Return || code == Qt::Key_Enter)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (type == QEvent::ShortcutOverride) {
        // Ours, not a field's or the main window's shortcut (Ctrl+Z is the
        // field's too).
        if (windowKey && code != Qt::Key_Z) {
            key->accept();
            return true;
        }
        return false;
    }
    if (key->isAutoRepeat() && type == QEvent::KeyRelease)
        return false;
    if (type == QEvent::KeyPress) {
        if (escape) {
            // An open drop-down list takes its Escape itself.
            if (QApplication::activePopupWidget())
                return false;
            m_window.closeWindow();
            return true;
        }
        if (ctrl && code == Qt::Key_Delete) {
            m_commands.remove();
            return true;
        }
        if (ctrl && (code == Qt::Key_S || code == Qt::Key_Insert)) {
            m_saveKeyDown = code == Qt::Key_S;
            return true;
        }
        if (enter && patientSession().host().enterTab() != 0) {
            m_commands.nextField();
            return true;
        }
        return false;
    }
    // Key up. The S of Ctrl+S saves also when Ctrl was let go first.
    if (code == Qt::Key_S && std::exchange(m_saveKeyDown, false)
        && (ctrl || KeyModifiers::heldAlone(key, Qt::NoModifier))) {
        m_commands.save();
        return true;
    }
    if (!ctrl)
        return false;
    switch (code) {
    case Qt::Key_S:
        m_commands.save();
        return true;
    case Qt::Key_Insert:
        m_commands.add();
        return true;
    case Qt::Key_Z:
        // Undo, and the field gets the key too.
        m_commands.undo();
        return false;
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}
