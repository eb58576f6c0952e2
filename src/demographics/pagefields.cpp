// SPDX-License-Identifier: GPL-2.0-or-later
#include "pagefields.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace PageFields {

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

void limitLength(QPlainTextEdit *box, int maxLength)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString current = box->toPlainText();
        if (current.size() <= maxLength)
            return;
        QTextCursor cursor = box->textCursor();
        const int position = qMin(cursor.position(), maxLength);
        box->setPlainText(current.left(maxLength));
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

void setText(QWidget *box, const QString &value)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(value);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(value);
}

} // namespace PageFields
