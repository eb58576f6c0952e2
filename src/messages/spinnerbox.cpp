// SPDX-License-Identifier: GPL-2.0-or-later
#include "spinnerbox.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

void coupleSpinner(QLineEdit *box, QScrollBar *scroll)
{
    // A vertical bar's up arrow lowers its value; here it raises the number,
    // so the number is the bar's value read from the other end.
    const auto mirrored
        = [scroll](int value) { return scroll->minimum() + scroll->maximum() - value; };
    QObject::connect(scroll, &QScrollBar::valueChanged, box,
        [box, mirrored](int value) { box->setText(QString::number(mirrored(value))); });
    QObject::connect(box, &QLineEdit::textChanged, scroll, [scroll, mirrored](const QString &text) {
        bool number = false;
        const int value = text.trimmed().toInt(&number);
        if (number && value >= scroll->minimum() && value <= scroll->maximum()) {
            const QSignalBlocker blocker(scroll);
            scroll->setValue(mirrored(value));
        }
    });
}

int spinnerNumber(const QLineEdit *box)
{
    return box->text().trimmed().toInt();
}
