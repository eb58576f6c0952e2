// SPDX-License-Identifier: GPL-2.0-or-later
// The policy window's keys: Ctrl+S, Ctrl+Z, Ctrl+Insert, Ctrl+Delete, Escape
// and Enter as Tab, seen before the focused field sees them; and its banner.
#include "frmpatinscarrier.h"

#include "ui_frmpatinscarrier.h"

#include "controls/latchingtoolbutton.h"
#include "core/modsgocommonfunctions.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/widgets/keymodifiers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// The window's banner "Insurance Policies", painted in the patient's line;
// the patient's name and chart stand at its right.
bool paintBanner(QLabel *line, QEvent *paint)
{
    static_cast<QObject *>(line)->event(paint);
    QPainter painter(line);
    PaintFormBanner(painter, line, u"Insurance Policies"_s);
    return true;
}

} // namespace

void frmPatInsCarrier::watchKeys()
{
    // The window sees its keys before the focused field does.
    installEventFilter(this);
    const QList<QWidget *> fields = findChildren<QWidget *>();
    for (QWidget *field : fields)
        field->installEventFilter(this);
}

bool frmPatInsCarrier::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && watched == ui->cPatient)
        return paintBanner(ui->cPatient, event);
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return PatientWindow::eventFilter(watched, event);
    // Each key once: on the focused field, or on the window when no field
    // of it has the focus (a key a field passes on reaches its parents too).
    QWidget *focus = focusWidget();
    const bool ours = focus && isAncestorOf(focus);
    if (ours ? watched != focus : watched != this)
        return false;
    return handleKey(watched, static_cast<QKeyEvent *>(event));
}

bool frmPatInsCarrier::handleKey(QObject *watched, QKeyEvent *key)
{
    Q_UNUSED(watched)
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
            closeWindow();
            return true;
        }
        if (ctrl && code == Qt::Key_Delete) {
            ui->cButton_4->press();
            return true;
        }
        if (ctrl && (code == Qt::Key_S || code == Qt::Key_Insert))
            return true;
        if (enter && patientSession().host().enterTab() != 0) {
            focusNextChild();
            return true;
        }
        return false;
    }
    // Key up.
    if (!ctrl)
        return false;
    switch (code) {
    case Qt::Key_S:
        UpdatePolicy();
        return true;
    case Qt::Key_Insert:
        ui->cButton_0->press();
        return true;
    case Qt::Key_Z:
        // Undo, and the field gets the key too.
        ui->cButton_3->press();
        return false;
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}
