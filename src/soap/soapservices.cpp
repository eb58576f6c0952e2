// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/soapservices.h"

#include "soap/droppunctuation.h"

#include "controls/textentryservices.h"

namespace SoapServices {

// Installs InsertDroppedText as the drop handler of the free-text boxes, and removes it again by
// setting an empty handler.
void registerServices()
{
    TextEntryServices::setDropHandler(
        [](QPlainTextEdit *box, QDropEvent *event) { return InsertDroppedText(box, event); });
}

void unregisterServices()
{
    TextEntryServices::setDropHandler({});
}

} // namespace SoapServices
