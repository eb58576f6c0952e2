// SPDX-License-Identifier: GPL-2.0-or-later
#include "keysequence.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Draws random key sequences from a weighted alphabet, plays them into a widget, prints them and
// cuts a failing one down. The constructor seeds one random engine that all the draws share, so
// their number and order decide what a seed produces: an added or moved draw changes the later
// steps. next() picks a length, then a kind for each step, and a text where the kind needs one.
// describe() and play() read the finished steps, and shrink() tries shorter copies against the
// caller's check.
KeySequenceGenerator::KeySequenceGenerator(const KeyAlphabet &alphabet, quint32 defaultSeed)
    : m_alphabet(alphabet)
{
    bool ok = false;
    // An unset variable or one that is no number leaves ok false, so the default applies; 0 is
    // accepted as a seed.
    const quint32 chosen = qEnvironmentVariable("SPINOLOG_PROPERTY_SEED").toUInt(&ok);
    m_seed = ok ? chosen : defaultSeed;
    m_random.seed(m_seed);
}

int KeySequenceGenerator::count(int defaultCount)
{
    bool ok = false;
    const int chosen = qEnvironmentVariableIntValue("SPINOLOG_PROPERTY_COUNT", &ok);
    // Unlike the seed, a count of zero or less falls back to the default, so a property test does
    // not pass by running nothing.
    return ok && chosen > 0 ? chosen : defaultCount;
}

KeyStep::Kind KeySequenceGenerator::drawKind()
{
    // The order of the entries decides which kind a drawn number stands for, so reordering them
    // changes the sequences of a seed. Both ways of pasting count as one kind here; next() tells
    // them apart.
    const std::pair<KeyStep::Kind, int> weights[] = {
        { KeyStep::Type, m_alphabet.type },
        { KeyStep::SelectAll, m_alphabet.selectAll },
        { KeyStep::Home, m_alphabet.home },
        { KeyStep::End, m_alphabet.end },
        { KeyStep::Left, m_alphabet.left },
        { KeyStep::Right, m_alphabet.right },
        { KeyStep::Backspace, m_alphabet.backspace },
        { KeyStep::Delete, m_alphabet.del },
        { KeyStep::Up, m_alphabet.up },
        { KeyStep::Down, m_alphabet.down },
        { KeyStep::Paste, m_alphabet.paste + m_alphabet.middleClick },
    };
    int total = 0;
    for (const auto &[kind, weight] : weights)
        total += weight;
    // Each kind owns a stretch of 0..total-1 as long as its weight. With the default weights the
    // total is 28: a draw of 21 passes Type (21 - 20 = 1) and SelectAll (1 - 1 = 0) and lands on
    // Home. The weights must not be negative and their sum must be above zero.
    int drawn = std::uniform_int_distribution<int>(0, total - 1)(m_random);
    for (const auto &[kind, weight] : weights) {
        if (drawn < weight)
            return kind;
        drawn -= weight;
    }
    return KeyStep::Type;
}

QChar KeySequenceGenerator::drawCharacter()
{
    const int last = int(m_alphabet.characters.size()) - 1;
    return m_alphabet.characters.at(std::uniform_int_distribution<int>(0, last)(m_random));
}

QString KeySequenceGenerator::drawText(int maxLength)
{
    // The length is drawn before the characters; 0 gives an empty text, so an empty paste can
    // occur.
    const int length = std::uniform_int_distribution<int>(0, maxLength)(m_random);
    QString text;
    for (int i = 0; i < length; ++i)
        text += drawCharacter();
    return text;
}

KeySequence KeySequenceGenerator::next()
{
    // drawCharacter() indexes up to size - 1, which an empty alphabet does not have.
    Q_ASSERT(!m_alphabet.characters.isEmpty());
    const int steps = std::uniform_int_distribution<int>(1, m_alphabet.maxSteps)(m_random);
    KeySequence keys;
    for (int i = 0; i < steps; ++i) {
        KeyStep step;
        step.kind = drawKind();
        if (step.kind == KeyStep::Type)
            step.text = drawCharacter();
        if (step.kind == KeyStep::Paste) {
            // Without middle-clicks nothing more is drawn: the sequences of a
            // seed stay as they were.
            const int paste = m_alphabet.paste + m_alphabet.middleClick;
            // The draw splits pastes by weight: with paste 3 and middleClick 1 it gives 0 to 3,
            // and only 3 becomes a middle-click.
            if (m_alphabet.middleClick > 0
                && std::uniform_int_distribution<int>(0, paste - 1)(m_random) >= m_alphabet.paste)
                step.way = KeyStep::Way::MiddleClick;
            step.text = drawText(m_alphabet.maxPaste);
        }
        keys.append(step);
    }
    return keys;
}

