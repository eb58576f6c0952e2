// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QCheckBox>

// A check box whose whole area shows its palette's window colour (the
// policy window's "Accept Patient Assignment", cyan or the button face as
// the point-and-click option says). It fills its area itself as it paints,
// rather than through Qt's background fill: a widget Qt fills is opaque,
// and every frame under it (the page's tab frame, the group box) is then
// clipped around it to a region of several rectangles, which the
// rasteriser fills a span at a time instead of copying whole.
class FilledCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit FilledCheckBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
