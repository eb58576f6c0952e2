// SPDX-License-Identifier: GPL-2.0-or-later
#include "controlaccess.h"

#include "controls/checklistgrid.h"
#include "controls/clseditmask.h"
#include "controls/clseditnumeric.h"
#include "controls/clssmartdate.h"
#include "controls/clssmarttime.h"
#include "platform/db/fieldtext.h"
#include "platform/vb/currency.h"
#include "platform/widgets/unboundgrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>

#include <memory>

namespace {

// Passes the edit signal of a control, found by its name, on to a handler.
// A child of the receiver, so it ends with it.
class EditRelay : public QObject
{
    Q_OBJECT

public:
    // The handler is taken over by value, so the function object the caller passed need not
    // outlive the call.
    EditRelay(std::function<void()> changed, QObject *receiver)
        : QObject(receiver)
        , m_changed(std::move(changed))
    { }

public Q_SLOTS:
    // A declared slot, not a lambda, because defaultWatch() connects by QMetaMethod and looks it
    // up by its signature. Having no parameters, it fits signals with any arguments.
    void edited()
    {
        // Calling an empty std::function would throw, so an absent handler is passed over.
        if (m_changed)
            m_changed();
    }

private:
    std::function<void()> m_changed;
};

// The kinds of control with a rule of their own are tested first; whatever is left, such as a line
// edit, is read through its Qt user property. The order matters: number and date boxes have a user
// property too, and would give their lowest value as real data if the Null tests did not come
// before it.
QVariant defaultRead(const QWidget *control)
{
    if (!control)
        return QVariant();
    // A list with no row chosen reads as "", not Null; an editable one gives the typed text even
    // if no row matches it.
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentIndex() < 0 && !combo->isEditable() ? QString() : combo->currentText();
    // Check marks are stored as 1 and 0, as the office program's check boxes give them.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked() ? 1 : 0;
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    // A number box showing its special text at its lowest value holds no number.
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control);
        spin && !spin->specialValueText().isEmpty() && spin->text() == spin->specialValueText())
        return QVariant();
    // A date box shows a Null as its lowest date (defaultWrite): that date
    // reads back as Null, never as a value a save would store.
    if (const auto *date = qobject_cast<const QDateTimeEdit *>(control);
        date && date->dateTime() <= date->minimumDateTime())
        return QVariant();
    const QMetaProperty user = control->metaObject()->userProperty();
    return user.isValid() ? user.read(control) : QVariant();
}

// The counterpart of defaultRead(). It expects a control that is not null, which
// ControlAccess::write() ensures.
void defaultWrite(QWidget *control, const QVariant &value)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        const QString text = Db::textOf(value);
        // Empty text is not searched for, so it ends with no choice even if the list has a blank
        // entry. Upper and lower case differ: "ab" does not choose "AB".
        const int row = text.isEmpty()
            ? -1
            : combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // For a text the list lacks this is -1, which removes the choice left by the record shown
        // before. The edit text is set afterwards because a change of the row replaces it.
        combo->setCurrentIndex(row);
        if (combo->isEditable())
            combo->setEditText(text);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        const QString text = value.toString();
        // A bool needs its own branch: its text "true" is no number and would uncheck the box. For
        // other values "1" and "-1" check it, while "0", "" and "abc" do not.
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
    // A value that is no number shows the lowest value, as Null does.
    if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        bool number = false;
        // A Null leaves the flag false, so it ends at the minimum below. " 12 " gives 12, but
        // "12.5" is no whole number and shows the minimum.
        const int shown = value.isNull() ? 0 : value.toString().trimmed().toInt(&number);
        spin->setValue(number ? shown : spin->minimum());
        return;
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(control)) {
        bool number = false;
        const double shown = value.isNull() ? 0 : value.toString().trimmed().toDouble(&number);
        spin->setValue(number ? shown : spin->minimum());
        return;
    }
    // A date box of our own with a value property of its own takes it below.
    if (auto *date = qobject_cast<QDateTimeEdit *>(control);
        date && qstrcmp(control->metaObject()->userProperty().name(), "dateTime") == 0) {
        // The lowest date stands for Null, and defaultRead() turns it back into Null.
        date->setDateTime(value.isNull() ? date->minimumDateTime() : value.toDateTime());
        return;
    }
    const QMetaProperty user = control->metaObject()->userProperty();
    // Null is written as an empty value of the property's own type, for a line edit an empty
    // string.
    if (user.isValid())
        user.write(control, value.isNull() ? QVariant(user.metaType()) : value);
}

