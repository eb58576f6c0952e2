// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

// What the user put into a line edit without a key its field reads: the
// X11 selection pasted by the middle button, a drop, an input method's
// commit, a cut. The change is where `at` is, `removed` characters taken
// out and `inserted` put in their place.
struct LineInsertion
{
    int at = 0;
    int removed = 0;
    QString inserted;
};

// The validator of a field whose text only its own reading writes (a date
// field typed at fixed places): a text set by the program passes; a change
// the user made in the line edit itself is refused there, the line edit
// putting its text back, and handed to the field once that is done, so that
// the field reads it as it reads a paste. A field whose own validate() the
// line edit asks (a spin box) calls intercepts() from it.
class InsertionValidator : public QValidator
{
public:
    using Handler = std::function<void(const LineInsertion &)>;

    // Lives as long as `owner` (the box when none is given): a change is
    // handed on only while it lives.
    InsertionValidator(QLineEdit *box, Handler handler, QObject *owner = nullptr);

    State validate(QString &input, int &pos) const override;
    // True for a change the user made in the box (refused, handed on);
    // false for a text set. `caret`: where the box's caret is after the
    // change, at the end of what was put in.
    bool intercepts(const QString &input, int caret) const;

    // The change from `before` to `after`, what was put in ending at `caret`
    // of `after`: a text put in before characters it begins like ("0630"
    // before "01/28") is found where it was put.
    static LineInsertion between(const QString &before, const QString &after, int caret);

private:
    QPointer<QLineEdit> m_box;
    Handler m_handler;
};
