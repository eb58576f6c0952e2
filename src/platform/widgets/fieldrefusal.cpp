// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldrefusal.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace FieldRefusal {

namespace {

Reporter &installed()
{
    static Reporter reporter;
    return reporter;
}

struct Field
{
    QPointer<QWidget> widget;
    TypedEntry *entry = nullptr;
};

std::vector<Field> &attached()
{
    static std::vector<Field> fields;
    return fields;
}

Field &leftField()
{
    static Field field;
    return field;
}

TypedEntry *entryOf(QWidget *control)
{
    if (auto *entry = dynamic_cast<TypedEntry *>(control))
        return entry;
    for (const Field &field : attached()) {
        if (field.widget == control)
            return field.entry;
    }
    return nullptr;
}

} // namespace

Reporter setReporter(Reporter reporter)
{
    return std::exchange(installed(), std::move(reporter));
}

void report(QWidget *field, const QString &message)
{
    if (const Reporter &reporter = installed())
        reporter(field, message);
    else
        QApplication::beep();
}

TypedEntry::~TypedEntry()
{
    std::erase_if(attached(), [this](const Field &field) { return field.entry == this; });
    if (leftField().entry == this)
        leftField() = Field();
}

void attach(QWidget *field, TypedEntry *entry)
{
    std::erase_if(attached(), [entry](const Field &known) { return known.entry == entry; });
    if (field)
        attached().push_back(Field { field, entry });
}

void left(QWidget *field, TypedEntry *entry)
{
    leftField() = Field { field, entry };
}

bool settle(TypedEntry *entry)
{
    if (leftField().entry != entry)
        return false;
    leftField() = Field();
    return true;
}

bool takeTypedEntry(const QWidget *window)
{
    QWidget *focus = window ? window->focusWidget() : QApplication::focusWidget();
    TypedEntry *focused = nullptr;
    // The focus may sit on a part of the control (a picker's text box).
    for (QWidget *control = focus; control && control != window;
         control = control->parentWidget()) {
        if ((focused = entryOf(control)))
            break;
        if (control->isWindow())
            break;
    }
    // The control left last, when its text is still to be checked and it
    // belongs to this window (a press on Save took the focus from it).
    const Field last = leftField();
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
