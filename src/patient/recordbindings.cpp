// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordbindings.h"

#include "controls/textlimit.h"
#include "platform/db/dbtypes.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A value as the office program writes it into a data string: check marks
// as 1 and 0, dates in the general date form, amounts plain.
QString asText(const QVariant &value)
{
    if (ControlAccess::isEmpty(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? u"1"_s : u"0"_s;
    case QMetaType::QString:
        return value.toString();
    default:
        return Vb::cStr(value);
    }
}

} // namespace

RecordBindings::RecordBindings(std::function<void()> changed)
    : m_changed(std::move(changed))
    , m_receiver(std::make_unique<QObject>())
{ }

RecordBindings::~RecordBindings() = default;

void RecordBindings::bindColumn(
    QWidget *control, const QString &column, NullPolicy policy, ControlAccess access)
{
    Q_ASSERT(control && !column.isEmpty());
    // The empty tag marks this as a column binding: showTags() and tags() pass over it. The last
    // member, the shown value, stays invalid until markShown() or showAddedColumns() takes it.
    bind(Binding { control, column, QString(), policy, std::move(access), QVariant() });
}

void RecordBindings::bindTag(
    QWidget *control, const QString &tag, NullPolicy policy, ControlAccess access)
{
    Q_ASSERT(control && !tag.isEmpty());
    bind(Binding { control, QString(), tag, policy, std::move(access), QVariant() });
}

void RecordBindings::bind(Binding binding)
{
    // The edit handler captures this object, which is why the class cannot be copied and why
    // m_receiver, destroyed with it, is the signals' receiver. The control is watched before the
    // binding is moved into the list, as `binding` is used up by then.
    binding.access.watchEdits(binding.control, m_receiver.get(), [this] {
        if (m_changed)
            m_changed();
    });
    m_bindings.append(std::move(binding));
}

QString RecordBindings::columnOf(const QWidget *control) const
{
    // The first binding of the control decides: if that one is a tag binding, the result is empty
    // even when a later one names a column.
    for (const Binding &binding : m_bindings) {
        if (binding.control == control)
            return binding.column;
    }
    return {};
}

QList<QWidget *> RecordBindings::controls() const
{
    QList<QWidget *> result;
    for (const Binding &binding : m_bindings) {
        // A control bound to several fields is listed once, and one that has been destroyed (its
        // QPointer is null) is left out.
        if (binding.control && !result.contains(binding.control.data()))
            result.append(binding.control);
    }
    return result;
}

QVariant RecordBindings::controlValue(const QWidget *control)
{
    return ControlAccess().read(control);
}

QVariant RecordBindings::read(const Binding &binding) const
{
    return binding.access.read(binding.control);
}

void RecordBindings::showStored(const Binding &binding, const QVariant &stored) const
{
    // This test comes before the general one because a stored -1 is a value, not Null, and would
    // otherwise be written into the control as code -1. Text is compared trimmed, so both the
    // number -1 and " -1 " show no choice.
    if (binding.policy.stores == NullPolicy::Stores::NoChoice && !ControlAccess::isEmpty(stored)
        && stored.toString().trimmed() == QLatin1String("-1")) {
        binding.access.write(binding.control, QVariant());
        return;
    }
    if (stored.isValid() && !stored.isNull()) {
        binding.access.write(binding.control, stored);
        return;
    }
    // Only a Null or a missing tag gets this far; the policy picks what stands for it in the
    // control.
    switch (binding.policy.shows) {
    case NullPolicy::Shows::Empty:
        binding.access.write(binding.control, QVariant());
        break;
    case NullPolicy::Shows::Blank:
        binding.access.write(binding.control, u" "_s);
        break;
    case NullPolicy::Shows::Zero:
        binding.access.write(binding.control, 0);
        break;
    }
}

void RecordBindings::clearControls()
{
    // Without this, tags() would build the next record's data string on the tags of the one shown
    // before.
    m_shownTags = TaggedData();
    for (const Binding &binding : std::as_const(m_bindings))
        binding.access.write(binding.control, QVariant());
}

