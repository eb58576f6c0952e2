// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLabel>

// A label of word-wrapped text whose height at a width, and its own sizes,
// are laid out once a session: the layouts of a window being shown ask them
// again and again at each width they try, and each answer lays the text out
// anew; the next window showing the same text asks the same again. They are
// kept by what they depend on (the text and its format, the font and the
// screen's resolution, the width, the margins, indent and alignment, the
// width limits, the frame and a shown access key), so a new text, font or
// margin is laid out afresh.
class WrappedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappedLabel(QWidget *parent = nullptr);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize ownSize(bool minimum) const;
};
