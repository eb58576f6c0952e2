// SPDX-License-Identifier: GPL-2.0-or-later
#include "tablestandin.h"

#include <QCache>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTableWidget>
#include <QWheelEvent>

#include <memory>

using namespace Qt::StringLiterals;

struct TableStandIn::Measures
{
    QSize sizeHint;
    QSize minimumSizeHint;
    QSizePolicy sizePolicy;
    Qt::FocusPolicy focusPolicy = Qt::StrongFocus;
};

namespace {

// The pictures of the empty tables, by everything they are painted with.
struct PictureKey
{
    QString kind;
    QString look;
    QSize size;
    qreal pixelRatio;
    qint64 palette;
    QString font;
    bool enabled;
    bool active;

    bool operator==(const PictureKey &other) const = default;
    friend size_t qHash(const PictureKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.kind, key.look, key.size.width(), key.size.height(),
            key.pixelRatio, key.palette, key.font, key.enabled, key.active);
    }
};

QCache<PictureKey, QImage> &pictures()
{
    // Images, not pixmaps: they may outlive the application object.
    static QCache<PictureKey, QImage> kept(1 << 23); // pixels
    return kept;
}

// The palette a table out of any window paints with as one in an active
// window does: the active colours in every group it may take them from.
QPalette asActive(QPalette palette)
{
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto which = QPalette::ColorRole(role);
        palette.setBrush(QPalette::Inactive, which, palette.brush(QPalette::Active, which));
    }
    return palette;
}

bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

TableStandIn::TableStandIn(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TableStandIn::~TableStandIn() = default;

void TableStandIn::setMaker(const QString &kind, Maker maker)
{
    m_kind = kind;
    m_maker = std::move(maker);
    const Measures &made = measures();
    setSizePolicy(made.sizePolicy);
    setFocusPolicy(made.focusPolicy);
    updateGeometry();
}

void TableStandIn::setLook(const QString &look)
{
    if (look == m_look)
        return;
    m_look = look;
    update();
}

const TableStandIn::Measures &TableStandIn::measures() const
{
    // Measured once a session for each kind: a table's measures depend on
    // the style alone.
    static QHash<QString, Measures> kept;
    auto found = kept.constFind(m_kind);
    if (found == kept.cend()) {
        const std::unique_ptr<QTableWidget> table(m_maker(nullptr));
        table->ensurePolished();
        found = kept.insert(m_kind,
            Measures { table->sizeHint(), table->minimumSizeHint(), table->sizePolicy(),
                table->focusPolicy() });
    }
    return *found;
}

QSize TableStandIn::sizeHint() const
{
    return m_maker ? measures().sizeHint : QWidget::sizeHint();
}

QSize TableStandIn::minimumSizeHint() const
{
    return m_maker ? measures().minimumSizeHint : QWidget::minimumSizeHint();
}

QImage TableStandIn::picture() const
{
    const bool active = isActiveWindow();
    const PictureKey key { m_kind, m_look, size(), devicePixelRatioF(), palette().cacheKey(),
        font().key(), isEnabled(), active };
    if (const QImage *kept = pictures().object(key))
        return *kept;
    // The table as it shows empty at this size, painted out of any window.
    const std::unique_ptr<QTableWidget> table(m_maker(nullptr));
    table->setAttribute(Qt::WA_DontShowOnScreen);
    table->setPalette(active ? asActive(palette()) : palette());
    table->setFont(font());
    table->setEnabled(isEnabled());
    table->resize(size());
    table->show();
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    table->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    table->hide();
    // A picture without a see-through pixel is copied onto the screen, not
    // blended.
    if (isOpaque(image))
        image.convertTo(QImage::Format_RGB32);
    const QSize pixels = image.size();
    pictures().insert(key, new QImage(image), pixels.width() * pixels.height());
    return image;
}

void TableStandIn::paintEvent(QPaintEvent *)
{
    if (!m_maker)
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(), picture());
}

QTableWidget *TableStandIn::table()
{
    return make(Qt::OtherFocusReason);
}

QTableWidget *TableStandIn::make(Qt::FocusReason reason)
{
    if (m_table || !m_maker)
        return m_table;
    QWidget *parent = parentWidget();
    QTableWidget *table = m_maker(parent);
    m_table = table;
    const QString name = objectName();
    setObjectName(QString());
    table->setObjectName(name);
    table->setAccessibleName(accessibleName());
    table->setAccessibleDescription(accessibleDescription());
    table->setToolTip(toolTip());
    table->setEnabled(isEnabled());
    table->setGeometry(geometry());
    // Its place in the focus chain, then in the layout.
    QWidget::setTabOrder(this, table);
    if (parent && parent->layout())
        delete parent->layout()->replaceWidget(this, table);
    Q_EMIT made(table);
    const bool focused = hasFocus();
    if (!isHidden())
        table->show();
    if (focused)
        table->setFocus(reason);
    // Out of sight and of the focus chain, it stays with its parent: a
    // walk over the controls that has it in hand finds it hidden.
    setFocusPolicy(Qt::NoFocus);
    hide();
    return table;
}

void TableStandIn::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    make(event->reason());
}

void TableStandIn::mousePressEvent(QMouseEvent *event)
{
    // The press is the table's, as if it had been there.
    table();
    handOn(event, event->position());
}

// The rest of a click the stand-in had, while it is still there.
void TableStandIn::mouseMoveEvent(QMouseEvent *event)
{
    handOn(event, event->position());
}

void TableStandIn::mouseReleaseEvent(QMouseEvent *event)
{
    handOn(event, event->position());
}

void TableStandIn::mouseDoubleClickEvent(QMouseEvent *event)
{
    table();
    handOn(event, event->position());
}

void TableStandIn::wheelEvent(QWheelEvent *event)
{
    table();
    handOn(event, event->position());
}

void TableStandIn::handOn(QEvent *event, const QPointF &position)
{
    if (!m_table)
        return;
    QWidget *part = m_table->childAt(position.toPoint());
    if (!part)
        part = m_table;
    const QPointF at = part->mapFrom(m_table.data(), position);
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QWheelEvent handed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
            wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
            wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(part, &handed);
        event->setAccepted(handed.isAccepted());
        return;
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    QMouseEvent handed(mouse->type(), at, mouse->scenePosition(), mouse->globalPosition(),
        mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    QCoreApplication::sendEvent(part, &handed);
    event->accept();
}

void TableStandIn::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        update();
}
