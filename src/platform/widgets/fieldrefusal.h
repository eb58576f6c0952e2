// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

// How a control of this folder tells the user that what was typed into it
// cannot be taken ("Please enter a valid date."). The program's message box
// lives above the platform: the session installs it as the reporter while it
// runs; without one the refusal is a beep.
namespace FieldRefusal {

using Reporter = std::function<void(QWidget *field, const QString &message)>;

// Installs the reporter and returns the one it replaces.
Reporter setReporter(Reporter reporter);
void report(QWidget *field, const QString &message);

} // namespace FieldRefusal
