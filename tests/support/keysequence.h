// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <random>

class QWidget;

// What a user does in a field, step by step: a character typed, an editing
// key, or a paste: by Ctrl+V, or by a middle-click at the start of the
// field's text box that pastes the X11 selection (only where the platform
// has one: under X11). A reading that takes both alike reads a Paste. The property tests of the
// field editors generate such sequences, play them into the real widget and compare what it keeps
// with a reading of the same steps written in the test.
struct KeyStep
{
    enum Kind { Type, SelectAll, Home, End, Left, Right, Backspace, Delete, Up, Down, Paste };
    enum class Way { CtrlV, MiddleClick }; // how a Paste comes
    Kind kind = Type;
    QString text; // the character typed, or the text pasted
    Way way = Way::CtrlV;
};
using KeySequence = QList<KeyStep>;

// What sequences are drawn from: each character of `characters` is typed
// with the same chance; the weights say how often each kind of step comes
// (0: never). A pasted text is drawn from `characters` too.
struct KeyAlphabet
{
    QString characters;
    int type = 20;
    int selectAll = 1;
    int home = 1;
    int end = 1;
    int left = 1;
    int right = 1;
    int backspace = 2;
    int del = 1;
    int up = 0;
    int down = 0;
    int paste = 0;
    int middleClick = 0; // a Paste by middle-click; a weight only where selectionAvailable()
    int maxSteps = 12; // a sequence has 1..maxSteps steps
    int maxPaste = 12; // a pasted text has 0..maxPaste characters
};

// Sequences from a seeded generator: the same seed gives the same sequences.
// The seed is SPINOLOG_PROPERTY_SEED when set (to replay a failure), else
// `defaultSeed`; the count is SPINOLOG_PROPERTY_COUNT when set, else
// `defaultCount`.
class KeySequenceGenerator
{
public:
    KeySequenceGenerator(const KeyAlphabet &alphabet, quint32 defaultSeed);

    KeySequence next();
    quint32 seed() const { return m_seed; }

    static int count(int defaultCount);

private:
    KeyStep::Kind drawKind();
    QChar drawCharacter();
    QString drawText(int maxLength);

    KeyAlphabet m_alphabet;
    quint32 m_seed;
    std::mt19937 m_random;
};

namespace KeySequences {

// The steps as a reader sees them: "1 . 1 5 <Ctrl+A> <paste "12">".
QString describe(const KeySequence &keys);

// True where a middle-click pastes a selection (X11).
bool selectionAvailable();

// Plays the steps into `field` with real key events (a paste through the
// clipboard and Ctrl+V; by middle-click with the X11 selection set, pressed
// and released at the start of the field's text box). The field must have
// the focus.
void play(QWidget *field, const KeySequence &keys);

// The shortest part of `keys` that still fails: drops one step at a time
// while `fails` holds, so that a failure reads as a few keys.
KeySequence shrink(const KeySequence &keys, const std::function<bool(const KeySequence &)> &fails);

} // namespace KeySequences
