// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QValidator>

class QLineEdit;

// The time field's reading where text goes into its box by any way but its
// keys: a paste (Ctrl+V, Shift+Insert, the menu), the middle-click
// selection, an input method's text. What is put in at the caret is read by
// SmartTimeEngine::insert; a text it refuses leaves the box as it was, with
// the beep, and a text of more than one character is told of by a message
// naming the field. Text the editor itself shows passes as it is
// (Showing), and so does a text set by the program as a whole.
class SmartTimeValidator : public QValidator
{
public:
    explicit SmartTimeValidator(QLineEdit *box);

    // While one lives, the box's texts are the editor's own.
    class Showing
    {
    public:
        explicit Showing(SmartTimeValidator *validator);
        ~Showing();
        Showing(const Showing &) = delete;
        Showing &operator=(const Showing &) = delete;

    private:
        QPointer<SmartTimeValidator> m_validator;
    };

    State validate(QString &input, int &pos) const override;

private:
    // The caret and the selection as they stand between changes.
    void noteCaret();

    QPointer<QLineEdit> m_box;
    bool m_showing = false;
    // The text and the caret before a change (mutable: the validator sees
    // every change of the text and keeps its result).
    mutable QString m_text;
    mutable int m_start = 0;
    mutable int m_end = 0;
};
