// SPDX-License-Identifier: GPL-2.0-or-later
#include "requiredfieldcombo.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <functional>

namespace {

QPalette makeColours()
{
    QPalette colours = QApplication::palette();
    const QColor navy(0, 0, 128);
    for (const QPalette::ColorRole face : { QPalette::Base, QPalette::Button })
        colours.setColor(face, navy);
    for (const QPalette::ColorRole text : { QPalette::Text, QPalette::ButtonText })
        colours.setColor(text, Qt::white);
    return colours;
}

// What a list's measures depend on: the font, the screen's resolution, the
// style, the settings of the list that size it, and its entries (text only:
// a required field's entries have no icons).
QString measuresKey(const QComboBox &list, QChar measure)
{
    QString key = measure + list.font().key();
    const QStyle *style = list.style();
    key += u'|' + QString::fromLatin1(style->metaObject()->className()) + u'|'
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

QSize remembered(const QComboBox &list, QChar measure, const std::function<QSize()> &measured)
{
    static QHash<QString, QSize> kept;
    const QString key = measuresKey(list, measure);
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    // A few lists in a few fonts; anything else starts the memory afresh.
    if (kept.size() >= 64)
        kept.clear();
    const QSize size = measured();
    kept.insert(key, size);
    return size;
}

} // namespace

RequiredFieldCombo::RequiredFieldCombo(QWidget *parent)
    : QComboBox(parent)
{ }

const QPalette &RequiredFieldCombo::colours()
{
    // One palette for the program's life, so one cache key for its drawings.
    static const QPalette shared = makeColours();
    return shared;
}

QSize RequiredFieldCombo::sizeHint() const
{
    return remembered(*this, u's', [this] { return QComboBox::sizeHint(); });
}

QSize RequiredFieldCombo::minimumSizeHint() const
{
    return remembered(*this, u'm', [this] { return QComboBox::minimumSizeHint(); });
}

void RequiredFieldCombo::paintEvent(QPaintEvent *)
{
    // As the list draws itself, in the required fields' colours.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.palette = colours();
    painter.setPen(option.palette.color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
