// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QKeyEvent>

namespace KeyModifiers {

// Whether exactly `held` of Ctrl, Shift and Alt is down with the key
// (Qt::NoModifier: none of them).
inline bool heldAlone(const QKeyEvent *key, Qt::KeyboardModifiers held)
{
    return (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == held;
}

} // namespace KeyModifiers