// Connects by signal index because the type of the control is known only at run time. These
// signals also fire when a program changes the value, so a write() that changes the control calls
// the handler too.
void defaultWatch(QWidget *control, QObject *receiver, const std::function<void()> &changed)
{
    const QMetaObject *meta = control->metaObject();
    // Text boxes announce edits with textChanged; other controls with the
    // notify signal of their user property.
    int signal = meta->indexOfSignal("textChanged()");
    // This signal covers both a row chosen and text typed into an editable list.
    if (qobject_cast<QComboBox *>(control))
        signal = meta->indexOfSignal("currentTextChanged(QString)");
    else if (signal < 0) {
        // A line edit comes this way, since its textChanged carries the text and does not match
        // the signature without arguments; a check box is watched through toggled.
        const QMetaProperty user = meta->userProperty();
        if (user.isValid() && user.hasNotifySignal())
            signal = user.notifySignalIndex();
    }
    // A control without a suitable signal is left unwatched, without an error, and no relay is
    // created for it.
    if (signal < 0)
        return;
    auto *relay = new EditRelay(changed, receiver);
    const QMetaObject *relayMeta = relay->metaObject();
    QObject::connect(control, meta->method(signal), relay,
        relayMeta->method(relayMeta->indexOfSlot("edited()")));
}

// A date or time box of the smart editors: Null or "" empties the box; a
// value the editor cannot read shows its blank form.
template<class Editor> ControlAccess dateOrTime(Editor &editor)
{
    // The editor is captured by reference and must outlive the access and all its copies. With
    // watch left empty, watchEdits() falls back to defaultWatch().
    return {
        .get = [&editor](const QWidget *) { return editor.Value(); },
        .set =
            [&editor](QWidget *control, const QVariant &value) {
                // The cast is not checked at run time: the control written through this access has
                // to be a QLineEdit.
                if (ControlAccess::isEmpty(value))
                    static_cast<QLineEdit *>(control)->clear();
                else
                    editor.setValue(value);
            },
        .watch = {},
    };
}

// Marks the entry a list shows a kept value in.
constexpr int KeptEntryRole = Qt::UserRole + 77;

int keptEntry(const QComboBox *combo)
{
    // Gives the row of the marked entry, or -1 if there is none or the control is no combo box.
    // One row is enough, because keepingUnlisted() removes the old entry before it adds another.
    return combo ? combo->findData(true, KeptEntryRole) : -1;
}

} // namespace

QVariant ControlAccess::read(const QWidget *control) const
{
    if (!control)
        return QVariant();
    // A getter of its own replaces the default reading completely. It is not called for a null
    // control, which reads as Null.
    return get ? get(control) : defaultRead(control);
}

void ControlAccess::write(QWidget *control, const QVariant &value) const
{
    if (!control)
        return;
    if (set)
        set(control, value);
    else
        defaultWrite(control, value);
}

void ControlAccess::watchEdits(
    QWidget *control, QObject *receiver, const std::function<void()> &changed) const
{
    if (!control)
        return;
    // Each call adds a connection, so watching the same control twice calls the handler twice per
    // edit.
    if (watch)
        watch(control, receiver, changed);
    else
        defaultWatch(control, receiver, changed);
}

