// SPDX-License-Identifier: GPL-2.0-or-later
// The masked field as a user types into it: generated key sequences played
// into the real box of a small window (the masked box, a second field and a
// Save button), each key checked against a reading of the mask written here.
#include "controls/clseditmask.h"

#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"
#include "support/keysequence.h"
#include "support/scriptedmsgbox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// The masks of the five types, as a user sees them: "#" takes a digit, "&"
// any character, every other character is a literal.
const QString Masks[] = {
    u"###-####"_s,
    u"(###) ###-####"_s,
    u"(###) ###-#### x&&&&&"_s,
    u"#####-####"_s,
    u"###-##-####"_s,
};

// What the masked field should do with each key, written from the user's
// side: the box always shows the whole pattern, a key overwrites one place,
// the caret rests only before a place (or at the end), and a key that has no
// meaning where it is typed beeps and changes nothing.
class MaskReading
{
public:
    MaskReading(const QString &mask, const QString &value)
        : m_mask(mask)
    {
        m_text = mask;
        qsizetype next = 0;
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            if (isPlace(i))
                m_text[i] = next < value.size() ? value.at(next++) : u' ';
        }
        m_caret = firstPlaceFrom(0);
    }

    QString text() const { return m_text; }
    int caret() const { return m_caret; }
    int selection() const { return m_selection; }
    QString value() const
    {
        QString value;
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            if (isPlace(i))
                value += m_text.at(i);
        }
        return value;
    }

    // Plays one step: taken, refused with a beep (a key) or refused whole
    // with a message (a paste).
    enum class Outcome { Taken, Beeped, Refused };
    Outcome play(const KeyStep &step)
    {
        switch (step.kind) {
        case KeyStep::Type:
            return type(step.text.at(0)) ? Outcome::Taken : Outcome::Beeped;
        case KeyStep::Paste: {
            // A middle-click at the start of the box puts the caret there
            // first, wherever the paste goes.
            if (step.way == KeyStep::Way::MiddleClick)
                moveTo(0);
            const MaskReading before = *this;
            for (const QChar c : step.text) {
                if (c.unicode() >= 32 && !type(c)) {
                    *this = before;
                    return Outcome::Refused;
                }
            }
            return Outcome::Taken;
        }
        case KeyStep::SelectAll:
            m_caret = 0;
            m_selection = int(m_text.size());
            break;
        case KeyStep::Home:
            moveTo(firstPlaceFrom(0));
            break;
        case KeyStep::End:
            moveTo(int(m_text.size()));
            break;
        case KeyStep::Left: {
            const int before = lastPlaceBefore(m_caret);
            moveTo(before >= 0 ? before : firstPlaceFrom(m_caret));
            break;
        }
        case KeyStep::Right:
            moveTo(firstPlaceFrom(m_caret + 1));
            break;
        case KeyStep::Backspace:
            if (m_selection > 0) {
                blankSelection();
            } else {
                const int before = lastPlaceBefore(m_caret);
                const int at = before >= 0 ? before : firstPlaceFrom(m_caret);
                if (at < m_text.size())
                    m_text[at] = u' ';
                m_caret = at;
            }
            break;
        case KeyStep::Delete:
            *this = MaskReading(m_mask, QString());
            break;
        case KeyStep::Up:
        case KeyStep::Down:
            break; // nothing to do in a one-line field
        }
        return Outcome::Taken;
    }

