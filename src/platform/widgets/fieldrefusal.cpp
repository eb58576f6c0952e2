// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldrefusal.h"

#include <QApplication>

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

} // namespace FieldRefusal
