// SPDX-License-Identifier: GPL-2.0-or-later
#include "itemviewactivation.h"

#include "platform/services/platformservices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>

#include <memory>

namespace ItemViewActivation {

namespace {

bool looksTheSameInactive(const QWidget *widget)
{
    return widget->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

// Watches every object of the application for a change of activation; it
// looks further only at an item view's viewport.
class ActivationFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate)
            || !watched->isWidgetType())
            return false;
        auto *viewport = static_cast<QWidget *>(watched);
        const auto *view = qobject_cast<const QAbstractItemView *>(viewport->parentWidget());
        if (!view || view->viewport() != viewport || !looksTheSameInactive(view))
            return false;
        // What the viewport would do as a widget of its own: pass the change
        // to the widgets it shows; the view's repaint of its items is left out.
        if (viewport->isVisible() && !looksTheSameInactive(viewport))
            viewport->update();
        const QObjectList children = viewport->children();
        for (QObject *child : children) {
            if (!child->isWidgetType())
                continue;
            auto *widget = static_cast<QWidget *>(child);
            if (widget->isVisible() && !widget->isWindow())
                QCoreApplication::sendEvent(widget, event);
        }
        return true;
    }
};

} // namespace

void install()
{
    PlatformServices *services = PlatformServices::installed();
    if (!services || services->itemViewActivation || !qApp)
        return;
    services->itemViewActivation = std::make_unique<ActivationFilter>();
    qApp->installEventFilter(services->itemViewActivation.get());
}

} // namespace ItemViewActivation