private:
    bool isPlace(qsizetype i) const
    {
        return i >= 0 && i < m_mask.size() && (m_mask.at(i) == u'#' || m_mask.at(i) == u'&');
    }
    bool takes(qsizetype i, QChar c) const
    {
        if (!isPlace(i))
            return false;
        return m_mask.at(i) == u'&' || (c >= u'0' && c <= u'9');
    }
    // The index of the first place at or after `from`, or the text's length.
    int firstPlaceFrom(int from) const
    {
        for (int i = from; i < m_text.size(); ++i) {
            if (isPlace(i))
                return i;
        }
        return int(m_text.size());
    }
    // The index of the nearest place before the caret, or -1.
    int lastPlaceBefore(int caret) const
    {
        for (int i = caret - 1; i >= 0; --i) {
            if (isPlace(i))
                return i;
        }
        return -1;
    }
    // The literals around the caret: those just before it and those up to
    // the next place. Typing one of them only confirms the pattern.
    bool isLiteralAround(int caret, QChar c) const
    {
        for (int i = caret - 1; i >= 0 && !isPlace(i); --i) {
            if (m_mask.at(i) == c)
                return true;
        }
        for (int i = caret; i < m_mask.size() && !isPlace(i); ++i) {
            if (m_mask.at(i) == c)
                return true;
        }
        return false;
    }
    void moveTo(int caret)
    {
        m_caret = caret;
        m_selection = 0;
    }
    void blankSelection()
    {
        for (int i = m_caret; i < m_caret + m_selection; ++i) {
            if (isPlace(i))
                m_text[i] = u' ';
        }
        moveTo(firstPlaceFrom(m_caret));
    }
    bool type(QChar c)
    {
        const int at = firstPlaceFrom(m_caret);
        const bool placed = takes(at, c);
        if (!placed && !isLiteralAround(m_caret, c))
            return false; // refused: the selection and the caret stay
        if (m_selection > 0)
            blankSelection();
        if (placed) {
            m_text[at] = c;
            m_caret = firstPlaceFrom(at + 1);
        } else {
            m_caret = at;
        }
        return true;
    }

    QString m_mask;
    QString m_text;
    int m_caret = 0;
    int m_selection = 0;
};

// The keys of a table row: characters are typed; "{Home}", "{End}",
// "{Left}", "{Right}", "{Backspace}", "{Delete}", "{Up}", "{Down}",
// "{Ctrl+A}", "{paste:text}" and "{middle-click:text}" (at the start of the
// box, X11 only) are the other steps.
KeySequence keysOf(const QString &script)
{
    static const QRegularExpression token(u"\\{([^}:]*)(?::([^}]*))?\\}|(.)"_s);
    const QHash<QString, KeyStep::Kind> named = {
        { u"Home"_s, KeyStep::Home },
        { u"End"_s, KeyStep::End },
        { u"Left"_s, KeyStep::Left },
        { u"Right"_s, KeyStep::Right },
        { u"Backspace"_s, KeyStep::Backspace },
        { u"Delete"_s, KeyStep::Delete },
        { u"Up"_s, KeyStep::Up },
        { u"Down"_s, KeyStep::Down },
        { u"Ctrl+A"_s, KeyStep::SelectAll },
        { u"paste"_s, KeyStep::Paste },
        { u"middle-click"_s, KeyStep::Paste },
    };
    KeySequence keys;
    for (auto it = token.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.hasCaptured(3)) {
            keys.append(KeyStep { KeyStep::Type, match.captured(3) });
            continue;
        }
        KeyStep step { named.value(match.captured(1)), match.captured(2) };
        if (match.captured(1) == QLatin1String("middle-click"))
            step.way = KeyStep::Way::MiddleClick;
        keys.append(step);
    }
    return keys;
}

enum class Leaving { Tab, Return, SaveClick };

} // namespace

class tst_MaskedKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysReadAsTheMaskReads();
    void namedSequences_data();
    void namedSequences();

private:
    // Shows the value in the box, gives it the focus from the second field
    // and plays the keys; empty when every step matched the reading, else
    // what differed.
    QString playAgainstReading(int type, const QString &value, const KeySequence &keys);
    QString leave(Leaving how);

    std::unique_ptr<QDialog> m_window;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    QPushButton *m_save = nullptr;
    std::unique_ptr<clsEditMask> m_field;
    QString m_saved;
    int m_beeps = 0;
    std::unique_ptr<CoreSession> m_core;
};

void tst_MaskedKeys::init()
{
    m_core.reset();
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
    m_window = std::make_unique<QDialog>();
    m_window->setObjectName(u"frmTest"_s);
    m_box = new QLineEdit(m_window.get());
    m_box->setObjectName(u"cPhone"_s);
    m_next = new QLineEdit(m_window.get());
    m_next->setObjectName(u"cNext"_s);
    m_save = new QPushButton(u"Save"_s, m_window.get());
    m_save->setObjectName(u"cmdSave"_s);
    m_save->setDefault(true);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_next);
    layout->addWidget(m_save);
    m_field = std::make_unique<clsEditMask>();
    connect(m_save, &QPushButton::clicked, this, [this] { m_saved = m_field->Value(); });
    m_window->show();
    m_window->activateWindow(); // an X server may run without a window manager
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_MaskedKeys::cleanup()
{
    m_field.reset();
    m_window.reset();
    m_core.reset();
}

