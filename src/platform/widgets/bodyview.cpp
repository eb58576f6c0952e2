// SPDX-License-Identifier: GPL-2.0-or-later
#include "bodyview.h"

#include <QFile>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Shows one of several body drawings and tracks which of its regions is clicked, hovered or
// focused. The drawings are read from JSON at construction, and the three states are indices into
// the current drawing's regions, with -1 for none. Painting and hit testing share the transform
// from toWidget, so a region is hit where it is drawn. Left clicks and the pick keys both end in
// clickRegion, which stores the region and then emits Click.
QPainterPath shapeOf(const QJsonObject &region)
{
    QPainterPath path;
    // The four numbers are centre x, centre y, horizontal radius and vertical radius. An ellipse
    // takes precedence when a polygon is given as well.
    if (region.contains(QLatin1String("ellipse"))) {
        const QJsonArray e = region.value(QLatin1String("ellipse")).toArray();
        path.addEllipse(QPointF(e.at(0).toDouble(), e.at(1).toDouble()), e.at(2).toDouble(),
            e.at(3).toDouble());
        return path;
    }
    QPolygonF polygon;
    const QJsonArray points = region.value(QLatin1String("polygon")).toArray();
    for (const QJsonValue &point : points) {
        const QJsonArray xy = point.toArray();
        polygon.append(QPointF(xy.at(0).toDouble(), xy.at(1).toDouble()));
    }
    path.addPolygon(polygon);
    // addPolygon leaves the outline open, so this adds the edge from the last point back to the
    // first.
    path.closeSubpath();
    return path;
}

} // namespace

BodyView::BodyView(QWidget *parent)
    : QWidget(parent)
    , m_drawings(loadDrawings())
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // highlight anything.
    setMouseTracking(true);
    setAccessibleName(tr("Body view"));
    setAccessibleDescription(
        tr("Arrow keys move between the body regions; Space or Return picks one."));
    // With no drawings m_current stays -1, drawing() returns null, and the other methods fall back
    // to 0, -1 or empty results.
    if (!m_drawings.isEmpty())
        m_current = 0;
}

BodyView::~BodyView() = default;

// A file that cannot be opened or parsed gives an empty list, not an error.
QList<BodyDrawing> BodyView::loadDrawings(const QString &file)
{
    QFile source(file.isEmpty() ? u":/widgets/bodyregions.json"_s : file);
    QList<BodyDrawing> drawings;
    if (!source.open(QIODevice::ReadOnly))
        return drawings;
    const QJsonArray views = QJsonDocument::fromJson(source.readAll())
                                 .object()
                                 .value(QLatin1String("views"))
                                 .toArray();
    for (const QJsonValue &value : views) {
        const QJsonObject view = value.toObject();
        BodyDrawing drawing;
        drawing.number = view.value(QLatin1String("number")).toInt();
        drawing.name = view.value(QLatin1String("name")).toString();
        // A drawing without a width or height counts as 200 by 400 units.
        drawing.size = QSizeF(view.value(QLatin1String("width")).toDouble(200),
            view.value(QLatin1String("height")).toDouble(400));
        const QJsonArray regions = view.value(QLatin1String("regions")).toArray();
        for (const QJsonValue &entry : regions) {
            const QJsonObject region = entry.toObject();
            drawing.regions.append(BodyRegion { region.value(QLatin1String("number")).toInt(),
                region.value(QLatin1String("specific")).toString(),
                region.value(QLatin1String("name")).toString(), shapeOf(region) });
        }
        drawings.append(drawing);
    }
    return drawings;
}

void BodyView::ShowView(int viewNumber)
{
    for (int index = 0; index < m_drawings.size(); ++index) {
        if (m_drawings.at(index).number != viewNumber)
            continue;
        m_current = index;
        // The indices belong to the drawing shown before and could lie beyond the new one's
        // regions, so they are dropped together. This also happens when the same drawing is shown
        // again.
        m_clicked = m_hover = m_focus = -1;
        setAccessibleName(tr("Body view: %1").arg(m_drawings.at(index).name));
        update();
        return;
    }
}

int BodyView::view() const
{
    return drawing() ? drawing()->number : 0;
}

// Hover and keyboard focus stay, and Click is not emitted.
void BodyView::Reset()
{
    m_clicked = -1;
    update();
}

const BodyDrawing *BodyView::drawing() const
{
    return m_current >= 0 ? &m_drawings.at(m_current) : nullptr;
}

int BodyView::RegionNumber() const
{
    return drawing() && m_clicked >= 0 ? drawing()->regions.at(m_clicked).number : 0;
}

QString BodyView::SpecificRegion() const
{
    return drawing() && m_clicked >= 0 ? drawing()->regions.at(m_clicked).specific : QString();
}

