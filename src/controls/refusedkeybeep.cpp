// SPDX-License-Identifier: GPL-2.0-or-later
#include "refusedkeybeep.h"

#include "fieldsupport.h"
#include "pasteguard.h"
#include "wholenumberkeys.h"

#include "platform/services/platformservices.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

namespace RefusedKeyBeep {

namespace {

constexpr char WatchedProperty[] = "refusedKeyBeep";

// Watches every widget of the application for its first polish; it looks
// further only at a spin box.
class PolishFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto *box = qobject_cast<QAbstractSpinBox *>(watched))
                watch(*box);
        return false;
    }
};

} // namespace

void install()
{
    PlatformServices *services = PlatformServices::installed();
    if (!services || services->refusedKeyBeep || !qApp)
        return;
    services->refusedKeyBeep = std::make_unique<PolishFilter>();
    qApp->installEventFilter(services->refusedKeyBeep.get());
}

void watch(QAbstractSpinBox &box)
{
    if (box.property(WatchedProperty).toBool())
        return;
    // The box's own line edit tells a key its validator refused.
    auto *edit = box.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    if (!edit)
        return;
    box.setProperty(WatchedProperty, true);
    QObject::connect(edit, &QLineEdit::inputRejected, &box, &FieldSupport::errorBeep);
    // A number pasted, dropped or put in by the middle button is read as
    // the box reads its keys, and refused whole with a message naming the
    // field. A date or time box reads such text itself.
    if (qobject_cast<QSpinBox *>(&box) || qobject_cast<QDoubleSpinBox *>(&box))
        PasteGuard::install(edit);
    // A box of whole numbers refuses a typed fraction with its point; its
    // key filter, installed after the guard, sees a paste first (a paste
    // ends a refused fraction).
    if (qobject_cast<QSpinBox *>(&box))
        WholeNumberKeys::install(&box);
}

} // namespace RefusedKeyBeep