QString tst_MaskedKeys::playAgainstReading(int type, const QString &value, const KeySequence &keys)
{
    m_next->setFocus();
    m_field->MapTextBox(m_box, type);
    m_field->setValue(value);
    m_box->setFocus();
    MaskReading reading(Masks[type], value);
    using Outcome = MaskReading::Outcome;
    for (qsizetype i = 0; i <= keys.size(); ++i) {
        Outcome outcome = Outcome::Taken;
        m_beeps = 0;
        ScriptedMsgBox boxes;
        if (i > 0) {
            try {
                KeySequences::play(m_box, { keys.at(i - 1) });
            } catch (...) {
                return u"an exception left the field"_s;
            }
            outcome = reading.play(keys.at(i - 1));
        }
        const int caret
            = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        const int selected = int(m_box->selectedText().size());
        const int said = int(boxes.prompts().size());
        if (m_box->text() != reading.text() || caret != reading.caret()
            || selected != reading.selection() || (m_beeps > 0) != (outcome == Outcome::Beeped)
            || said != (outcome == Outcome::Refused ? 1 : 0)) {
            static const char *const outcomes[] = { "taken", "beeped", "refused with a message" };
            return u"after %1 step(s): shown \"%2\" caret %3 selected %4 beeps %5 messages "
                   "%6; read \"%7\" caret %8 selected %9 %10"_s.arg(i)
                       .arg(m_box->text())
                       .arg(caret)
                       .arg(selected)
                       .arg(m_beeps)
                       .arg(said)
                       .arg(reading.text())
                       .arg(reading.caret())
                       .arg(reading.selection())
                       .arg(QLatin1String(outcomes[int(outcome)]));
        }
    }
    return QString();
}

QString tst_MaskedKeys::leave(Leaving how)
{
    m_saved = u"<not saved>"_s;
    switch (how) {
    case Leaving::Tab:
        QTest::keyClick(m_box, Qt::Key_Tab);
        QTest::mouseClick(m_save, Qt::LeftButton);
        break;
    case Leaving::Return:
        QTest::keyClick(m_box, Qt::Key_Return);
        break;
    case Leaving::SaveClick:
        QTest::mouseClick(m_save, Qt::LeftButton);
        break;
    }
    return m_saved;
}

// Every key of a generated sequence does what the reading says (or beeps and
// changes nothing), and what Save stores is the reading's value, however the
// field is left.
void tst_MaskedKeys::keysReadAsTheMaskReads()
{
    KeyAlphabet alphabet;
    alphabet.characters = u"0123456789012345678901234567890123456789abxAP/-.,() "_s;
    alphabet.up = 1;
    alphabet.down = 1;
    alphabet.paste = 2;
    alphabet.middleClick = KeySequences::selectionAvailable() ? 2 : 0;
    alphabet.maxSteps = 14;
    alphabet.maxPaste = 16;
    KeySequenceGenerator generator(alphabet, 20260317u);
    std::mt19937 random(generator.seed());
    const QString values[]
        = { QString(), u"5035551234"_s, u"123456789"_s, u"55"_s, u"2125550000Ab1"_s };

    const int count = KeySequenceGenerator::count(10000);
    for (int n = 0; n < count; ++n) {
        const int type = std::uniform_int_distribution<int>(0, 4)(random);
        // A held value fits its pattern (what a longer one shows is not settled).
        const QString value = values[std::uniform_int_distribution<int>(0, 4)(random)].left(
            Masks[type].count(u'#') + Masks[type].count(u'&'));
        const auto how = Leaving(std::uniform_int_distribution<int>(0, 2)(random));
        const KeySequence keys = generator.next();

        QString fault = playAgainstReading(type, value, keys);
        if (fault.isEmpty()) {
            MaskReading reading(Masks[type], value);
            for (const KeyStep &step : keys)
                reading.play(step);
            const QString saved = leave(how);
            if (saved != reading.value())
                fault = u"stored \"%1\", read \"%2\""_s.arg(saved, reading.value());
        }
        if (!fault.isEmpty()) {
            const KeySequence shortest = KeySequences::shrink(keys, [&](const KeySequence &k) {
                return !playAgainstReading(type, value, k).isEmpty();
            });
            QFAIL(qPrintable(u"seed %1, sequence %2, type %3, value \"%4\": %5\n  keys: %6\n  "
                             "shortest: %7 (%8)"_s.arg(generator.seed())
                                 .arg(n)
                                 .arg(type)
                                 .arg(value, fault, KeySequences::describe(keys),
                                     KeySequences::describe(shortest),
                                     playAgainstReading(type, value, shortest))));
        }
    }
}

