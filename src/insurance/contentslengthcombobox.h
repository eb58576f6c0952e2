// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QComboBox>

#include <functional>

// A drop-down list as wide as its minimum contents length (in letters "X")
// and room for an icon, whatever it lists: the size of a QComboBox whose
// size policy is AdjustToMinimumContentsLengthWithIcon, without setting
// that policy. A QComboBox builds its pop-up list (a frame with a view and
// its scrollers) the moment its policy is set; this one builds it when it
// first drops down, as every other list does, so that a form of many lists
// opens without a pop-up per list.
//
// Made editable through `typable` (not QComboBox's `editable`), it takes
// typing as QComboBox::setEditable(true) makes a list take it, but makes its
// pop-up list when it first drops down and gives the completer (inline,
// regardless of case, as QComboBox's own) its model of the listed entries
// when the box first takes the focus or a key: a box only looked at makes
// neither.
//
// A list of many entries of which one is shown can be given that one alone,
// and the rest when first needed (`listWhenNeeded`): before the box first
// drops down, takes the focus, a key or the wheel.
class ContentsLengthComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool typable READ isEditable WRITE setTypable)

public:
    explicit ContentsLengthComboBox(QWidget *parent = nullptr);

    // Editable, with the pop-up list and the completion made when first
    // needed. A box once typable stays so.
    void setTypable(bool typable);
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
    // The completion of what is typed follows the entries from now on.
    void completeFromEntries();
    // The entries and their completion, made now if not yet.
    void entriesNeeded();

    bool m_completesEntries = true;
    std::function<void()> m_listEntries;
};
