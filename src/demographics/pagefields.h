// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QPlainTextEdit;
class QWidget;

// How the General window's pages read and write their columns: a Null text
// shows as an empty box and an emptied box stores an empty text; yes/no
// columns are read by RowFields::flag and stored as 1 or 0.
namespace PageFields {

QString text(const QVariant &value);
QVariant flagValue(bool on);
// A stored code, none for Null or a value that is not a whole number.
std::optional<qint16> code(const QVariant &value);
// Keeps a multi-line box at `maxLength` characters as the user types.
void limitLength(QPlainTextEdit *box, int maxLength);
// The text of a line edit or a plain-text box.
void setText(QWidget *box, const QString &text);

} // namespace PageFields
