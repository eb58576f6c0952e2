// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "fieldevents.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/smartdatetyping.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class FieldEventFilter;
struct LineInsertion;
class QComboBox;
class QLineEdit;

// A range end given to clsSmartDate::ValidateRange: a text box or a text.
struct SmartDateRangeEnd
{
    SmartDateRangeEnd() = default;
    SmartDateRangeEnd(QLineEdit *textBox)
        : box(textBox)
        , given(true)
    { }
    SmartDateRangeEnd(const QString &value)
        : text(value)
        , given(true)
    { }
    QLineEdit *box = nullptr;
    QString text;
    bool given = false;
};

// A keyboard-driven date field on a text box, shown as "mm-dd-yyyy ddd": the
// user overwrites digits at fixed places, steps the date with Up and Down
// (Shift weeks, Ctrl months, both years), types "+3W" or "-1M" relative to the
// shown date, sets today with C, the zero date with Space and the empty date
// with Delete, or picks a day in the calendar ("/" or a double click).
// Binding the box routes its keys and clicks here and runs Validate when the
// box is left. A save of the window asks the
// box for its date first (FieldRefusal::TypedEntry). A date the box cannot
// take is refused with its message and stays as typed, the box keeping the
// focus, and the date the box held stays its value until a date is taken or
// the box is emptied (Delete); a date shown as stored and not typed over is
// never refused. A paste that is no date is refused whole with a message,
// and what the middle button or an input method puts into the box is read
// as a paste. How typed keys read is told with SmartDateTyping and
// SmartDateEngine (docs/typed-dates.md).
//
// The same class computes named date ranges ("Today", "Last Month" ...) from
// the moment it was made, shows them in a From and a Thru box and checks
// ranges typed by hand.
class clsSmartDate : private FieldEvents, public FieldRefusal::TypedEntry
{
public:
    using RangeEnd = SmartDateRangeEnd;

    clsSmartDate();
    ~clsSmartDate() override;
    clsSmartDate(const clsSmartDate &) = delete;
    clsSmartDate &operator=(const clsSmartDate &) = delete;

    void setTextBox(QLineEdit *box);
    QLineEdit *TextBox() const;

    // Null or an empty text shows the empty date, 31 December 9999 the zero
    // date "00-00-0000", any other date "mm-dd-yyyy ddd".
    void setValue(const QVariant &value);
    // The date in the box's first ten characters (at midnight), 31 December
    // 9999 for "00-00-0000", Null for the empty date; while the box shows a
    // text it cannot take, the date it held.
    QVariant Value() const;

    // An empty or zero date passes; a date that is not valid, lies before
    // the first day a date field holds or after the maximum date is
    // reported, kept as typed and given the focus back.
    bool Validate();
    // A date the box holds, or the empty or zero date: true, the date shown
    // as read. Otherwise the message, the text kept and the focus on the box.
    bool takeTyped() override;
    int KeyDown(int keyCode, int shift);
    int KeyPress(int charCode);
    void Click();
    void DblClick();

    void setMaxDate(const QVariant &maxDate);
    // A date that cannot lie ahead (a birth, an accident): the latest date
    // is today, and a later one is refused with this message.
    void refuseFutureDates(const QString &message);
    QDateTime MaxDate() const;
    // The box's date in the text pattern ("yyyy/mm/dd" unless set), or the
    // empty date text.
    QString Text();
    void setTextFormat(const QString &pattern) { m_textFormat = pattern; }

    // Date ranges.
    void setSmartDateCombo(QComboBox *combo);
    void AddSmartDate(const QString &name);
    void setFromTextBox(QLineEdit *box);
    void setThruTextBox(QLineEdit *box);
    // Without a name, the range combo's selected item names the range.
    void CreateDateRange(const QVariant &rangeName = QVariant());
    void DisplayRange(
        QLineEdit *fromBox, QLineEdit *thruBox, const QVariant &rangeName = QVariant());
    bool ValidateRange(const RangeEnd &from = RangeEnd(), const RangeEnd &thru = RangeEnd());
    void setFrom(const QVariant &value) { m_from = value; }
    void setThru(const QVariant &value) { m_thru = value; }
    // With a From box bound, the date read from it (Null when it holds none).
    QVariant From();
    // "mm/dd/yyyy 23:59:59" of Thru; with a Thru box bound, of its date.
    QVariant Thru();
    qint16 DaysInMonth() const;
    QDateTime FirstWeekDay() const;
    QDateTime LastWeekDay() const;
    QDateTime Tomorrow() const;
    QDateTime ReferenceDate() const { return m_reference; }

private:
    int fieldKeyDown(int keyCode, int shift) override { return KeyDown(keyCode, shift); }
    int fieldKeyPress(int charCode) override { return KeyPress(charCode); }
    void fieldLostFocus() override;
    void fieldClick() override { Click(); }
    void fieldDblClick() override { DblClick(); }
    int run(int event, int key, int shift);
    // The message for the box's text, empty when it passes.
    QString refusal(const QString &text) const;
    // A date typed short ("2-14-90") is shown as it is read.
    void showAsRead(const QString &text);
    // A part typed one digit short is read as that digit as the entry ends.
    void finishTyping();
    // The text the box shows is the value last set, not typed over.
    bool isUntouched(const QString &text) const;
    // Takes the text as the box's date, or refuses it with its message.
    bool check(const QString &text);
    // A text pasted: typed into the box character by character, or, when a
    // character has no place or it leaves no date the box takes, refused
    // whole with a message, the box as it was.
    void typePasted(const QString &pasted);
    // What the user put into the box without a key, read as a paste.
    void pasteInsertion(const LineInsertion &insertion);

    QVariant m_from;
    QVariant m_thru;
    QDateTime m_reference;
    QPointer<QLineEdit> m_box;
    QString m_textFormat = QStringLiteral("yyyy/mm/dd");
    QPointer<QComboBox> m_rangeCombo;
    QPointer<QLineEdit> m_fromBox;
    QPointer<QLineEdit> m_thruBox;
    QDateTime m_maxDate;
    QVariant m_held; // the date last shown or taken
    QString m_shown; // the text the value last set showed
    QString m_futureMessage;
    std::unique_ptr<FieldEventFilter> m_filter;
    SmartDateTyping m_typing;
    bool m_pasting = false;
    bool m_pasteRefused = false; // a character of the paste had no place
};
