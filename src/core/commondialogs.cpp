// SPDX-License-Identifier: GPL-2.0-or-later
#include "commondialogs.h"

#include "core/coresession.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace CommonDialogs {

namespace {

PrinterChooser printerChooser()
{
    const CoreSession::Hooks *hooks = coreHooks();
    return hooks ? hooks->choosePrinter : PrinterChooser();
}

SaveFileChooser saveFileChooser()
{
    const CoreSession::Hooks *hooks = coreHooks();
    return hooks ? hooks->chooseSaveFile : SaveFileChooser();
}

} // namespace

bool choosePrinter(QPrinter &printer, QWidget *parent)
{
    if (const PrinterChooser scripted = printerChooser())
        return scripted(printer);
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, parent);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog.data();
    return accepted;
}

QString chooseSaveFileName(QWidget *parent, const QString &caption, const QString &filter,
    const QString &defaultSuffix, const QString &proposed)
{
    QString name;
    if (const SaveFileChooser scripted = saveFileChooser()) {
        name = scripted(caption, filter);
    } else {
        QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, proposed, filter);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog->setDefaultSuffix(defaultSuffix);
        if (dialog->exec() == QDialog::Accepted && dialog && !dialog->selectedFiles().isEmpty())
            name = dialog->selectedFiles().constFirst();
        delete dialog.data();
    }
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty() && !defaultSuffix.isEmpty())
        name += QLatin1Char('.') + defaultSuffix;
    return name;
}

PrinterChooser setPrinterChooser(PrinterChooser chooser)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setPrinterChooser", "the chooser is the core session's");
    return core ? std::exchange(core->hooks.choosePrinter, std::move(chooser)) : PrinterChooser();
}

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setSaveFileChooser", "the chooser is the core session's");
    return core ? std::exchange(core->hooks.chooseSaveFile, std::move(chooser))
                : SaveFileChooser();
}

} // namespace CommonDialogs
