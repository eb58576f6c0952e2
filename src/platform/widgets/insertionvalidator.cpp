// SPDX-License-Identifier: GPL-2.0-or-later
#include "insertionvalidator.h"

#include <QLineEdit>
#include <QTimer>

InsertionValidator::InsertionValidator(QLineEdit *box, Handler handler, QObject *owner)
    : QValidator(owner ? owner : box)
    , m_box(box)
    , m_handler(std::move(handler))
{ }

QValidator::State InsertionValidator::validate(QString &input, int &) const
{
    return intercepts(input) ? Invalid : Acceptable;
}

bool InsertionValidator::intercepts(const QString &input) const
{
    // A text set (setText) starts the box's undo history afresh; an edit in
    // the box itself (an insertion, a drop, a cut, an input method) is in it
    // as the box asks.
    // An emptied box (clear(), which the box keeps in its history too) holds
    // no date and no insertion.
    if (!m_box || !m_box->isUndoAvailable() || input.isEmpty())
        return false;
    // Read against the text the box puts back.
    QTimer::singleShot(0, this, [box = m_box, handler = m_handler, input] {
        if (box && handler)
            handler(between(box->text(), input));
    });
    return true;
}

LineInsertion InsertionValidator::between(const QString &before, const QString &after)
{
    int prefix = 0;
    const int shorter = int(qMin(before.size(), after.size()));
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix
        && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return LineInsertion { prefix, int(before.size()) - prefix - suffix,
        after.mid(prefix, after.size() - prefix - suffix) };
}