void RecordBindings::showEmptyRecord()
{
    m_shownTags = TaggedData();
    // An invalid QVariant counts as Null in showStored(), so each control gets its policy's form,
    // where clearControls() writes an empty value regardless of policy.
    for (const Binding &binding : std::as_const(m_bindings))
        showStored(binding, QVariant());
}

void RecordBindings::showColumns(const Db::Recordset &row)
{
    for (const Binding &binding : std::as_const(m_bindings)) {
        if (!binding.column.isEmpty())
            showStored(binding, row.value(binding.column));
    }
}

void RecordBindings::showTags(const TaggedData &data)
{
    // The whole string is kept as the base for tags(). If it holds tags 1, 2 and 3 and only 2 is
    // bound, 1 and 3 still reach the saved string.
    m_shownTags = data;
    for (const Binding &binding : std::as_const(m_bindings)) {
        if (binding.tag.isEmpty())
            continue;
        // A tag's empty value (written " ") reads as "": it is a value, not Null.
        showStored(
            binding, data.contains(binding.tag) ? QVariant(data.value(binding.tag)) : QVariant());
    }
}

void RecordBindings::show(QWidget *control, const QVariant &stored)
{
    // Does not touch the binding's shown value, so a value set here that differs from it counts as
    // a change until markShown() is called.
    for (const Binding &binding : std::as_const(m_bindings)) {
        if (binding.control == control)
            showStored(binding, stored);
    }
}

void RecordBindings::markShown()
{
    // The baseline is what the control reads back, not the stored value, since the two can differ:
    // a Null shown as " " would otherwise look edited at once.
    for (Binding &binding : m_bindings)
        binding.shown = read(binding);
}

void RecordBindings::showAddedColumns(
    qsizetype from, const std::function<QVariant(const QString &column)> &stored)
{
    // All shown first: a control shown may set another of them.
    for (qsizetype position = from; position < m_bindings.size(); ++position) {
        const Binding &binding = m_bindings.at(position);
        // Without `stored` every added control is emptied, tag bindings included; with it, tag
        // bindings are left as they are, as only columns are looked up.
        if (!stored)
            binding.access.write(binding.control, QVariant());
        else if (!binding.column.isEmpty())
            showStored(binding, stored(binding.column));
    }
    // Only the added bindings get a new baseline, so edits already made in the earlier controls
    // still count as changes.
    for (qsizetype position = from; position < m_bindings.size(); ++position)
        m_bindings[position].shown = read(m_bindings.at(position));
}

bool RecordBindings::hasChanges() const
{
    // Compares what the controls read, not what a save would store, so the policy for empty
    // controls plays no part in whether something changed.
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
        // Goes by binding, not by column: a column bound to two changed controls is listed twice.
        if (!binding.column.isEmpty() && read(binding) != binding.shown)
            result.append(binding.column);
    }
    return result;
}

QVariant RecordBindings::storedValue(const Binding &binding) const
{
    const QVariant value = read(binding);
    // The policy covers empty controls only; any other value is stored just as the control reads.
    if (!ControlAccess::isEmpty(value))
        return value;
    switch (binding.policy.stores) {
    case NullPolicy::Stores::Null:
        return QVariant();
    case NullPolicy::Stores::EmptyText:
        return u""_s;
    case NullPolicy::Stores::Blank:
        return u" "_s;
    case NullPolicy::Stores::Zero:
        return 0;
    // Counterpart of the -1 test in showStored(): a stored -1 is shown as no choice, and a control
    // without a choice is stored as -1 again.
    case NullPolicy::Stores::NoChoice:
        return -1;
    }
    return QVariant();
}

QVariant RecordBindings::value(const QWidget *control) const
{
    for (const Binding &binding : m_bindings) {
        if (binding.control == control)
            return storedValue(binding);
    }
    return QVariant();
}

int RecordBindings::writeColumns(Db::Recordset &row) const
{
    int written = 0;
    for (const Binding &binding : m_bindings) {
        if (binding.column.isEmpty())
            continue;
        // Where two controls are bound to the same column, the later binding is written last and
        // its value stands.
        row.setValue(binding.column, storedValue(binding));
        ++written;
    }
    return written;
}

