// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QPainterPath>
#include <QString>
#include <QWidget>

// One numbered region of a body drawing: its coarse number (shared by the
// regions of one body part, both sides), its specific text and its shape in
// the drawing's own coordinates.
struct BodyRegion
{
    int number = 0;
    QString specific;
    QString name;
    QPainterPath shape;
};

// One drawing: posterior (201), anterior (203) or cranium (209).
struct BodyDrawing
{
    int number = 0;
    QString name;
    QSizeF size;
    QList<BodyRegion> regions;
};

// The body view: drawings of the body made of clickable regions, read from
// the region data shipped with the program. A click on a region (or Space or
// Return on the region that has the keyboard focus, moved with the arrow
// keys) makes it the clicked region and emits Click(); RegionNumber() and
// SpecificRegion() then describe it until Reset().
class BodyView : public QWidget
{
    Q_OBJECT

public:
    explicit BodyView(QWidget *parent = nullptr);
    ~BodyView() override;

    // The drawings in the region data, or those of the file given.
    static QList<BodyDrawing> loadDrawings(const QString &file = QString());

    // Shows the drawing of the view number; other numbers change nothing.
    void ShowView(int viewNumber);
    int view() const;
    // Forgets the clicked region; the drawing stays.
    void Reset();
    // The clicked region's number (0 when none) and specific text.
    int RegionNumber() const;
    QString SpecificRegion() const;

    // The region under a point of the widget, -1 when none.
    int regionAt(const QPointF &point) const;
    // Where a region's centre lies in the widget.
    QPointF regionCentre(int region) const;
    const BodyDrawing *drawing() const;
    // The region with the keyboard focus, -1 when none.
    int focusRegion() const { return m_focus; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QTransform toWidget() const;
    void clickRegion(int region);

    QList<BodyDrawing> m_drawings;
    int m_current = -1; // index into m_drawings
    int m_clicked = -1; // region index
    int m_hover = -1;
    int m_focus = -1;
};
