// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/measuredcombo.h"

class QPalette;

// A drop-down list of a field every patient needs, drawn white on navy blue
// as the other required fields are. Its box is drawn with one palette shared
// by every required field of every window: the style keeps what it draws of
// drop-downs in the application's pixmap cache under the palette's key, and
// a palette of each list's own would add a copy there in every window made.
// A style sheet would draw the same colours at several times the cost of
// making the window (a style of the list's own, its open list made at once).
class RequiredFieldCombo : public MeasuredCombo
{
    Q_OBJECT

public:
    explicit RequiredFieldCombo(QWidget *parent = nullptr);

    // The required fields' colours; a text box takes them as its palette
    // (the style caches nothing of a text box by its palette).
    static const QPalette &colours();

protected:
    void paintEvent(QPaintEvent *event) override;
};