// The sequences the generated ones found, and the keys staff type every day.
void tst_MaskedKeys::namedSequences_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<QString>("stored");

    QTest::newRow("phone typed with its own punctuation")
        << 1 << ""
        << "(503) 555-1234"
        << "(503) 555-1234" << false << "5035551234";
    QTest::newRow("phone pasted as printed over the whole field")
        << 1 << "2125550000"
        << "{Ctrl+A}{paste:(503) 555-1234}"
        << "(503) 555-1234" << false << "5035551234";
    QTest::newRow("social security number typed with dashes")
        << 4 << ""
        << "123-45-6789"
        << "123-45-6789" << false << "123456789";
    QTest::newRow("ZIP+4 typed with its dash") << 3 << ""
                                               << "97201-1234"
                                               << "97201-1234" << false << "972011234";
    QTest::newRow("a dash where the phone has none beeps, the digits go on")
        << 1 << ""
        << "503-555-1234"
        << "(503) 555-1234" << true << "5035551234";
    QTest::newRow("a point in a ZIP beeps and moves nothing")
        << 3 << ""
        << "972.01"
        << "97201-    " << true << "97201    ";
    QTest::newRow("a letter at a digit place beeps and keeps the selection")
        << 1 << "5035551234"
        << "{Ctrl+A}a"
        << "(503) 555-1234" << true << "5035551234";
    QTest::newRow("a digit past the last place beeps") << 1 << "5035551234"
                                                       << "{End}9"
                                                       << "(503) 555-1234" << true << "5035551234";
    QTest::newRow("an eleventh digit pasted refuses the paste whole")
        << 1 << ""
        << "{paste:50355512349}"
        << "(   )    -    " << false << QString(10, u' ');
    QTest::newRow("a dotted phone pasted is refused whole")
        << 1 << "2125550000"
        << "{Ctrl+A}{paste:503.555.1234}"
        << "(212) 555-0000" << false << "2125550000";
    QTest::newRow("a line break in a pasted phone is passed over")
        << 1 << ""
        << "{paste:503555\n1234}"
        << "(503) 555-1234" << false << "5035551234";
    QTest::newRow("the extension takes the letter x")
        << 2 << ""
        << "5035551234x12"
        << "(503) 555-1234 xx12  " << false << "5035551234x12  ";
    QTest::newRow("Left at the first place stays there; Backspace blanks it")
        << 1 << "5035551234"
        << "{Ctrl+A}{Left}{Backspace}"
        << "( 03) 555-1234" << false << " 035551234";
    QTest::newRow("typing after Ctrl+A and a refused key replaces the whole field")
        << 1 << "5035551234"
        << "{Ctrl+A}x9"
        << "(9  )    -    " << true << "9         ";
    QTest::newRow("a literal pasted over a blank selection ends it")
        << 1 << ""
        << "{Ctrl+A}{paste:(}"
        << "(   )    -    " << false << QString(10, u' ');
    QTest::newRow("Backspace over a blank selection ends it")
        << 4 << ""
        << "{Ctrl+A}{Backspace}{Ctrl+A}{Backspace}"
        << "   -  -    " << false << QString(9, u' ');
    QTest::newRow("Delete clears the whole field") << 4 << "123456789"
                                                   << "{Delete}"
                                                   << "   -  -    " << false << "         ";
}

void tst_MaskedKeys::namedSequences()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(bool, beeps);
    QFETCH(QString, stored);

    const KeySequence steps = keysOf(keys);
    const QString fault = playAgainstReading(type, value, steps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    m_next->setFocus();
    m_field->setValue(value);
    m_box->setFocus();
    m_beeps = 0;
    {
        ScriptedMsgBox boxes;
        KeySequences::play(m_box, steps);
    }
    QCOMPARE(m_box->text(), shown);
    QCOMPARE(m_beeps > 0, beeps);
    QCOMPARE(leave(Leaving::Tab), stored);
}

QTEST_MAIN(tst_MaskedKeys)
#include "tst_maskedkeys.moc"
