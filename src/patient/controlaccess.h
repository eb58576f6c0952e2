// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/fieldtext.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <type_traits>

class CheckListGrid;
class QAbstractButton;
class QWidget;
class clsEditMask;
class clsEditNumeric;
class clsSmartDate;
class clsSmartTime;

// How a bound control's value is read, written and announced (see
// RecordBindings). A member left empty takes the default, which serves line
// edits, combo boxes, check boxes, spin boxes, date edits, plain and rich text
// boxes and any widget with a user property. The presets serve the program's
// own editors, which keep their value in an object beside the control; the
// modifiers add a rule to an access.
struct ControlAccess
{
    std::function<QVariant(const QWidget *control)> get;
    std::function<void(QWidget *control, const QVariant &value)> set;
    // Calls `changed` on every edit of the control, for as long as `receiver` lives.
    std::function<void(QWidget *control, QObject *receiver, const std::function<void()> &changed)>
        watch;

    // The control's value as this access reads it (the defaults: text for
    // texts and lists, "" for a list without a choice, 1 or 0 for check boxes,
    // a number for spin boxes, Null for a spin box showing its special text).
    QVariant read(const QWidget *control) const;
    // Shows a value; Null empties the control (no choice, unchecked, the
    // lowest value of a number).
    void write(QWidget *control, const QVariant &value) const;
    // By default texts announce edits with textChanged, lists with
    // currentTextChanged, other controls with the notify signal of their
    // user property.
    void watchEdits(
        QWidget *control, QObject *receiver, const std::function<void()> &changed) const;

    // Null, or an empty text: a value a control shows as empty.
    static bool isEmpty(const QVariant &value);
    // A stored code of a coded list: none for Null or for a value that is no
    // 16-bit whole number (blanks around it ignored).
    static std::optional<qint16> code(const QVariant &value);

    // --- Presets -------------------------------------------------------------

    // A date box of clsSmartDate: the date (31 December 9999 for the zero
    // date "00-00-0000"), Null for the empty date. A date text shows as its
    // date; Null or "" empties the box, and a text that is no date (the
    // blank of NullPolicy::blankForm()) shows the blank date "  -  -    ".
    static ControlAccess smartDate(clsSmartDate &editor);
    // A time box of clsSmartTime: the time of day, Null for the empty time;
    // Null or "" empties the box, a text that is no time shows the blank time.
    static ControlAccess smartTime(clsSmartTime &editor);
    // An amount box of clsEditNumeric: the amount as a Currency; Null shows
    // an empty box.
    static ControlAccess editNumeric(clsEditNumeric &editor);
    // A masked box of clsEditMask: the placeholder characters, blanks where
    // none was typed ("97399    ").
    static ControlAccess editMask(clsEditMask &editor);
    // A coded list (the clsAlias* lists, clsPatientStatus, clsPatientRace):
    // the stored code, or code text; Null for no choice. Showing a value
    // first removes the choice, so a code the list lacks shows no choice
    // (clsPatientStatus chooses its first status for any unknown text).
    template<class List> static ControlAccess codedList(List &list);
    // A check list on its grid (the bound control is the grid): the ticked
    // items, each followed by "~".
    static ControlAccess checkList(CheckListGrid &list);
    // A control of our own whose value is a text read and written by member
    // functions and whose edits a signal announces (sgvCheckBoxGrid: Data,
    // setData, Change).
    template<class Control>
    static ControlAccess textMembers(QString (Control::*getter)(),
        void (Control::*setter)(const QString &), void (Control::*changedSignal)());
    // A check box stored as the office program's Yes (-1) and No (0).
    static ControlAccess yesNo();

    // --- Modifiers -----------------------------------------------------------

    // Only the user's choices in a list count as edits (activated), not the
    // choices the window's own code makes.
    ControlAccess announcingUserChoicesOnly() const;
    // The value is stored empty while the switch is clear: a field of a group
    // switched off keeps its text on screen and is saved cleared.
    ControlAccess storedOnlyWhenChecked(const QAbstractButton *switchBox) const;
    // How a list shows a stored value it has no entry for.
    enum class Unlisted {
        Hidden, // the list shows what its own rule makes of the value
        AsEntry, // an entry of its own at the end of the list, chosen
        AsPlaceholder, // no choice, the placeholder text (its "%1" the value)
    };
    // A list that keeps a stored value it has no entry for (an inactive
    // provider, a status the site no longer offers): the value is stored
    // back unchanged until the user makes another choice. A choice made by
    // code counts as the user's.
    ControlAccess keepingUnlisted(
        Unlisted shown = Unlisted::Hidden, const QString &placeholder = QStringLiteral("%1")) const;

private:
    static ControlAccess listOfCodes(
        std::function<QVariant()> value, std::function<void(const QVariant &)> choose);
};

template<class List> ControlAccess ControlAccess::codedList(List &list)
{
    if constexpr (std::is_same_v<std::decay_t<decltype(list.Value())>, QString>) {
        return listOfCodes([&list] { return QVariant(list.Value()); },
            [&list](const QVariant &value) { list.setValue(Db::textOf(value)); });
    } else {
        return listOfCodes(
            [&list] {
                const std::optional<qint16> chosen = list.Value();
                return chosen ? QVariant(int(*chosen)) : QVariant();
            },
            [&list](const QVariant &value) { list.setValue(code(value)); });
    }
}

template<class Control>
ControlAccess ControlAccess::textMembers(QString (Control::*getter)(),
    void (Control::*setter)(const QString &), void (Control::*changedSignal)())
{
    // The getters of these controls are not const; reading changes nothing.
    const auto of = [](const QWidget *control) {
        return static_cast<Control *>(const_cast<QWidget *>(control));
    };
    return {
        .get = [of, getter](const QWidget *control) { return QVariant((of(control)->*getter)()); },
        .set = [of, setter](QWidget *control,
                   const QVariant &value) { (of(control)->*setter)(Db::textOf(value)); },
        .watch =
            [of, changedSignal](
                QWidget *control, QObject *receiver, const std::function<void()> &changed) {
                QObject::connect(of(control), changedSignal, receiver, changed);
            },
    };
}
