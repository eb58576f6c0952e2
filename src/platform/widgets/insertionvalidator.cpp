// SPDX-License-Identifier: GPL-2.0-or-later
#include "insertionvalidator.h"

#include <QLineEdit>
#include <QTimer>

InsertionValidator::InsertionValidator(QLineEdit *box, Handler handler, QObject *owner)
    : QValidator(owner ? owner : box)
    , m_box(box)
    , m_handler(std::move(handler))
{ }

QValidator::State InsertionValidator::validate(QString &input, int &pos) const
{
    return intercepts(input, pos) ? Invalid : Acceptable;
}

bool InsertionValidator::intercepts(const QString &input, int caret) const
{
    // A text set (setText) starts the box's undo history afresh; an edit in
    // the box itself (an insertion, a drop, a cut, an input method) is in it
    // as the box asks.
    // An emptied box (clear(), which the box keeps in its history too) holds
    // no date and no insertion.
    if (!m_box || !m_box->isUndoAvailable() || input.isEmpty())
        return false;
    // Read against the text the box puts back.
    QTimer::singleShot(0, this, [box = m_box, handler = m_handler, input, caret] {
        if (box && handler)
            handler(between(box->text(), input, caret));
    });
    return true;
}

LineInsertion InsertionValidator::between(const QString &before, const QString &after, int caret)
{
    const int shorter = int(qMin(before.size(), after.size()));
    // What follows the caret was kept after what was put in.
    const int kept = int(after.size()) - qBound(0, caret, int(after.size()));
    int suffix = 0;
    while (suffix < qMin(shorter, kept)
        && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    int prefix = 0;
    while (prefix < shorter - suffix && before.at(prefix) == after.at(prefix))
        ++prefix;
    return LineInsertion { prefix, int(before.size()) - prefix - suffix,
        after.mid(prefix, after.size() - prefix - suffix) };
}
