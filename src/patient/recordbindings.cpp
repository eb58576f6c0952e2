// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordbindings.h"

#include "platform/db/recordset.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// Passes the change signals of the bound controls on to the change handler.
class ChangeRelay : public QObject
{
    Q_OBJECT

public:
    explicit ChangeRelay(std::function<void()> changed)
        : m_changed(std::move(changed))
    { }

public Q_SLOTS:
    void controlChanged()
    {
        if (m_changed)
            m_changed();
    }

private:
    std::function<void()> m_changed;
};

bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || !value.isValid()
        || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QString asText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

} // namespace

RecordBindings::RecordBindings(std::function<void()> changed)
    : m_changed(std::move(changed))
    , m_relay(std::make_unique<ChangeRelay>([this] {
        if (m_changed)
            m_changed();
    }))
{ }

RecordBindings::~RecordBindings() = default;

void RecordBindings::bindColumn(
    QWidget *control, const QString &column, NullPolicy policy, ControlAccess access)
{
    Q_ASSERT(control && !column.isEmpty());
    m_bindings.append(
        Binding { control, column, QString(), policy, std::move(access), QVariant() });
    watch(control);
}

void RecordBindings::bindTag(
    QWidget *control, const QString &tag, NullPolicy policy, ControlAccess access)
{
    Q_ASSERT(control && !tag.isEmpty());
    m_bindings.append(Binding { control, QString(), tag, policy, std::move(access), QVariant() });
    watch(control);
}

void RecordBindings::watch(QWidget *control)
{
    const QMetaObject *relayMeta = m_relay->metaObject();
    const QMetaMethod slot = relayMeta->method(relayMeta->indexOfSlot("controlChanged()"));
    const QMetaObject *meta = control->metaObject();
    // Text boxes announce edits with textChanged; other controls with the
    // notify signal of their user property.
    int signal = meta->indexOfSignal("textChanged()");
    if (qobject_cast<QComboBox *>(control))
        signal = meta->indexOfSignal("currentTextChanged(QString)");
    else if (signal < 0) {
        const QMetaProperty user = meta->userProperty();
        if (user.isValid() && user.hasNotifySignal())
            signal = user.notifySignalIndex();
    }
    if (signal >= 0)
        QObject::connect(control, meta->method(signal), m_relay.get(), slot);
}

QList<QWidget *> RecordBindings::controls() const
{
    QList<QWidget *> result;
    for (const Binding &binding : m_bindings) {
        if (binding.control && !result.contains(binding.control.data()))
            result.append(binding.control);
    }
    return result;
}

QVariant RecordBindings::controlValue(const QWidget *control)
{
    if (!control)
        return QVariant();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentIndex() < 0 && !combo->isEditable() ? QString() : combo->currentText();
    // Check marks are stored as 1 and 0, as the office program's check boxes give them.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked() ? 1 : 0;
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    const QMetaProperty user = control->metaObject()->userProperty();
    return user.isValid() ? user.read(control) : QVariant();
}

namespace {

void setControlValue(QWidget *control, const QVariant &value)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        const QString text = value.isNull() ? QString() : value.toString();
        const int row = text.isEmpty()
            ? -1
            : combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        combo->setCurrentIndex(row);
        if (combo->isEditable())
            combo->setEditText(text);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        const QString text = value.toString();
        button->setChecked(value.typeId() == QMetaType::Bool
                ? value.toBool()
                : (!text.isEmpty() && text.toDouble() != 0));
        return;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
        plain->setPlainText(value.toString());
        return;
    }
    if (auto *rich = qobject_cast<QTextEdit *>(control)) {
        rich->setPlainText(value.toString());
        return;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        spin->setValue(
            value.isNull() || value.toString().isEmpty() ? spin->minimum() : value.toInt());
        return;
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(control)) {
        spin->setValue(
            value.isNull() || value.toString().isEmpty() ? spin->minimum() : value.toDouble());
        return;
    }
    if (auto *date = qobject_cast<QDateTimeEdit *>(control)) {
        date->setDateTime(value.isNull() ? date->minimumDateTime() : value.toDateTime());
        return;
    }
    const QMetaProperty user = control->metaObject()->userProperty();
    if (user.isValid())
        user.write(control, value.isNull() ? QVariant(user.metaType()) : value);
}

} // namespace

QVariant RecordBindings::read(const Binding &binding) const
{
    if (!binding.control)
        return QVariant();
    return binding.access.get ? binding.access.get(binding.control) : controlValue(binding.control);
}

void RecordBindings::write(const Binding &binding, const QVariant &value) const
{
    if (!binding.control)
        return;
    if (binding.access.set)
        binding.access.set(binding.control, value);
    else
        setControlValue(binding.control, value);
}

void RecordBindings::showValue(const Binding &binding, const QVariant &stored) const
{
    if (stored.isValid() && !stored.isNull()) {
        write(binding, stored);
        return;
    }
    switch (binding.policy.shows) {
    case NullPolicy::Shows::Empty:
        write(binding, QVariant());
        break;
    case NullPolicy::Shows::Blank:
        write(binding, QStringLiteral(" "));
        break;
    case NullPolicy::Shows::Zero:
        write(binding, 0);
        break;
    }
}

void RecordBindings::clearControls()
{
    m_shownTags = TaggedData();
    for (const Binding &binding : std::as_const(m_bindings))
        write(binding, QVariant());
}

void RecordBindings::showColumns(const Db::Recordset &row)
{
    for (const Binding &binding : std::as_const(m_bindings)) {
        if (!binding.column.isEmpty())
            showValue(binding, row.value(binding.column));
    }
}

void RecordBindings::showTags(const TaggedData &data)
{
    m_shownTags = data;
    for (const Binding &binding : std::as_const(m_bindings)) {
        if (binding.tag.isEmpty())
            continue;
        // A tag's empty value (written " ") reads as "": it is a value, not Null.
        showValue(
            binding, data.contains(binding.tag) ? QVariant(data.value(binding.tag)) : QVariant());
    }
}

void RecordBindings::markShown()
{
    for (Binding &binding : m_bindings)
        binding.shown = read(binding);
}

bool RecordBindings::hasChanges() const
{
    for (const Binding &binding : m_bindings) {
        if (read(binding) != binding.shown)
            return true;
    }
    return false;
}

QStringList RecordBindings::changedColumns() const
{
    QStringList result;
    for (const Binding &binding : m_bindings) {
        if (!binding.column.isEmpty() && read(binding) != binding.shown)
            result.append(binding.column);
    }
    return result;
}

QVariant RecordBindings::storedValue(const Binding &binding) const
{
    const QVariant value = read(binding);
    if (!isEmptyValue(value))
        return value;
    switch (binding.policy.stores) {
    case NullPolicy::Stores::Null:
        return QVariant();
    case NullPolicy::Stores::EmptyText:
        return QStringLiteral("");
    case NullPolicy::Stores::Blank:
        return QStringLiteral(" ");
    }
    return QVariant();
}

int RecordBindings::writeChangedColumns(Db::Recordset &row) const
{
    int written = 0;
    for (const Binding &binding : m_bindings) {
        if (binding.column.isEmpty() || read(binding) == binding.shown)
            continue;
        row.setValue(binding.column, storedValue(binding));
        ++written;
    }
    return written;
}

TaggedData RecordBindings::tags() const
{
    TaggedData data = m_shownTags;
    for (const Binding &binding : m_bindings) {
        if (!binding.tag.isEmpty())
            data.setValue(binding.tag, asText(read(binding)));
    }
    return data;
}

#include "recordbindings.moc"