bool ControlAccess::isEmpty(const QVariant &value)
{
    // Only Null and "" are empty. The number 0, false and a single blank are values.
    return value.isNull() || !value.isValid()
        || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

std::optional<qint16> ControlAccess::code(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool number = false;
    // Read as int first so that the range can be tested before narrowing: "40000" gives no code,
    // where a plain cast would wrap it to -25536. " 12 " gives 12, and "1.5" gives no code.
    const int code = value.toString().trimmed().toInt(&number);
    if (!number || code < -32768 || code > 32767)
        return std::nullopt;
    return qint16(code);
}

// --- Presets -----------------------------------------------------------------

ControlAccess ControlAccess::smartDate(clsSmartDate &editor)
{
    return dateOrTime(editor);
}

ControlAccess ControlAccess::smartTime(clsSmartTime &editor)
{
    return dateOrTime(editor);
}

ControlAccess ControlAccess::editNumeric(clsEditNumeric &editor)
{
    return {
        .get = [&editor](const QWidget *) { return QVariant::fromValue(editor.Value()); },
        .set =
            [&editor](QWidget *, const QVariant &value) {
                // Null empties the box, so that a missing amount does not look like a stored 0.
                if (value.isNull()) {
                    editor.setText(QString());
                    return;
                }
                // An amount that is already a Currency is handed over as it is, without the detour
                // through text.
                if (value.metaType() == QMetaType::fromType<Currency>()) {
                    editor.setValue(value.value<Currency>());
                    return;
                }
                // A stored amount that is no number shows as 0.
                bool number = false;
                const Currency amount = Currency::fromString(value.toString().trimmed(), &number);
                editor.setValue(number ? amount : Currency());
            },
        .watch = {},
    };
}

ControlAccess ControlAccess::editMask(clsEditMask &editor)
{
    // Both directions go through the editor, not the control passed in, so the editor must live as
    // long as the access.
    return {
        .get = [&editor](const QWidget *) { return QVariant(editor.Value()); },
        .set = [&editor](QWidget *, const QVariant &value) { editor.setValue(Db::textOf(value)); },
        .watch = {},
    };
}

ControlAccess ControlAccess::listOfCodes(
    std::function<QVariant()> value, std::function<void(const QVariant &)> choose)
{
    // The access keeps copies of both functions, so whatever they refer to must live as long as
    // the access does. Reading asks the value function and not the list, whose text is not the
    // code.
    return {
        .get = [value](const QWidget *) { return value(); },
        .set =
            [choose](QWidget *control, const QVariant &stored) {
                // The list's rule leaves the choice alone for a code it lacks:
                // no choice of an earlier record may survive.
                if (auto *combo = qobject_cast<QComboBox *>(control))
                    combo->setCurrentIndex(-1);
                // Runs after the choice was removed, so a code the list lacks leaves it with no
                // choice.
                choose(stored);
            },
        .watch = {},
    };
}

ControlAccess ControlAccess::checkList(CheckListGrid &list)
{
    return {
        .get = [&list](const QWidget *) { return QVariant(list.Data()); },
        .set = [&list](QWidget *, const QVariant &value) { list.setData(Db::textOf(value)); },
        .watch =
            [](QWidget *control, QObject *receiver, const std::function<void()> &changed) {
                // The data comes from the list object but the signal from the grid passed as
                // control. A control of another type is not watched, as the default is not tried
                // once watch is set.
                if (auto *grid = qobject_cast<UnboundGrid *>(control))
                    QObject::connect(grid, &UnboundGrid::Change, receiver, changed);
            },
    };
}

ControlAccess ControlAccess::yesNo()
{
    return {
        .get =
            [](const QWidget *control) {
                const auto *box = qobject_cast<const QAbstractButton *>(control);
                // Differs from the default reading, which gives 1 for a checked box. Writing needs
                // no counterpart, since defaultWrite() checks the box for any number other than 0,
                // -1 included.
                return QVariant(box && box->isChecked() ? -1 : 0);
            },
        .set = {},
        .watch = {},
    };
}

// --- Modifiers ---------------------------------------------------------------

ControlAccess ControlAccess::announcingUserChoicesOnly() const
{
    ControlAccess access = *this;
    // The lambda holds a copy of the access as it was before the change. Calling the new one
    // instead would make watch call itself without end.
    access.watch = [inner = *this](
                       QWidget *control, QObject *receiver, const std::function<void()> &changed) {
        // Qt emits activated only for a choice by the user, even of the row already chosen, so
        // filling the list from a record does not count as an edit. Other controls keep their
        // earlier way of watching.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            QObject::connect(combo, &QComboBox::activated, receiver, changed);
        else
            inner.watchEdits(control, receiver, changed);
    };
    return access;
}

ControlAccess ControlAccess::storedOnlyWhenChecked(const QAbstractButton *switchBox) const
{
    ControlAccess access = *this;
    // The QPointer turns null when the switch box is destroyed, and the value then reads as Null.
    access.get = [inner = *this, box = QPointer<const QAbstractButton>(switchBox)](
                     const QWidget *control) {
        // Only reading depends on the switch: write() still fills the control while the box is
        // unchecked, though it reads as Null until the box is checked.
        return box && box->isChecked() ? inner.read(control) : QVariant();
    };
    return access;
}

// Keeps a stored value the control cannot show from being lost when the record is read back.
// Writing compares what the control gives with what was written, and remembers both if they
// differ. With the entries "A" and "B" and the stored value "C", the list has no choice and reads
// "", yet the access answers "C" until the user picks, say, "B".
ControlAccess ControlAccess::keepingUnlisted(Unlisted shown, const QString &placeholder) const
{
    // The value kept, and what the list showed for it.
    struct Kept
    {
        QVariant value; // Null: nothing kept
        QVariant listed;
    };
    // Shared because set and get are separate functions that need the same state. Copies of the
    // access share it as well, so one access may serve one control only.
    auto kept = std::make_shared<Kept>();
    ControlAccess access = *this;
    access.set = [inner = *this, kept, shown, placeholder](
                     QWidget *control, const QVariant &value) {
        auto *combo = qobject_cast<QComboBox *>(control);
        // The entry of the value kept before goes first, so that the list's
        // own rule cannot choose it.
        if (const int entry = keptEntry(combo); entry >= 0)
            combo->removeItem(entry);
        *kept = Kept();
        inner.write(control, value);
        const QVariant listed = inner.read(control);
        // Compared as text, so the number 3 and the text "3" are equal. An empty value is never
        // kept, as there is nothing to lose.
        const bool unlisted = !isEmpty(value) && Db::textOf(listed) != Db::textOf(value);
        if (unlisted)
            *kept = Kept { value, listed };
        // The value is already kept at this point; only showing it needs a combo box.
        if (!combo)
            return;
        switch (shown) {
        case Unlisted::Hidden:
            break;
        case Unlisted::AsEntry:
            if (unlisted) {
                combo->addItem(Db::textOf(value));
                const int entry = combo->count() - 1;
                // The mark lets the next write find and remove this entry, and lets reading tell
                // it from a regular entry with the same text.
                combo->setItemData(entry, true, KeptEntryRole);
                combo->setItemData(
                    entry, QObject::tr("Stored value, not in the list"), Qt::ToolTipRole);
                combo->setCurrentIndex(entry);
            }
            break;
        case Unlisted::AsPlaceholder:
            // The text replaces %1 in the placeholder. A value that is in the list clears the
            // placeholder left by an earlier record.
            combo->setPlaceholderText(unlisted ? placeholder.arg(Db::textOf(value)) : QString());
            break;
        }
    };
    access.get = [inner = *this, kept, shown](const QWidget *control) {
        if (kept->value.isNull())
            return inner.read(control);
        if (shown == Unlisted::AsEntry) {
            const auto *combo = qobject_cast<const QComboBox *>(control);
            // Decided by the mark, not the text. The entry stays in the list after another choice,
            // so the user can go back to it and get the stored value again.
            const bool chosen = combo && combo->currentIndex() >= 0
                && combo->itemData(combo->currentIndex(), KeptEntryRole).toBool();
            return chosen ? kept->value : inner.read(control);
        }
        const QVariant listed = inner.read(control);
        // If the control still shows what it showed after the write, it counts as unchanged and
        // the stored value is given, in its original type. Any other text is a new choice and
        // wins.
        return Db::textOf(listed) == Db::textOf(kept->listed) ? kept->value : listed;
    };
    if (shown == Unlisted::AsPlaceholder) {
        // A choice ends the placeholder.
        access.watch = [inner = *this](QWidget *control, QObject *receiver,
                           const std::function<void()> &changed) {
            inner.watchEdits(control, receiver, changed);
            if (auto *combo = qobject_cast<QComboBox *>(control)) {
                QObject::connect(
                    combo, &QComboBox::currentIndexChanged, receiver, [combo](int index) {
                        // A change to -1 is no choice and leaves the placeholder alone. Without
                        // the clearing, the old stored value would appear again if the list later
                        // lost its choice.
                        if (index >= 0)
                            combo->setPlaceholderText(QString());
                    });
            }
        };
    }
    return access;
}

#include "controlaccess.moc"
