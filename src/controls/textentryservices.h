// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>

class QDropEvent;
class QPlainTextEdit;
class QWidget;

// What the free-text dialogs ask of the higher layers, which register the
// services at start-up: making a text box the target of the phrase glossary,
// and inserting a phrase dropped onto a text box with the note's spacing and
// punctuation. The services are the core session's and end with it; until
// one is registered the call does nothing (a drop is then inserted as the
// text box does it).
namespace TextEntryServices {

using ActiveControlHandler = std::function<void(QWidget *control)>;
// True when the drop was handled.
using DropHandler = std::function<bool(QPlainTextEdit *box, QDropEvent *event)>;

// Each returns the handler it replaces; an empty one unregisters. The core
// session must exist.
ActiveControlHandler setActiveControlHandler(ActiveControlHandler handler);
DropHandler setDropHandler(DropHandler handler);

void SetActiveControl(QWidget *control);
bool InsertDroppedText(QPlainTextEdit *box, QDropEvent *event);

} // namespace TextEntryServices
