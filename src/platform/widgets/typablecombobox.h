// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QComboBox>

// A drop-down list made editable through `typable` (not QComboBox's
// `editable`): it takes typing and completes it as QComboBox::setEditable(true)
// makes a list do, but makes its pop-up list (a frame with a view and its
// scrollers) when it first drops down, as a list that is not editable does,
// and gives its completer (inline, regardless of case, as QComboBox's own)
// the model of the listed entries when the box first takes the focus or a
// key. QComboBox::setEditable makes both at once: a form's typable lists
// that are only looked at made them each.
class TypableComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool typable READ isEditable WRITE setTypable)

public:
    explicit TypableComboBox(QWidget *parent = nullptr);

    // Editable, with the pop-up list and the completion made when first
    // needed. A box once typable stays so.
    void setTypable(bool typable);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The completion of what is typed follows the entries from now on.
    void completeFromEntries();

    bool m_completesEntries = true;
};
