// SPDX-License-Identifier: GPL-2.0-or-later
// What a user does in a time field: any keys, clicks and double clicks, from
// the texts a time field starts with. No exception may leave the engine,
// and after every event the field shows the empty or the zero time's mask,
// a time of day, or a time being typed; what it reads back and shows of it
// is had without an exception too.
#include "fieldkeysfuzz.h"

#include "controls/smarttimeengine.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FieldKeysFuzz::start("fuzz_smart_time_engine");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::array<QString, 5> starts = {
        SmartTimeEngine::emptyText(),
        SmartTimeEngine::zeroText(),
        u"09:05:00 AM"_s,
        u"9:05:00 AM"_s,
        u"12:59:59 PM"_s,
    };
    // The mask, or a time with a one-digit hour as a window may set it
    // (kept until a key shows it again).
    static const QRegularExpression mask(u"^(?:[0-9 ]{2}|[0-9]):[0-9 ]{2}:[0-9 ]{2} [AP]M$"_s);
    QString text = starts.at(std::size_t(FieldKeysFuzz::startChoice(data, size)) % starts.size());
    int caret = 0;
    const QDateTime now(QDate(2026, 12, 15), QTime(21, 5, 9));

    FieldKeysFuzz::forEachStep(data, size, [&](const FieldKeysFuzz::Step &step) {
        const FieldKeysFuzz::Event made = FieldKeysFuzz::eventOf(step, text.size(), caret);
        const auto event
            = made.keyDown ? SmartTimeEngine::Event::KeyDown : SmartTimeEngine::Event::KeyPress;
        const int key = made.key;
        const QString before = text;
        try {
            const FieldEdit edit = SmartTimeEngine::handle(event, text, caret, key, now);
            text = edit.text;
            caret = edit.caret;
            if (caret < 0 || caret > text.size())
                FieldKeysFuzz::finding("the caret lies outside the text", before, text);
            if (!mask.match(text).hasMatch())
                FieldKeysFuzz::finding("the field shows no time it can show", before, text);
            SmartTimeEngine::display(SmartTimeEngine::valueOf(text));
            SmartTimeEngine::textOf(text);
            SmartTimeEngine::isAcceptable(text);
        } catch (...) {
            FieldKeysFuzz::finding("an exception left the time engine", before, text);
        }
    });
    return 0;
}
