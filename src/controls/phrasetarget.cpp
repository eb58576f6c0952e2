// SPDX-License-Identifier: GPL-2.0-or-later
#include "phrasetarget.h"

#include "controls/textentryservices.h"

#include <QDropEvent>
#include <QPlainTextEdit>

// Filters a text box's events, to register it with the text entry services on focus and to offer
// them its drops.
PhraseTarget::PhraseTarget(QPlainTextEdit *box)
    : QObject(box)
    , m_box(box)
{
    box->installEventFilter(this);
    // Drops arrive at the viewport and focus at the box itself, so both need the filter.
    box->viewport()->installEventFilter(this);
}

bool PhraseTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == m_box)
        TextEntryServices::SetActiveControl(m_box);
    else if (event->type() == QEvent::Drop
        && TextEntryServices::InsertDroppedText(m_box, static_cast<QDropEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
