// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QComboBox>

// A drop-down list as wide as its minimum contents length (in letters "X")
// and room for an icon, whatever it lists: the size of a QComboBox whose
// size policy is AdjustToMinimumContentsLengthWithIcon, without setting
// that policy. A QComboBox builds its pop-up list (a frame with a view and
// its scrollers) the moment its policy is set; this one builds it when it
// first drops down, as every other list does, so that a form of many lists
// opens without a pop-up per list.
class ContentsLengthComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ContentsLengthComboBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize contentsLengthHint() const;
};
