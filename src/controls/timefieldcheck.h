// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

// Checks a free-typed time when its box is left: an empty box and any text
// that reads as a time or date pass; anything else asks "You have entered an
// invalid time.  Please enter a valid time for this note." with OK and
// Cancel. OK puts the focus back with the text as typed; Cancel puts back
// the text the box held when it got the focus.
class TimeFieldCheck : public QObject
{
    Q_OBJECT

public:
    explicit TimeFieldCheck(QLineEdit *box);

    // Runs the check on the box's text now; true when it passed.
    bool check();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_box;
    QString m_before;
    bool m_checking = false;
};
