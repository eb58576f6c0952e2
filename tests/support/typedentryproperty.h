// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "support/keysequence.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractButton;

// The property the field editors' tests check over generated key sequences:
// keys played into a field over a value it holds, the field left and the
// window saved, and what the save stores compared with a reading of the same
// keys written in the test.
namespace TypedEntryProperty {

// How the field is left after the keys, before the press on Save.
enum class Leaving { Tab, Return, Save };

// Leaves `field` with Tab or Return (nothing for Save), then presses `save`
// as the mouse does: it takes the focus first, then saves.
void leaveAndSave(QWidget *field, Leaving leaving, QAbstractButton *save);

// What the field did with the keys: the value saved (the held one when the
// save was refused), the beeps of the keys, and whether it told the user.
struct Played
{
    QVariant stored;
    int beeps = 0;
    bool told = false;
};

// What the reading gives: the value (nothing: refused) and the beeps.
struct Read
{
    std::optional<QVariant> value;
    int beeps = 0;
};

// What is wrong with `played` against `read` over the value `held`; nothing
// when the field did as read: the value read stored without a word, or a
// refusal told and the held value kept.
std::optional<QString> mismatch(const QVariant &held, const Played &played, const Read &read);

using Check = std::function<std::optional<QString>(
    const KeySequence &keys, const QVariant &held, Leaving leaving)>;

// Plays KeySequenceGenerator::count(10000) sequences from `generator`, over
// the held values in turn and each way of leaving; the first that `check`
// finds wrong is shrunk to its fewest keys and described. Nothing when every
// sequence passed.
std::optional<QString> firstFailure(
    KeySequenceGenerator &generator, const QList<QVariant> &helds, const Check &check);

} // namespace TypedEntryProperty
