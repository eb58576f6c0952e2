// SPDX-License-Identifier: GPL-2.0-or-later
#include "measuredcombo.h"

#include <QEvent>
#include <QHash>
#include <QStyle>

#include <functional>
#include <utility>

namespace {

// What a list's measures depend on: the font, the screen's resolution, the
// style, the settings of the list that size it, and its entries.
QString measuresKey(const QComboBox &list, QChar measure)
{
    const QStyle *style = list.style();
    QString key = measure + list.font().key() + u'|'
        + QString::fromLatin1(style->metaObject()->className()) + u'|'
        + QString::number(quintptr(style), 16) + u'|' + QString::number(list.logicalDpiX()) + u'|'
        + QString::number(list.logicalDpiY()) + u'|' + QString::number(list.isEditable())
        + QString::number(list.hasFrame()) + u'|' + QString::number(int(list.sizeAdjustPolicy()))
        + u'|' + QString::number(list.minimumContentsLength()) + u'|'
        + QString::number(list.iconSize().width()) + u'x'
        + QString::number(list.iconSize().height()) + u'|'
        + QString::number(int(list.layoutDirection())) + u'|' + list.placeholderText();
    for (int entry = 0; entry < list.count(); ++entry)
        key += u'\n' + list.itemText(entry);
    return key;
}

QSize remembered(const QString &key, const std::function<QSize()> &measured)
{
    static QHash<QString, QSize> kept;
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    // A few lists in a few fonts; anything else starts the memory afresh.
    if (kept.size() >= 256)
        kept.clear();
    const QSize size = measured();
    kept.insert(key, size);
    return size;
}

} // namespace

MeasuredCombo::MeasuredCombo(QWidget *parent)
    : QComboBox(parent)
{ }

QSize MeasuredCombo::sizeHint() const
{
    // A list sized to its contents as they change measures itself each time.
    if (sizeAdjustPolicy() != AdjustToContentsOnFirstShow)
        return QComboBox::sizeHint();
    if (m_measuredEditable != isEditable()) {
        m_hint = m_minimum = QSize();
        m_measuredEditable = isEditable();
    }
    if (!m_hint.isValid()) {
        m_hintMeasuredFor = measuresKey(*this, u's');
        m_hint = remembered(m_hintMeasuredFor, [this] { return QComboBox::sizeHint(); });
    }
    return m_hint;
}

QSize MeasuredCombo::minimumSizeHint() const
{
    if (sizeAdjustPolicy() != AdjustToContentsOnFirstShow)
        return QComboBox::minimumSizeHint();
    if (m_measuredEditable != isEditable()) {
        m_hint = m_minimum = QSize();
        m_measuredEditable = isEditable();
    }
    if (!m_minimum.isValid())
        m_minimum
            = remembered(measuresKey(*this, u'm'), [this] { return QComboBox::minimumSizeHint(); });
    return m_minimum;
}

void MeasuredCombo::showEvent(QShowEvent *event)
{
    // The list measures its entries again when first shown, and lays its
    // window out again for it: not needed when it was measured as it is.
    if (!std::exchange(m_shown, true)
        && (!m_hint.isValid() || m_hintMeasuredFor != measuresKey(*this, u's'))) {
        m_hint = QSize();
        QComboBox::showEvent(event);
        return;
    }
    QWidget::showEvent(event);
}

void MeasuredCombo::changeEvent(QEvent *event)
{
    // Another style measures both again, another font the size it prefers.
    if (event->type() == QEvent::StyleChange)
        m_hint = m_minimum = QSize();
    else if (event->type() == QEvent::FontChange)
        m_hint = QSize();
    QComboBox::changeEvent(event);
}
