// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The common print and save dialogs, in one place so that tests can answer
// them (print to a PDF file, pick a file name) without a real dialog.
namespace CommonDialogs {

// Lets the user choose and set up the printer; false when cancelled.
bool choosePrinter(QPrinter &printer, QWidget *parent);
// Asks for a file name to save to; empty when cancelled. An existing file is
// replaced without a question. The default suffix is added when the name has
// none. `proposed` is the folder, or the full name, the dialog starts with.
QString chooseSaveFileName(QWidget *parent, const QString &caption, const QString &filter,
    const QString &defaultSuffix, const QString &proposed = QString());

// Tests: answer the dialogs instead of showing them, for the rest of the core
// session (which must exist). Empty functions bring the
// real dialogs back. Each returns the one it replaces.
using PrinterChooser = std::function<bool(QPrinter &)>;
PrinterChooser setPrinterChooser(PrinterChooser chooser);
using SaveFileChooser = std::function<QString(const QString &caption, const QString &filter)>;
SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

} // namespace CommonDialogs
