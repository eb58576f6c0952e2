// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/fieldrefusal.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

// Checks a free-typed time when its box is left: an empty box, a time read as
// every typed time is (TypedTimeText: "2330", "930p", "9:30 PM"; shown as
// read) and a text naming a date pass; anything else ("2400", "25:61") asks
// "You have entered an invalid time.  Please enter a valid time for this
// note." with OK and Cancel. OK puts the focus back with the text as typed;
// Cancel puts back the text the box held when it got the focus. A save with
// the focus in the box checks it first (FieldRefusal::TypedEntry).
class TimeFieldCheck : public QObject, public FieldRefusal::TypedEntry
{
    Q_OBJECT

public:
    explicit TimeFieldCheck(QLineEdit *box);

    // Runs the check on the box's text now; true when it passed.
    bool check();
    bool takeTyped() override { return check(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_box;
    QString m_before;
    bool m_checking = false;
};
