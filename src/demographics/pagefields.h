// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

// Helpers for what the General window's pages read and write by hand
// besides their bound fields.
namespace PageFields {

// The text of a line edit or a plain-text box.
void setText(QWidget *box, const QString &text);

} // namespace PageFields