QTransform BodyView::toWidget() const
{
    const BodyDrawing *shown = drawing();
    if (!shown || shown->size.isEmpty())
        return QTransform();
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    // The smaller ratio keeps the proportions and fits the whole drawing. In a 408 by 408 widget,
    // a 200 by 400 drawing has an area of 400 by 400, a scale of 1 and its origin at (104, 4).
    const qreal scale
        = qMin(area.width() / shown->size.width(), area.height() / shown->size.height());
    const QPointF origin(area.center().x() - shown->size.width() * scale / 2,
        area.center().y() - shown->size.height() * scale / 2);
    // Points are scaled first and then moved, because the origin is already in widget pixels.
    return QTransform::fromTranslate(origin.x(), origin.y()).scale(scale, scale);
}

int BodyView::regionAt(const QPointF &point) const
{
    const BodyDrawing *shown = drawing();
    if (!shown)
        return -1;
    bool invertible = false;
    const QPointF at = toWidget().inverted(&invertible).map(point);
    // A widget 8 pixels wide has no room between its margins, so the scale is 0 and no point can
    // be mapped back.
    if (!invertible)
        return -1;
    // Where shapes overlap, the first in file order wins.
    for (int index = 0; index < shown->regions.size(); ++index) {
        if (shown->regions.at(index).shape.contains(at))
            return index;
    }
    return -1;
}

// This is the centre of the bounding box, which can lie outside a concave shape. An index out of
// range gives a null point.
QPointF BodyView::regionCentre(int region) const
{
    const BodyDrawing *shown = drawing();
    if (!shown || region < 0 || region >= shown->regions.size())
        return QPointF();
    return toWidget().map(shown->regions.at(region).shape.boundingRect().center());
}

QSize BodyView::sizeHint() const
{
    return QSize(200, 400);
}

QSize BodyView::minimumSizeHint() const
{
    return QSize(100, 200);
}

void BodyView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const BodyDrawing *shown = drawing();
    if (!shown)
        return;
    const QTransform transform = toWidget();
    QFont small = font();
    // 80 percent of the widget's font, but at least 6 points: 10 becomes 8, while 7 would be 5.6
    // and becomes 6.
    small.setPointSizeF(qMax(6.0, small.pointSizeF() * 0.8));
    painter.setFont(small);
    for (int index = 0; index < shown->regions.size(); ++index) {
        const BodyRegion &region = shown->regions.at(index);
        // Mapping the path and not the painter keeps pen widths and digits the same size at any
        // scale.
        const QPainterPath path = transform.map(region.shape);
        QColor fill(0xf3, 0xe3, 0xd3);
        // The clicked colour wins over hover and focus, so the dashed outline below is what shows
        // the focus on a clicked region.
        if (index == m_clicked)
            fill = palette().highlight().color();
        else if (index == m_hover || (index == m_focus && hasFocus()))
            fill = QColor(0xc8, 0xdc, 0xf0);
        painter.setPen(QPen(QColor(0x70, 0x60, 0x50), 1));
        painter.setBrush(fill);
        painter.drawPath(path);
        if (index == m_focus && hasFocus()) {
            painter.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
        painter.setPen(
            index == m_clicked ? palette().highlightedText().color() : palette().text().color());
        painter.drawText(path.boundingRect(), Qt::AlignCenter, QString::number(region.number));
    }
    painter.setPen(palette().text().color());
    painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignTop | Qt::AlignLeft, shown->name);
}

void BodyView::mouseMoveEvent(QMouseEvent *event)
{
    const int region = regionAt(event->position());
    // Moves within one region change nothing, so they cause no repaint.
    if (region != m_hover) {
        m_hover = region;
        setCursor(region >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void BodyView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int region = regionAt(event->position());
    if (region >= 0) {
        // Arrow keys then continue from the region picked with the mouse.
        m_focus = region;
        clickRegion(region);
    }
}

void BodyView::keyPressEvent(QKeyEvent *event)
{
    const BodyDrawing *shown = drawing();
    const int count = shown ? int(shown->regions.size()) : 0;
    // This also keeps the modulo below from dividing by zero.
    if (count == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        // With 5 regions, 4 wraps to 0, and -1 (no focus yet) starts at 0.
        m_focus = (m_focus + 1) % count;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Both 0 and -1 go to the last region.
        m_focus = m_focus <= 0 ? count - 1 : m_focus - 1;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_focus >= 0)
            clickRegion(m_focus);
        // Returns without the update below, since clickRegion repaints by itself and the focus has
        // not moved.
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Only the arrow keys get here, so m_focus is a valid index. The region's name replaces the
    // general description for assistive technology.
    setAccessibleDescription(shown->regions.at(m_focus).name);
    update();
}

void BodyView::leaveEvent(QEvent *event)
{
    // No more move events come once the pointer is outside, so the highlight has to be cleared
    // here.
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

bool BodyView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int region = regionAt(help->pos());
        // Between regions a tip still showing is hidden.
        if (region >= 0)
            QToolTip::showText(help->globalPos(), drawing()->regions.at(region).name, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void BodyView::clickRegion(int region)
{
    // Must be stored before the signal, because slots read RegionNumber() and SpecificRegion()
    // while it is emitted.
    m_clicked = region;
    update();
    Q_EMIT Click();
}
