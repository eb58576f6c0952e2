// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/typablecombobox.h"

#include <functional>

// A drop-down list as wide as its minimum contents length (in letters "X")
// and room for an icon, whatever it lists: the size of a QComboBox whose
// size policy is AdjustToMinimumContentsLengthWithIcon, without setting
// that policy. A QComboBox builds its pop-up list (a frame with a view and
// its scrollers) the moment its policy is set; this one builds it when it
// first drops down, as every other list does, so that a form of many lists
// opens without a pop-up per list.
//
// Made editable through `typable`, it makes its pop-up list and its
// completion when first needed (TypableComboBox).
//
// A list of many entries of which one is shown can be given that one alone,
// and the rest when first needed (`listWhenNeeded`): before the box first
// drops down, takes the focus, a key or the wheel.
class ContentsLengthComboBox : public TypableComboBox
{
    Q_OBJECT

public:
    explicit ContentsLengthComboBox(QWidget *parent = nullptr);

    // `list` lists the entries in place of what the box holds now (the entry
    // shown), with the one shown kept current; it is called once, when they
    // are first needed. Given again, it takes the place of one not yet
    // called.
    void listWhenNeeded(std::function<void()> list);

    void showPopup() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QSize contentsLengthHint() const;
    // The entries, listed now if not yet.
    void entriesNeeded();

    std::function<void()> m_listEntries;
};
