// SPDX-License-Identifier: GPL-2.0-or-later
#include "comboboxaccessible.h"

#include "platform/widgets/accessibletext.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace ComboBoxAccessible {

namespace {

// Gives combo boxes an accessible interface that takes the name from the label and the value from
// the current choice. install() registers comboFactory with the toolkit, which calls it to create
// the interface for a widget. The name comes from nameOf, which can also be called directly for
// other fields.
class LabelledComboInterface : public QAccessibleWidget
{
public:
    explicit LabelledComboInterface(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    { }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return nameOf(widget());
        case QAccessible::Value:
            return combo()->isEditable() && combo()->lineEdit() ? combo()->lineEdit()->text()
                                                                : combo()->currentText();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QStringList actionNames() const override
    {
        // Puts the menu action ahead of the inherited ones; doAction handles it and passes the
        // others on.
        return QStringList { showMenuAction() } + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != showMenuAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // The same action toggles the list, closing it when it is already open.
        if (combo()->view() && combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *comboFactory(const QString &className, QObject *object)
{
    // Null means this factory does not answer, so the toolkit goes on to ask others.
    if (className != QLatin1String("QComboBox") || !object || !object->isWidgetType())
        return nullptr;
    return new LabelledComboInterface(static_cast<QComboBox *>(object));
}

// A label's caption as a field's name: no access key, no colon.
QString fieldName(const QString &labelCaption)
{
    // "&Type :" becomes "Type :", then "Type " without the colon, so a second trim is needed at
    // the end.
    QString caption = AccessibleText::withoutAccessKey(labelCaption).trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

void install()
{
    // Installed last, so that it is asked before the toolkit's own factories.
    QAccessible::removeFactory(comboFactory);
    // Removing it first lets a repeated call move it back to the end of the list.
    QAccessible::installFactory(comboFactory);
}

QString nameOf(const QWidget *field)
{
    if (!field)
        return QString();
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    // The search covers the whole window, because a label need not share the field's parent. The
    // first label with this buddy wins.
    const QList<QLabel *> labels = field->window()->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy() == field)
            return fieldName(label->text());
    }
    return QString();
}

} // namespace ComboBoxAccessible
