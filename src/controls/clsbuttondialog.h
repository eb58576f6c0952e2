// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QString>

class QAbstractButton;

// A text kept behind a command button; the button's caption is bold while a
// text is kept.
class clsButtonDialog
{
public:
    clsButtonDialog() = default;

    QAbstractButton *Button() const;
    void setButton(QAbstractButton *button);

    QString Data() const { return m_data; }
    // Keeps the text without blanks at either end and marks the button.
    void setData(const QString &text);

private:
    QPointer<QAbstractButton> m_button;
    QString m_data;
};
