// SPDX-License-Identifier: GPL-2.0-or-later
#include "typedentryproperty.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace TypedEntryProperty {

// Checks a field editor against an independent reading of the same keys. firstFailure draws
// sequences and hands each to the caller's check, then shrinks the first failing one; leaveAndSave
// and mismatch are building blocks for such a check.
void leaveAndSave(QWidget *field, Leaving leaving, QAbstractButton *save)
{
    if (leaving == Leaving::Tab) {
        QTest::keyClick(field, Qt::Key_Tab);
        QCoreApplication::processEvents();
    } else if (leaving == Leaving::Return) {
        QTest::keyClick(field, Qt::Key_Return);
    }
    // click() does not move the focus by itself, so it is set first to make the field lose it
    // before the save.
    save->setFocus(Qt::MouseFocusReason);
    save->click();
    QCoreApplication::processEvents();
}

std::optional<QString> mismatch(const QVariant &held, const Played &played, const Read &read)
{
    if (played.beeps != read.beeps)
        return u"beeps %1, read %2"_s.arg(played.beeps).arg(read.beeps);
    // A refusal must both tell the user and leave the held value stored.
    if (!read.value && (!played.told || played.stored != held))
        return u"refused silently or stored %1"_s.arg(played.stored.toString());
    if (read.value && (played.told || played.stored != *read.value))
        return u"stored %1, read %2"_s.arg(played.stored.toString(), read.value->toString());
    return std::nullopt;
}

std::optional<QString> firstFailure(
    KeySequenceGenerator &generator, const QList<QVariant> &helds, const Check &check)
{
    const int count = KeySequenceGenerator::count(10000);
    for (int i = 0; i < count; ++i) {
        const KeySequence keys = generator.next();
        const QVariant held = helds.at(i % helds.size());
        // The way of leaving changes after each full round of held values, so every pairing
        // occurs. With two values, sequences 0 and 1 use Tab, 2 and 3 Return, 4 and 5 Save. The
        // list must not be empty, as its size is a divisor.
        const auto leaving = Leaving(i / helds.size() % 3);
        if (!check(keys, held, leaving))
            continue;
        const KeySequence shortest = KeySequences::shrink(keys,
            [&](const KeySequence &tried) { return check(tried, held, leaving).has_value(); });
        // The shortest sequence is checked once more for its message, with a fallback text if it
        // passes this time.
        return u"seed %1, sequence %2 over %3, left by %4: %5 (%6)"_s.arg(generator.seed())
            .arg(i)
            .arg(held.toString())
            .arg(int(leaving))
            .arg(KeySequences::describe(shortest),
                check(shortest, held, leaving).value_or(u"passed when played again"_s));
    }
    return std::nullopt;
}

} // namespace TypedEntryProperty
