// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QComboBox>

// A drop-down list whose measures are kept for the program's life: a list
// measures every entry in every window made, and every window's list has
// the same entries in the same font (the states, the statuses). A list
// measured once is measured again when the list does it itself (its first
// show, another font or style, made editable), and then finds what another
// list with the same entries, font, style and settings measured. Its
// entries are texts, without icons.
class MeasuredCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit MeasuredCombo(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // As measured, what the size it prefers was measured for, and whether
    // the list was editable then.
    mutable QSize m_hint;
    mutable QString m_hintMeasuredFor;
    mutable QSize m_minimum;
    mutable bool m_measuredEditable = false;
    bool m_shown = false;
};
