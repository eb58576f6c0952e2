// SPDX-License-Identifier: GPL-2.0-or-later
#include "textlengthlimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

// Trims the box after each change, taking the excess from just before the cursor.
void limitTextLength(QPlainTextEdit *box, int maxLength)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString current = box->toPlainText();
        if (current.size() <= maxLength)
            return;
        // What was just entered ends at the cursor: drop the excess there.
        const int excess = int(current.size()) - maxLength;
        const int end = box->textCursor().position();
        // With limit 10, "XYZW" pasted at 3 into "abcdefgh" ends at 7 with excess 2, so "ZW" goes
        // from 5.
        const int start = qMax(0, end - excess);
        QString kept = current;
        kept.remove(start, end - start);
        if (kept.size() > maxLength)
            kept.truncate(maxLength);
        // This emits textChanged again; the nested call returns at the length check.
        box->setPlainText(kept);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(qMin(start, int(kept.size())));
        box->setTextCursor(cursor);
    });
}
