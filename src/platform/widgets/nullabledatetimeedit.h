// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/fieldrefusal.h"

#include <QDateTimeEdit>
#include <QVariant>

#include <memory>

class InsertionValidator;
class PickerDateTyping;

// A date or time picker that can hold no value. Its "no date" state shows
// blank and reads as Null; a date or time shows in the display format. The
// state is the editor's lowest date-time (noValue(), in the year 100); the calendar
// of an empty picker opens on today's month. Delete, or Backspace over the
// whole date, empties the picker; typing into an empty time picker starts
// from midnight.
//
// A date is typed as in every date field of the program (SmartDateEngine,
// docs/typed-dates.md): month, day and year with or without separators, read
// as typed, the year this one until one is typed; a part selected (the month
// Tab selects) is typed anew; a day that cannot be ("02/29/1990") stays as
// typed and is refused with a message when the picker is left, never moved
// to another day. A save of the window takes the date as typed, or refuses
// it so, before it reads the picker (FieldRefusal::TypedEntry). The pop-up
// calendar is built the first time it is asked for (the arrow, F4,
// Alt+Down, or "/" away from a separator). A paste is typed, key by key, or
// refused whole with a message; what the middle button or an input method
// puts into the line is read as a paste. A stored date is shown and kept as
// it is, one too early to show too.
//
// The value is the user property, so RecordBindings' default access reads
// Null for "no date" and writes Null back as "no date".
class NullableDateTimeEdit : public QDateTimeEdit, public FieldRefusal::TypedEntry
{
    Q_OBJECT
    // The date line's typing sets the picker's date as it is typed.
    friend class PickerDateTyping;
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    enum class Kind { Date, Time };

    explicit NullableDateTimeEdit(Kind kind, QWidget *parent = nullptr);
    ~NullableDateTimeEdit() override;

    // Null while the picker shows no date, else its date-time.
    QVariant value() const;
    // Null or an invalid date-time empties the picker; a date-time (or a
    // text that reads as one) is shown as it is, its date kept by a time
    // picker.
    void setValue(const QVariant &value);
    bool isNull() const;
    void clear() override;

    // A picker that must always hold a date (false) keeps the one it has:
    // Delete empties nothing, and a text emptied by the user is refused when
    // the picker is left, as a day that cannot be is. A value set by the
    // program is shown as it is.
    void setNullable(bool nullable) { m_nullable = nullable; }
    bool isNullable() const { return m_nullable; }

    // The date a time picker gives a time the user typed into it empty: the
    // old engine's day zero, 30 December 1899.
    static QDate timeBaseDate();
    // The lowest date-time: "no date".
    static QDateTime noValue();

    // The date typed and not taken yet becomes the picker's; a text that is
    // no date it can hold is refused with its message and stays, with the
    // focus, for the user to mend (false). Nothing typed: true.
    bool takeTyped() override;

Q_SIGNALS:
    void valueChanged(const QVariant &value);
    // The text changed as the user typed it, before it is taken (a day typed
    // in part): a window marks its record changed, so that closing it asks
    // about what was typed.
    void typed();

protected:
    // What a kind of picker reads from its text; the picker asks these when
    // it is left, on Return and before a save.
    // A text typed and not taken yet: it differs from the value shown.
    virtual bool isTyped() const;
    // True when `typed` can be taken as it stands (or is nothing).
    virtual bool canTake(const QString &typed) const;
    // Takes the text as typed; false, with the message, for a text that is
    // no value the picker can hold (the text stays for the user to mend).
    virtual bool acceptTyped();

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    QDateTime dateTimeFromText(const QString &text) const override;

private:
    void announce();
    // Leaves the empty state for a starting value the user then edits.
    void startValue();
    void openCalendar();
    // Back to a text the picker was left with: the focus and the text as
    // typed, taken or refused with its message.
    bool returnToTyped(const QString &typed);

    // The message for a text the picker cannot take; empty for one it can.
    QString refusal(const QString &text) const;

    Kind m_kind;
    // A date picker's line, typed through the date fields' engine.
    std::unique_ptr<PickerDateTyping> m_dateLine;
    bool m_nullable = true;
    QString m_leftTyped; // the text the picker was last left with, refused
    QVariant m_announced; // the value last announced
    InsertionValidator *m_insertions = nullptr; // a date picker's, owned by it
    QVariant m_unshown; // a value set too early to show, kept while the picker shows none
};
