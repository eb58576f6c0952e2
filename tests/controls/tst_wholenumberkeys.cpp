// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/refusedkeybeep.h"
#include "controls/wholenumberkeys.h"

#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"
#include "support/carettext.h"
#include "support/keysequence.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

// The fields of whole numbers (a spin box; a line edit with an integer
// validator, as the degrees of the orthopaedic tests) typed into with real
// keys: generated sequences of digits, points, commas, signs, letters,
// Ctrl+A, the caret keys, Backspace and Delete. The text the field shows and
// the beeps are compared with a reading of the same keys written here, which
// never asks the field: a point is refused with the digits typed after it
// until a key that is not a character, a comma and every character the field
// cannot hold are refused, each with a beep.
using namespace Qt::StringLiterals;

namespace {

// The largest number the fields take: more digits than a sequence types, so
// that only the characters decide.
constexpr int Largest = 999999999;

struct Reading : CaretText
{
    bool fractionRefused = false;
    int beeps = 0;
    int messages = 0;
    // Where Ctrl+A leaves the caret: a spin box selects from the end back to
    // the start, a line edit from the start to the end.
    bool selectAllBackwards = false;
};

void readStep(Reading &r, const KeyStep &step)
{
    if (step.kind != KeyStep::Type)
        r.fractionRefused = false;
    if (r.moveCaret(step.kind))
        return;
    switch (step.kind) {
    case KeyStep::Type:
        for (const QChar c : step.text) {
            const bool digit = c >= u'0' && c <= u'9';
            if (c == u'.')
                r.fractionRefused = true;
            if (!digit || r.fractionRefused) {
                ++r.beeps;
                continue;
            }
            if (r.hasSelection())
                r.deleteForward();
            r.text.insert(r.cursor, c);
            r.moveTo(r.cursor + 1);
        }
        break;
    case KeyStep::SelectAll:
        r.selectAll(r.selectAllBackwards);
        break;
    case KeyStep::Backspace:
        r.backspace();
        break;
    case KeyStep::Delete:
        r.deleteForward();
        break;
    case KeyStep::Paste: {
        // Digits alone take the selection's place (or the caret's); any
        // other text is refused whole with a message, and the field is as it
        // was.
        const bool digits = std::all_of(
            step.text.cbegin(), step.text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits) {
            ++r.messages;
            break;
        }
        if (r.hasSelection())
            r.deleteForward();
        r.text.insert(r.cursor, step.text);
        r.moveTo(r.cursor + step.text.size());
        break;
    }
    default:
        break;
    }
}

enum class Kind {
    SpinBox,
    ValidatedLine,
    DigitsOnly, // a line edit without a validator of its own (the range-of-motion cell)
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_WholeNumberKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedKeys_data();
    void typedKeys();
    void textWithoutKeys_data();
    void textWithoutKeys();

private:
    std::unique_ptr<CoreSession> m_core;
    int m_beeps = 0;
};

void tst_WholeNumberKeys::init()
{
    m_core = bareCoreSession();
    m_beeps = 0;
    setBeepHandler([this] { ++m_beeps; });
}

void tst_WholeNumberKeys::cleanup()
{
    m_core.reset();
}

void tst_WholeNumberKeys::typedKeys_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("spin box") << Kind::SpinBox << quint32(220501);
    QTest::newRow("line edit of degrees") << Kind::ValidatedLine << quint32(220502);
    QTest::newRow("line edit of digits, pasted into") << Kind::DigitsOnly << quint32(220503);
}

void tst_WholeNumberKeys::typedKeys()
{
    QFETCH(Kind, kind);
    QFETCH(quint32, seed);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *field = nullptr;
    QLineEdit *edit = nullptr;
    std::function<void(const QString &)> hold;
    if (kind == Kind::SpinBox) {
        auto *box = new QSpinBox(&window);
        box->setMaximum(Largest);
        RefusedKeyBeep::watch(*box);
        field = box;
        edit = box->findChild<QLineEdit *>();
        hold = [box](const QString &text) { box->setValue(text.toInt()); };
    } else if (kind == Kind::ValidatedLine) {
        edit = new QLineEdit(&window);
        edit->setValidator(new QIntValidator(0, Largest, edit));
        WholeNumberKeys::install(edit);
        field = edit;
        hold = [edit](const QString &text) { edit->setText(text); };
    } else {
        edit = new QLineEdit(&window);
        WholeNumberKeys::install(edit, WholeNumberKeys::Characters::DigitsOnly);
        field = edit;
        hold = [edit](const QString &text) { edit->setText(text); };
    }
    layout->addWidget(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    KeyAlphabet alphabet;
    alphabet.characters = u"0123456789..,x-"_s;
    alphabet.maxSteps = 7;
    if (kind == Kind::DigitsOnly) {
        alphabet.characters = u"01234567890123456789..,x- e"_s;
        alphabet.paste = 4;
        alphabet.maxPaste = 4;
    }
    KeySequenceGenerator generator(alphabet, seed);
    const QString held = u"30"_s;
    // The field after `keys` over the held value, the caret at its end.
    const auto played = [&](const KeySequence &keys) {
        hold(held);
        QTest::keyClick(field, Qt::Key_End);
        m_beeps = 0;
        ScriptedMsgBox boxes;
        KeySequences::play(field, keys);
        return std::tuple { edit->text(), m_beeps, int(boxes.prompts().size()) };
    };
    const auto read = [&](const KeySequence &keys) {
        Reading r;
        r.selectAllBackwards = kind == Kind::SpinBox;
        r.text = held;
        r.moveTo(held.size());
        for (const KeyStep &step : keys)
            readStep(r, step);
        return std::tuple { r.text, r.beeps, r.messages };
    };
    const auto fails = [&](const KeySequence &keys) { return played(keys) != read(keys); };
    const int count = KeySequenceGenerator::count(kind == Kind::DigitsOnly ? 10000 : 2000);
    for (int i = 0; i < count; ++i) {
        const KeySequence keys = generator.next();
        if (!fails(keys))
            continue;
        const KeySequence shortest = KeySequences::shrink(keys, fails);
        const auto [text, beeps, said] = played(shortest);
        const auto [readText, readBeeps, readSaid] = read(shortest);
        QFAIL(qPrintable(u"seed %1: %2 shows \"%3\" with %4 beeps and %5 messages, read \"%6\" "
                         "with %7 and %8"_s.arg(QString::number(generator.seed()),
                             KeySequences::describe(shortest), text, QString::number(beeps),
                             QString::number(said), readText, QString::number(readBeeps),
                             QString::number(readSaid))));
    }
}

// An input method's text is read as a paste is: digits are taken where they
// go, any other text is refused whole with a message.
void tst_WholeNumberKeys::textWithoutKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("committed digits") << u"5"_s << u"305"_s;
    QTest::newRow("committed 45.5 refused") << u"45.5"_s << u"30"_s;
    QTest::newRow("committed -3 refused") << u"-3"_s << u"30"_s;
}

void tst_WholeNumberKeys::textWithoutKeys()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    WholeNumberKeys::install(edit, WholeNumberKeys::Characters::DigitsOnly);
    layout->addWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setText(u"30"_s);
    edit->end(false);
    ScriptedMsgBox boxes;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(boxes.prompts().size(), shown == u"30"_s ? 1 : 0);
}

QTEST_MAIN(tst_WholeNumberKeys)
#include "tst_wholenumberkeys.moc"
