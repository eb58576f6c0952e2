// SPDX-License-Identifier: GPL-2.0-or-later
#include "typedtextcombo.h"

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>

namespace {

// A box given a line edit without a completer makes a completer of its own
// over its entries. One completer, shared and never used, stands in while
// the line edit is given, and is taken away again at once.
QCompleter *standIn()
{
    static QPointer<QCompleter> completer;
    if (!completer)
        completer = new QCompleter(qApp);
    return completer;
}

} // namespace

TypedTextCombo::TypedTextCombo(QWidget *parent)
    : MeasuredCombo(parent)
{
    // As making the list editable does, without the completer and without
    // making the open list.
    auto *box = new QLineEdit(this);
    box->setPalette(palette());
    box->setCompleter(standIn());
    setLineEdit(box);
    box->setCompleter(nullptr);
}
