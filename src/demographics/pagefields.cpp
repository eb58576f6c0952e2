// SPDX-License-Identifier: GPL-2.0-or-later
#include "pagefields.h"

#include "controls/textlimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace PageFields {

// Finds the kind of box at run time; a null pointer or any other widget is passed over without an
// error.
void setText(QWidget *box, const QString &value)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(value);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(value);
}

} // namespace PageFields
