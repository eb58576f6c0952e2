// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLabel>
#include <QList>
#include <QPair>

// A label of word-wrapped text whose height at a width is laid out once:
// the layouts of a window being shown ask it again and again at each width
// they try, and each answer lays the text out anew. A new text, font or
// style forgets the heights.
class WrappedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappedLabel(QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    mutable QString m_text; // the text the heights are of
    mutable QList<QPair<int, int>> m_heights; // width, height
};
