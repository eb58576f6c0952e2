// SPDX-License-Identifier: GPL-2.0-or-later
#include "textentryservices.h"

#include "core/coresession.h"

#include <utility>

namespace TextEntryServices {

namespace {

// The session's services; nullptr outside a session, where nothing is registered.
CoreSession::ControlServices *services()
{
    // Looked up anew on each call, so no pointer to the services outlives the session that holds
    // them.
    CoreSession *core = CoreSession::current();
    return core ? &core->controlServices : nullptr;
}

} // namespace

ActiveControlHandler setActiveControlHandler(ActiveControlHandler handler)
{
    CoreSession::ControlServices *registered = services();
    Q_ASSERT_X(registered, "TextEntryServices", "services are registered with the core session");
    // The exchange hands back the previous handler, so a caller can put it back later. Where
    // asserts are compiled out and no session exists, the new handler is dropped and an empty one
    // returned.
    return registered ? std::exchange(registered->setActiveControl, std::move(handler))
                      : ActiveControlHandler();
}

DropHandler setDropHandler(DropHandler handler)
{
    CoreSession::ControlServices *registered = services();
    Q_ASSERT_X(registered, "TextEntryServices", "services are registered with the core session");
    return registered ? std::exchange(registered->insertDroppedText, std::move(handler))
                      : DropHandler();
}

void SetActiveControl(QWidget *control)
{
    // Both tests are needed: there may be no session, or a session whose handler is still empty,
    // and calling an empty std::function throws.
    if (const CoreSession::ControlServices *registered = services();
        registered && registered->setActiveControl)
        registered->setActiveControl(control);
}

bool InsertDroppedText(QPlainTextEdit *box, QDropEvent *event)
{
    if (const CoreSession::ControlServices *registered = services();
        registered && registered->insertDroppedText)
        return registered->insertDroppedText(box, event);
    // False tells the caller that nobody took the drop.
    return false;
}

} // namespace TextEntryServices
