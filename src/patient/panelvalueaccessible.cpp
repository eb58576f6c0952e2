// SPDX-License-Identifier: GPL-2.0-or-later
#include "panelvalueaccessible.h"

#include <QAccessibleWidget>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace PanelValueAccessible {

namespace {

const char CaptionProperty[] = "spinologValueCaption";

class ValueLabelInterface : public QAccessibleWidget
{
public:
    explicit ValueLabelInterface(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text kind) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        const QString caption = label->property(CaptionProperty).toString();
        const QString value = label->text().trimmed();
        switch (kind) {
        case QAccessible::Name:
            return value.isEmpty() ? caption : caption + u": "_s + value;
        case QAccessible::Value:
            return value;
        case QAccessible::Description:
            return caption;
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface *valueLabelFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLabel") || !object
        || !object->property(CaptionProperty).isValid())
        return nullptr;
    return new ValueLabelInterface(static_cast<QLabel *>(object));
}

} // namespace

void setCaption(QLabel *label, const QString &caption)
{
    // The factory answers only the labels given a caption here; it goes to
    // the end of the list each time, so that it is asked before the
    // factories of the widget toolkit.
    QAccessible::removeFactory(valueLabelFactory);
    QAccessible::installFactory(valueLabelFactory);
    label->setProperty(CaptionProperty, caption);
    label->setAccessibleName(QString());
}

} // namespace PanelValueAccessible
