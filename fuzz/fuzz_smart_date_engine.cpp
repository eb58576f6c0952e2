// SPDX-License-Identifier: GPL-2.0-or-later
// What a user does in a date field: any keys, clicks, double clicks and
// calendar choices, from the texts a date field starts with (the empty and
// the zero date, dates at both ends of those it holds). No exception may
// leave the engine, and after every event the field shows the empty or the
// zero date's mask, a date it holds with its weekday, a date being typed, or
// a relative entry after one; what it reads back, shows and says of it is
// had without an exception too.
#include "fieldkeysfuzz.h"

#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/smartdateengine.h"
#include "platform/widgets/smartdatetyping.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace {

QString shown(const QDate &date)
{
    return SmartDateEngine::display(QDateTime(date, QTime(0, 0)));
}

bool canShow(const QString &text, const SmartDateEngine::Context &context)
{
    static const QRegularExpression mask(u"^[0-9 ]{2}-[0-9 ]{2}-[0-9 ]{4}$"_s);
    const QString first = text.left(10);
    if (!mask.match(first).hasMatch())
        return false;
    const QString rest = text.mid(10);
    // A year typed may name a day before the first the field holds: it is
    // shown as typed and refused when the field is left.
    const auto date = SmartDateEngine::formsDate(first);
    if (date && *date > context.lastDate)
        return false;
    if (rest.isEmpty())
        return true;
    // A relative entry: a blank, the sign and the count's digit or a blank.
    if (rest.size() == 3 && rest.at(0) == u' ' && (rest.at(1) == u'+' || rest.at(1) == u'-')
        && (rest.at(2) == u' ' || rest.at(2).isDigit()))
        return true;
    // A date the field holds, with its weekday (31 December 9999 reached
    // by a step shows as a date, not as the zero date it is stored as).
    return date && rest.size() == 4 && rest.at(0) == u' '
        && rest.mid(1) == Vb::weekdayName(date->dayOfWeek() % 7 + 1, true);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FieldKeysFuzz::start("fuzz_smart_date_engine");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::array<QString, 6> starts = {
        SmartDateEngine::emptyText(),
        SmartDateEngine::zeroText(),
        shown(QDate(2026, 12, 14)),
        shown(SmartDateEngine::firstDay()),
        shown(QDate(9995, 12, 31)),
        Vb::format(QDateTime(QDate(9999, 12, 31), QTime(0, 0)), u"mm-dd-yyyy ddd"_s),
    };
    QString text = starts.at(std::size_t(FieldKeysFuzz::startChoice(data, size)) % starts.size());
    int caret = 0;
    int answer = 0;

    SmartDateEngine::Context context;
    context.now = QDateTime(QDate(2026, 12, 15), QTime(10, 30));
    context.maxDate = context.now.addYears(50);
    context.calendar = [&answer](const QDateTime &defaultDate,
                           const QDateTime &maxDate) -> std::optional<QDate> {
        switch (answer) {
        case 1:
            return defaultDate.date();
        case 2:
            return maxDate.date();
        case 3:
            return QDate(1753, 1, 1);
        default:
            return std::nullopt;
        }
    };
    SmartDateTyping typing;

    FieldKeysFuzz::forEachStep(data, size, [&](const FieldKeysFuzz::Step &step) {
        answer = step.calendarAnswer;
        const FieldKeysFuzz::Event made = FieldKeysFuzz::eventOf(step, text.size(), caret);
        const auto event
            = made.keyDown ? SmartDateEngine::Event::KeyDown : SmartDateEngine::Event::KeyPress;
        const int key = made.key;
        const QString before = text;
        try {
            const FieldEdit edit
                = typing.handle(event, text, caret, key, step.shift, context, step.wholeSelected);
            if (edit.beep && edit.text != text)
                FieldKeysFuzz::finding("a refused key changed the date", before, edit.text);
            text = edit.text;
            caret = edit.caret;
            if (caret < 0 || caret > text.size())
                FieldKeysFuzz::finding("the caret lies outside the text", before, text);
            if (!canShow(text, context))
                FieldKeysFuzz::finding("the field shows no date it can show", before, text);
        } catch (...) {
            FieldKeysFuzz::finding("an exception left the date engine", before, text);
        }
    });
    // What the field reads back, shows and says of the date it was left
    // with. Once per input: reading a date back as a moment asks the system
    // for its time zone, which costs more than all the keys before.
    try {
        const QVariant value = SmartDateEngine::valueOf(text);
        SmartDateEngine::display(value);
        SmartDateEngine::validationMessage(text, context.maxDate);
    } catch (...) {
        FieldKeysFuzz::finding("an exception left the date engine", text, text);
    }
    return 0;
}