int RecordBindings::writeChangedColumns(Db::Recordset &row) const
{
    int written = 0;
    for (const Binding &binding : m_bindings) {
        // An untouched control leaves its column alone. With NullPolicy::zero(), a Null shown as 0
        // still equals its baseline, so the row keeps its Null, whereas writeColumns() writes the
        // column anyway.
        if (binding.column.isEmpty() || read(binding) == binding.shown)
            continue;
        row.setValue(binding.column, storedValue(binding));
        ++written;
    }
    return written;
}

QList<std::pair<QString, QVariant>> RecordBindings::changedValues() const
{
    QList<std::pair<QString, QVariant>> changed;
    for (const Binding &binding : m_bindings) {
        // The comparison uses the control's value, but the pair carries storedValue(), so an
        // emptied control is passed on as its policy's Null, "", " ", 0 or -1.
        if (!binding.column.isEmpty() && read(binding) != binding.shown)
            changed.append({ binding.column, storedValue(binding) });
    }
    return changed;
}

TaggedData RecordBindings::tags() const
{
    TaggedData data = m_shownTags;
    for (const Binding &binding : m_bindings) {
        // Takes the control's own value and not storedValue(): the policy's `stores` has no effect
        // on tags, and an emptied control sets its tag to "".
        if (!binding.tag.isEmpty())
            data.setValue(binding.tag, asText(read(binding)));
    }
    return data;
}

void RecordBindings::limitTextsToColumns(const Db::TableInfo &table, qsizetype from) const
{
    for (qsizetype position = from; position < m_bindings.size(); ++position) {
        const Binding &binding = m_bindings.at(position);
        // A box shown through an editor (a mask, a date, an amount) stores
        // something else than its text; its editor keeps its own limits.
        if (!binding.control || binding.column.isEmpty() || binding.access.get)
            continue;
        const Db::ColumnInfo *column = table.column(binding.column);
        if (!column || column->kind != Db::ColumnKind::Text)
            continue;
        // A column without a size takes any length, but never a NUL.
        QWidget *control = binding.control;
        // Only an editable list has a line to limit. For a fixed list the pointer becomes null,
        // both casts below then fail, and nothing is applied.
        if (auto *list = qobject_cast<QComboBox *>(control))
            control = list->isEditable() ? list->lineEdit() : nullptr;
        // 32767 is the length QLineEdit allows by default, so a column without a size does not
        // shorten what can be typed; the plain text box gets the largest int for the same reason.
        if (auto *line = qobject_cast<QLineEdit *>(control))
            TextLimit::apply(line, column->size > 0 ? column->size : 32767);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            TextLimit::apply(
                plain, column->size > 0 ? column->size : std::numeric_limits<int>::max());
    }
}

QWidget *RecordBindings::textThatDoesNotFit(const Db::TableInfo &table, QString *why) const
{
    for (const Binding &binding : m_bindings) {
        if (!binding.control || binding.column.isEmpty())
            continue;
        const Db::ColumnInfo *column = table.column(binding.column);
        if (!column || column->kind != Db::ColumnKind::Text)
            continue;
        // Checks what a save would write, policy included, so the " " stored for an emptied
        // control is measured too.
        const QVariant stored = storedValue(binding);
        // Null, numbers and dates have no text length to compare with the column.
        if (stored.typeId() != QMetaType::QString)
            continue;
        const QString text = stored.toString();
        QString reason;
        // NUL is tested first and whatever the column's size, so it is the reason given for a text
        // that is also too long. With a size of 30, a text of 30 characters passes and one of 31
        // is reported.
        if (TextLimit::holdsNul(text))
            reason = u"holds the character NUL (code 0), which it cannot keep"_s;
        else if (column->size > 0 && TextLimit::characters(text) > column->size)
            reason = u"holds more than its %1 characters"_s.arg(column->size);
        if (reason.isEmpty())
            continue;
        // `why` is optional, and it is left untouched when every text fits.
        if (why)
            *why = reason;
        return binding.control;
    }
    return nullptr;
}