namespace KeySequences {

QString describe(const KeySequence &keys)
{
    QStringList words;
    for (const KeyStep &step : keys) {
        switch (step.kind) {
        case KeyStep::Type:
            // A bare space would be lost among the spaces that join the steps.
            words << (step.text == QLatin1String(" ") ? QStringLiteral("<space>") : step.text);
            break;
        case KeyStep::SelectAll:
            words << QStringLiteral("<Ctrl+A>");
            break;
        case KeyStep::Home:
            words << QStringLiteral("<Home>");
            break;
        case KeyStep::End:
            words << QStringLiteral("<End>");
            break;
        case KeyStep::Left:
            words << QStringLiteral("<Left>");
            break;
        case KeyStep::Right:
            words << QStringLiteral("<Right>");
            break;
        case KeyStep::Backspace:
            words << QStringLiteral("<Backspace>");
            break;
        case KeyStep::Delete:
            words << QStringLiteral("<Delete>");
            break;
        case KeyStep::Up:
            words << QStringLiteral("<Up>");
            break;
        case KeyStep::Down:
            words << QStringLiteral("<Down>");
            break;
        case KeyStep::Paste:
            words << (step.way == KeyStep::Way::MiddleClick
                    ? QStringLiteral("<middle-click \"%1\">")
                    : QStringLiteral("<paste \"%1\">"))
                         .arg(step.text);
            break;
        }
    }
    return words.join(QLatin1Char(' '));
}

bool selectionAvailable()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

void play(QWidget *field, const KeySequence &keys)
{
    for (const KeyStep &step : keys) {
        switch (step.kind) {
        case KeyStep::Type:
            QTest::keyClicks(field, step.text);
            break;
        case KeyStep::SelectAll:
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            break;
        case KeyStep::Home:
            QTest::keyClick(field, Qt::Key_Home);
            break;
        case KeyStep::End:
            QTest::keyClick(field, Qt::Key_End);
            break;
        case KeyStep::Left:
            QTest::keyClick(field, Qt::Key_Left);
            break;
        case KeyStep::Right:
            QTest::keyClick(field, Qt::Key_Right);
            break;
        case KeyStep::Backspace:
            QTest::keyClick(field, Qt::Key_Backspace);
            break;
        case KeyStep::Delete:
            QTest::keyClick(field, Qt::Key_Delete);
            break;
        case KeyStep::Up:
            QTest::keyClick(field, Qt::Key_Up);
            break;
        case KeyStep::Down:
            QTest::keyClick(field, Qt::Key_Down);
            break;
        case KeyStep::Paste:
            if (step.way == KeyStep::Way::MiddleClick) {
                // The field may be a line edit itself or a widget that holds one, such as a spin
                // box; the click has to go to the line edit.
                auto *box = qobject_cast<QLineEdit *>(field);
                if (!box)
                    box = field->findChild<QLineEdit *>();
                // The selection is set before the click, because the click pastes what it holds at
                // that moment.
                QApplication::clipboard()->setText(step.text, QClipboard::Selection);
                QTest::mouseClick(
                    box, Qt::MiddleButton, Qt::NoModifier, QPoint(1, box->height() / 2));
                break;
            }
            QApplication::clipboard()->setText(step.text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        }
    }
}

// Tries the sequence without each step in turn, keeps the first shorter one that still fails and
// starts again from the front, since a step needed before may now be spare. If only B matters in A
// B C, it drops A, then C, and stops when dropping B no longer fails. Each round removes a step,
// so it ends. The full sequence is not checked itself: the caller passes one that fails, and
// `fails` must answer the same for the same keys.
KeySequence shrink(const KeySequence &keys, const std::function<bool(const KeySequence &)> &fails)
{
    KeySequence shortest = keys;
    bool dropped = true;
    while (dropped) {
        dropped = false;
        for (qsizetype i = 0; i < shortest.size(); ++i) {
            KeySequence shorter = shortest;
            shorter.removeAt(i);
            if (fails(shorter)) {
                shortest = shorter;
                dropped = true;
                break;
            }
        }
    }
    return shortest;
}

} // namespace KeySequences
