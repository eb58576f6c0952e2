// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldrefusal.h"

#include "comboboxaccessible.h"
#include "platform/services/platformservices.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace FieldRefusal {

namespace {

using Field = PlatformServices::TypedField;

TypedEntry *entryOf(const PlatformServices *services, QWidget *control)
{
    if (auto *entry = dynamic_cast<TypedEntry *>(control))
        return entry;
    if (!services)
        return nullptr;
    for (const Field &field : services->attachedFields) {
        if (field.widget == control)
            return field.entry;
    }
    return nullptr;
}

} // namespace

Reporter setReporter(Reporter reporter)
{
    // Taking the reporter out where none can be kept leaves nothing to do.
    if (!reporter && !PlatformServices::installed())
        return {};
    return std::exchange(PlatformServices::forHook("FieldRefusal::setReporter").refusalReporter,
        std::move(reporter));
}

QString fieldCalled(const QWidget *field)
{
    const QString name = ComboBoxAccessible::nameOf(field);
    return name.isEmpty() ? u"this field"_s : u"the field \"%1\""_s.arg(name);
}

void report(QWidget *field, const QString &message)
{
    const PlatformServices *services = PlatformServices::installed();
    if (services && services->refusalReporter)
        services->refusalReporter(field, message);
    else
        QApplication::beep();
}

TypedEntry::~TypedEntry()
{
    PlatformServices *services = PlatformServices::installed();
    if (!services)
        return;
    std::erase_if(
        services->attachedFields, [this](const Field &field) { return field.entry == this; });
    settle(this);
}

void attach(QWidget *field, TypedEntry *entry)
{
    PlatformServices *services = PlatformServices::installed();
    if (!services)
        return;
    std::erase_if(
        services->attachedFields, [entry](const Field &known) { return known.entry == entry; });
    if (field)
        services->attachedFields.push_back(Field { field, entry });
}

void left(QWidget *field, TypedEntry *entry)
{
    if (PlatformServices *services = PlatformServices::installed())
        services->leftField = Field { field, entry };
}

bool settle(TypedEntry *entry)
{
    PlatformServices *services = PlatformServices::installed();
    if (!services || services->leftField.entry != entry)
        return false;
    services->leftField = Field();
    return true;
}

bool takeTypedEntry(const QWidget *window)
{
    QWidget *focus = window ? window->focusWidget() : QApplication::focusWidget();
    const PlatformServices *services = PlatformServices::installed();
    TypedEntry *focused = nullptr;
    // The focus may sit on a part of the control (a picker's text box).
    for (QWidget *control = focus; control && control != window;
         control = control->parentWidget()) {
        if ((focused = entryOf(services, control)))
            break;
        if (control->isWindow())
            break;
    }
    // The control left last, when its text is still to be checked and it
    // belongs to this window (a press on Save took the focus from it).
    const Field last = services ? services->leftField : Field();
    if (last.entry && last.entry != focused && last.widget
        && (!window || window == last.widget || window->isAncestorOf(last.widget))) {
        // The control forgets it is to check the text as it takes it.
        const bool taken = last.entry->takeTyped();
        settle(last.entry);
        if (!taken)
            return false;
    }
    return focused ? focused->takeTyped() : true;
}

} // namespace FieldRefusal
