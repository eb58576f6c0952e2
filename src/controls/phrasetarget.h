// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

class QPlainTextEdit;

// Makes a free-text box take phrases: while it has the focus the phrase
// glossary inserts there, and a phrase dropped onto it is placed with the
// note's spacing and punctuation. Lives as long as the box.
class PhraseTarget : public QObject
{
    Q_OBJECT

public:
    explicit PhraseTarget(QPlainTextEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_box; // the parent
};
