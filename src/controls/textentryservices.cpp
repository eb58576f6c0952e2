// SPDX-License-Identifier: GPL-2.0-or-later
#include "textentryservices.h"

#include <utility>

namespace TextEntryServices {

namespace {
ActiveControlHandler &activeControlHandler()
{
    static ActiveControlHandler installed;
    return installed;
}

DropHandler &dropHandler()
{
    static DropHandler installed;
    return installed;
}
} // namespace

ActiveControlHandler setActiveControlHandler(ActiveControlHandler handler)
{
    return std::exchange(activeControlHandler(), std::move(handler));
}

DropHandler setDropHandler(DropHandler handler)
{
    return std::exchange(dropHandler(), std::move(handler));
}

void SetActiveControl(QWidget *control)
{
    if (const ActiveControlHandler &handler = activeControlHandler())
        handler(control);
}

bool InsertDroppedText(QPlainTextEdit *box, QDropEvent *event)
{
    if (const DropHandler &handler = dropHandler())
        return handler(box, event);
    return false;
}

} // namespace TextEntryServices
