// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldrefusal.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace FieldRefusal {

namespace {

Reporter &installed()
{
    static Reporter reporter;
    return reporter;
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

TypedEntry::~TypedEntry() = default;

bool takeTypedEntry(const QWidget *window)
{
    QWidget *focus = window ? window->focusWidget() : QApplication::focusWidget();
    // The focus may sit on a part of the control (a picker's text box).
    for (QWidget *control = focus; control && control != window;
         control = control->parentWidget()) {
        if (auto *entry = dynamic_cast<TypedEntry *>(control))
            return entry->takeTyped();
        if (control->isWindow())
            break;
    }
    return true;
}

} // namespace FieldRefusal
