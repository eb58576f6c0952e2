// SPDX-License-Identifier: GPL-2.0-or-later
#include "tablestandin.h"

#include <QCache>
#include <QFocusEvent>
#include <QHash>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTableWidget>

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
    QSize size;
    qreal pixelRatio;
    qint64 palette;
    QString font;
    bool enabled;
    bool active;

    bool operator==(const PictureKey &other) const = default;
    friend size_t qHash(const PictureKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.kind, key.size.width(), key.size.height(), key.pixelRatio,
            key.palette, key.font, key.enabled, key.active);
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
    const PictureKey key { m_kind, size(), devicePixelRatioF(), palette().cacheKey(), font().key(),
        isEnabled(), active };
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
    const bool focused = hasFocus();
    if (!isHidden())
        table->show();
    if (focused)
        table->setFocus(Qt::OtherFocusReason);
    hide();
    deleteLater();
    Q_EMIT made(table);
    return table;
}

void TableStandIn::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (QTableWidget *made = table())
        made->setFocus(event->reason());
}

void TableStandIn::mousePressEvent(QMouseEvent *event)
{
    // A click on the empty table gives it the focus.
    if (QTableWidget *made = table())
        made->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TableStandIn::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        update();
}
