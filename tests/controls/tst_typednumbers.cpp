// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditnumeric.h"
#include "controls/clseditpercentfixed.h"

#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"
#include "support/carettext.h"
#include "support/keysequence.h"
#include "support/scriptedmsgbox.h"

#include "platform/vb/currency.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <random>

// The numeric, money and percentage fields, each in a small window with a
// second field and a Save button, typed into with real keys: generated
// sequences of digits, points, commas, signs, blanks, letters, Ctrl+A, the
// caret keys, Backspace, Delete, Up, Down and pastes, ended by Tab, Return or
// Save. What Save stores, what the field shows once left, the beeps and the
// messages are compared with a reading of the same keys written here, which
// never asks the field editors. The named rows are sequences that once went
// wrong.
using namespace Qt::StringLiterals;

namespace {

// --- The reading of typed numbers, written apart from the field editors ---

constexpr qint64 TicksPerUnit = 10000;
// In ten-thousandths this is 922337203685477.5807, so 922337203685477 is the largest whole amount
// that ticksOf() accepts.
constexpr qint64 LargestTicks = std::numeric_limits<qint64>::max();

// What one field takes. readPaste() also builds one with maxUnits 0 to try a paste without the
// maximum.
struct Rule
{
    int decimals = 0; // 0: a whole number ("#,##0"), 2: money ("0.00")
    qint64 maxUnits = 0; // the field's maximum in whole units; 0: none
};

// The amount of a text of digits, grouping commas and at most one point, in
// ten-thousandths; nothing when no currency amount is that large.
std::optional<qint64> ticksOf(const QString &text)
{
    // Empty text leaves both parts at 0 and reads as an amount of 0, which is how a cleared field
    // is stored.
    qint64 whole = 0;
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const QChar c : text) {
        if (c == u',')
            continue;
        if (c == u'.') {
            afterPoint = true;
            continue;
        }
        // Commas and points are dealt with above, so the caller must pass nothing else but digits:
        // digitValue() gives -1 for other characters.
        const int digit = c.digitValue();
        if (afterPoint) {
            // Decimals past the fourth are dropped, not rounded, because a tick is the smallest
            // step.
            if (fractionDigits < 4) {
                fraction = fraction * 10 + digit;
                ++fractionDigits;
            }
        } else {
            // Tested before the multiplication, since a signed overflow afterwards could not be
            // detected reliably.
            if (whole > (LargestTicks - digit) / 10)
                return std::nullopt;
            whole = whole * 10 + digit;
        }
    }
    // Pads the fraction to four digits, so that ".5" counts as 5000 ticks and ".33" as 3300.
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10;
    // The fraction takes part in the limit: 922337203685477.5807 passes, while .5808 brings the
    // quotient down to 922337203685476 and the amount is refused.
    if (whole > (LargestTicks - fraction) / TicksPerUnit)
        return std::nullopt;
    return whole * TicksPerUnit + fraction;
}

// An amount as the field shows it once left: whole units grouped by
// thousands, or units and two decimals.
QString shownAmount(qint64 ticks, int decimals)
{
    if (decimals == 2) {
        // The division drops anything below a cent. 12.5 is 125000 ticks, so 1250 cents, shown as
        // "12.50"; the padding to two digits keeps 1.05 from showing as "1.5".
        const qint64 cents = ticks / 100;
        return u"%1.%2"_s.arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
    }
    // Half a unit is added first, so an amount of 0 or more is rounded half up to whole units.
    const QString digits = QString::number((ticks + TicksPerUnit / 2) / TicksPerUnit);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: "12345" gets
        // one at i = 2, giving "12,345". The test on i keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u',';
        grouped += digits.at(i);
    }
    return grouped;
}

// The text box as the keys leave it.
struct Reading : CaretText
{
    bool pointRefused = false; // the digits typed now belong to a refused fraction
    int beeps = 0;
    QStringList messages;
};

// Refused counts as a beep for a typed key and rejects a whole paste. Capped means the text was
// replaced by the maximum and a message was added, without a beep.
enum class Typed { Taken, Refused, Capped };

// Builds the text the key would give in a copy and writes it back only if the rule allows it, so a
// refused key leaves text, caret and selection as they were. That is why a paste after a refused
// letter still replaces the selection.
Typed typeCharacter(const Rule &rule, Reading &r, QChar c)
{
    const bool digit = c >= u'0' && c <= u'9';
    // This returns without touching pointRefused, so after a refused comma the digits go on: "1,5"
    // gives 15 with one beep.
    if (!digit && c != u'.')
        return Typed::Refused;
    if (digit && r.pointRefused)
        return Typed::Refused;
    QString next = r.text;
    // Without a selection the character goes to the end, wherever the caret is: "1234", Home, ".5"
    // reads 1234.5.
    qsizetype at = next.size();
    if (r.hasSelection()) {
        next.remove(r.selectionStart(), r.selectionEnd() - r.selectionStart());
        at = r.selectionStart();
    }
    next.insert(at, c);
    const qsizetype point = next.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : next.size() - point - 1;
    if (!digit) {
        // The last test matters when a point replaces a selection with digits behind it: it may
        // not leave more decimals than the rule allows. A whole-number field refuses every point.
        if (rule.decimals == 0 || next.count(u'.') > 1 || decimals > rule.decimals) {
            // The digits that follow are refused too, otherwise "250.00" in a whole-number field
            // would become 25000. It gives 250 and three beeps instead.
            r.pointRefused = true;
            return Typed::Refused;
        }
    } else if (decimals > rule.decimals || !ticksOf(next)) {
        // A digit refused here does not set pointRefused. Each further digit is judged again and
        // beeps by itself.
        return Typed::Refused;
    }
    r.text = next;
    r.moveTo(next.size());
    // ticksOf() cannot be empty here, because the branch above has already refused a digit that
    // makes the amount too large. The comparison is in ticks, so "100.5" exceeds a maximum of 100
    // while "100." does not.
    if (digit && rule.maxUnits > 0 && *ticksOf(next) > rule.maxUnits * TicksPerUnit) {
        r.messages << u"Value cannot exceed %1"_s.arg(rule.maxUnits);
        // The whole text is replaced, decimals included, and the caret goes behind it. A further
        // digit typed there exceeds the maximum again and adds another message.
        r.text = QString::number(rule.maxUnits);
        r.moveTo(r.text.size());
        return Typed::Capped;
    }
    return Typed::Taken;
}

// An amount written with its thousands grouped ("12,345", "1,234.50"): the
// paste takes it without the commas.
bool groupedAmount(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() > 2)
        return false;
    const QStringList groups = parts.constFirst().split(u',');
    // Text without a comma in its whole part is not grouped. This also covers ".1,7", whose comma
    // then stays in and gets the paste refused.
    if (groups.size() < 2)
        return false;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString &group = groups.at(i);
        // The first group has one to three digits and the others exactly three, so "12,345" passes
        // and "1,5" does not.
        const bool sized = i == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3;
        if (!sized
            || !std::all_of(group.cbegin(), group.cend(), [](QChar c) { return c.isDigit(); }))
            return false;
    }
    // An empty fraction passes as well, since all_of() is true for no characters: "1,234." counts
    // as grouped.
    return parts.size() == 1 || std::all_of(parts.at(1).cbegin(), parts.at(1).cend(), [](QChar c) {
        return c.isDigit();
    });
}

// A paste, by Ctrl+V or by a middle-click at the start of the box (which
// drops the selection first, wherever the paste goes): its characters typed,
// or, when a typed key would refuse any of them, nothing at all and a message.
void readPaste(const Rule &rule, Reading &r, const KeyStep &step)
{
    if (step.way == KeyStep::Way::MiddleClick)
        r.moveTo(0);
    // Blanks around the amount are dropped, but blanks inside stay and refuse the paste. Text of
    // blanks alone types nothing and gives no message.
    QString text = step.text.trimmed();
    if (groupedAmount(text))
        text.remove(u',');
    // A character a key would refuse refuses it all, even one after the
    // digit that reaches the maximum.
    Reading unlimited = r;
    unlimited.pointRefused = false; // a paste is an edit
    for (const QChar c : std::as_const(text)) {
        // The trial runs on the copy with the maximum switched off, so the text is never replaced
        // halfway and each character is judged against all those before it. The decimals and the
        // largest currency amount still count.
        if (!c.isPrint()
            || typeCharacter(Rule { rule.decimals, 0 }, unlimited, c) == Typed::Refused) {
            // The message quotes the text as pasted, before its commas were removed, with runs of
            // white space reduced to one blank and at most 40 characters kept.
            QString named = step.text.simplified();
            if (named.size() > 40)
                named = named.left(40) + u"..."_s;
            r.messages << u"\"%1\" is not what this field takes.  Nothing was pasted."_s.arg(named);
            return;
        }
    }
    // The paste is accepted and starts without a refused fraction: "3." in a whole-number field
    // followed by a pasted "12" gives 312, with one beep for the point.
    r.pointRefused = false;
    for (const QChar c : std::as_const(text)) {
        // Stopping here gives one message per paste. Of a pasted "999999" the fifth 9 reaches the
        // maximum of 32767 and the sixth is not typed.
        if (typeCharacter(rule, r, c) == Typed::Capped)
            break;
    }
}

// Applies one key to the reading. A typed character returns early so that pointRefused lasts into
// the next one; the other keys reach the reset at the end.
void readStep(const Rule &rule, Reading &r, const KeyStep &step)
{
    switch (step.kind) {
    case KeyStep::Type:
        // Only a refusal beeps. A capped digit has already added its message.
        if (typeCharacter(rule, r, step.text.at(0)) == Typed::Refused)
            ++r.beeps;
        return;
    case KeyStep::Paste:
        readPaste(rule, r, step);
        break;
    case KeyStep::SelectAll:
        r.selectAll();
        break;
    case KeyStep::Home:
    case KeyStep::End:
    case KeyStep::Left:
    case KeyStep::Right:
        r.moveCaret(step.kind);
        break;
    case KeyStep::Backspace:
        r.backspace();
        break;
    case KeyStep::Delete:
        // Delete empties the whole box, whatever is selected and wherever the caret stands.
        r.text.clear();
        r.moveTo(0);
        break;
    case KeyStep::Up:
    case KeyStep::Down:
        break;
    }
    // Every key but a typed character ends a refused fraction.
    r.pointRefused = false;
}

// --- The fields, typed into ---

enum class Kind { Numeric, Money, Percent };
// The order matters: describe() uses the value as an index into its names, and checkProperty()
// casts a number from 0 to 2 to it.
enum class Ending { Tab, Return, Save };

struct Entry
{
    qint64 heldTicks = 0; // the value the field holds when the keys start
    int method = 0; // a percentage field's method: 0 "%" (capped at 100), 1 "$"
    KeySequence keys;
    Ending ending = Ending::Tab;
};

// What is compared for one entry. The defaulted equality covers all four members, so a wrong beep
// count fails a test just as a wrong amount does.
struct Outcome
{
    qint64 storedTicks = 0;
    QString shown; // the field's text once left
    int beeps = 0;
    QStringList messages;

    bool operator==(const Outcome &) const = default;
};

// These limits must match what openWindow() maps for the same kind, or the reading and the field
// would follow different rules.
Rule ruleOf(Kind kind, int method)
{
    switch (kind) {
    case Kind::Numeric:
        return Rule { 0, 32767 }; // the deductible
    case Kind::Money:
        return Rule { 2, 0 };
    case Kind::Percent:
        return Rule { 2, method == 0 ? 100 : 0 };
    }
    return Rule();
}

// Gives the outcome from the keys alone, without a window. It starts from the text as shown,
// grouping included: holding 1234, End and 5 give "1,2345", which reads as 12345 because ticksOf()
// skips commas.
Outcome expected(Kind kind, const Entry &entry)
{
    const Rule rule = ruleOf(kind, entry.method);
    Reading r;
    r.text = shownAmount(entry.heldTicks, rule.decimals);
    r.anchor = 0; // coming into the field selects it all
    r.cursor = r.text.size();
    for (const KeyStep &step : entry.keys)
        readStep(rule, r, step);
    // A text too large to be an amount would give -1 tick, which no typed text can stand for.
    const qint64 stored = ticksOf(r.text).value_or(-1);
    return Outcome { stored, shownAmount(stored, rule.decimals), r.beeps, r.messages };
}

QString describe(const Outcome &o)
{
    return u"stores %1, shows \"%2\", %3 beeps, messages [%4]"_s.arg(
        Currency::fromTicks(o.storedTicks).toString(), o.shown, QString::number(o.beeps),
        o.messages.join(u"; "_s));
}

QString describe(const Entry &entry)
{
    static const char *const endings[] = { "Tab", "Return", "Save" };
    return u"holding %1%2: %3 <%4>"_s.arg(Currency::fromTicks(entry.heldTicks).toString(),
        entry.method == 1 ? u" as $"_s : QString(), KeySequences::describe(entry.keys),
        QLatin1String(endings[int(entry.ending)]));
}

// The keys of a named row: characters are typed; <A> is Ctrl+A, <H> Home,
// <E> End, <L> Left, <R> Right, <B> Backspace, <D> Delete, <U> Up, <N> Down
// and <P:text> pastes the text.
KeySequence keysOf(const QString &script)
{
    KeySequence keys;
    for (qsizetype i = 0; i < script.size(); ++i) {
        // A "<" at the very end is typed as a character. Any other one starts a token and needs a
        // ">" behind it, so pasted text cannot contain ">".
        if (script.at(i) != u'<' || i + 1 == script.size()) {
            keys.append(KeyStep { KeyStep::Type, QString(script.at(i)) });
            continue;
        }
        const qsizetype close = script.indexOf(u'>', i);
        const QString token = script.mid(i + 1, close - i - 1);
        // The loop's own step then moves past the ">".
        i = close;
        if (token.startsWith(u"P:"_s)) {
            // The text keeps its blanks, which lets a row test that the paste trims them.
            keys.append(KeyStep { KeyStep::Paste, token.mid(2) });
            continue;
        }
        static const QList<std::pair<QChar, KeyStep::Kind>> named {
            { u'A', KeyStep::SelectAll },
            { u'H', KeyStep::Home },
            { u'E', KeyStep::End },
            { u'L', KeyStep::Left },
            { u'R', KeyStep::Right },
            { u'B', KeyStep::Backspace },
            { u'D', KeyStep::Delete },
            { u'U', KeyStep::Up },
            { u'N', KeyStep::Down },
        };
        // A token that matches no letter adds no key.
        for (const auto &[letter, kind] : named) {
            if (token == QString(letter))
                keys.append(KeyStep { kind, QString() });
        }
    }
    return keys;
}

qint64 ticks(const char *amount)
{
    return Currency::fromString(QString::fromLatin1(amount)).ticks();
}

// The wording has to stay the same as in readPaste(), because messages are compared as whole
// strings.
QString refusedPaste(const char *pasted)
{
    return u"\"%1\" is not what this field takes.  Nothing was pasted."_s.arg(
        QString::fromLatin1(pasted));
}

// One row of the tables. It has no member for the text shown: checkRow() derives that from the
// stored amount.
struct NamedRow
{
    const char *held;
    int method;
    const char *keys;
    Ending ending;
    const char *stored;
    int beeps;
    QStringList messages;
};

} // namespace

// Lets the row be a test data column. It has to stand outside the unnamed namespace, after the
// type is complete.
Q_DECLARE_METATYPE(NamedRow)

class tst_TypedNumbers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void numeric_data();
    void numeric() { checkRow(Kind::Numeric); }
    void money_data();
    void money() { checkRow(Kind::Money); }
    void percent_data();
    void percent() { checkRow(Kind::Percent); }

    void numericProperty() { checkProperty(Kind::Numeric, 710301); }
    void moneyProperty() { checkProperty(Kind::Money, 710302); }
    void percentProperty() { checkProperty(Kind::Percent, 710303); }

private:
    void openWindow(Kind kind);
    clsEditNumeric &editor();
    Outcome type(const Entry &entry);
    void checkRow(Kind kind);
    void checkProperty(Kind kind, quint32 seed);

    std::unique_ptr<CoreSession> m_core;
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_next = nullptr;
    QPushButton *m_save = nullptr;
    std::unique_ptr<clsEditNumeric> m_numeric;
    std::unique_ptr<clsEditPercentFixed> m_percent;
    Currency m_saved;
    int m_beeps = 0;
};

void tst_TypedNumbers::init()
{
    // The old session is destroyed before the next is built, so the two never exist together.
    m_core.reset();
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
}

void tst_TypedNumbers::cleanup()
{
    // The editors go before the window that owns their text box. Both pointers must be empty for
    // the next test, since editor() picks the percentage editor whenever there is one.
    m_numeric.reset();
    m_percent.reset();
    m_window.reset();
    m_core.reset();
}

void tst_TypedNumbers::openWindow(Kind kind)
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_box = new QLineEdit(m_window.get());
    layout->addWidget(m_box);
    m_next = new QLineEdit(m_window.get());
    m_next->setObjectName(u"cNext"_s);
    layout->addWidget(m_next);
    m_save = new QPushButton(u"Save"_s, m_window.get());
    m_save->setObjectName(u"cSave"_s);
    layout->addWidget(m_save);
    // The editor is looked up at the click, so the connection can be made before the editor
    // exists.
    connect(m_save, &QPushButton::clicked, this, [this] { m_saved = editor().Value(); });
    switch (kind) {
    case Kind::Numeric:
        m_box->setObjectName(u"cDeductible"_s);
        m_numeric = std::make_unique<clsEditNumeric>();
        m_numeric->MapTextBox(m_box, std::nullopt, 32767.0f);
        break;
    case Kind::Money:
        m_box->setObjectName(u"cMinPymtAmt"_s);
        m_numeric = std::make_unique<clsEditNumeric>();
        m_numeric->MapTextBox(m_box, u"ShortCurrency"_s);
        break;
    case Kind::Percent: {
        m_box->setObjectName(u"cCoPay"_s);
        auto *method = new QComboBox(m_window.get());
        method->setObjectName(u"cCoPayType"_s);
        // Places the method between the amount and the second field.
        layout->insertWidget(1, method);
        m_percent = std::make_unique<clsEditPercentFixed>();
        m_percent->MapControls(m_box, method);
        break;
    }
    }
    m_window->show();
    m_window->activateWindow(); // an X server may run without a window manager
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

clsEditNumeric &tst_TypedNumbers::editor()
{
    return m_percent ? m_percent->Amount() : *m_numeric;
}

// Plays one entry into the open window, which is used again for the next one, so everything an
// earlier entry left has to be reset here first.
Outcome tst_TypedNumbers::type(const Entry &entry)
{
    ScriptedMsgBox boxes;
    m_next->setFocus();
    // The amount is 0 while the method changes, so that an amount left from the entry before, such
    // as 1234.56, is not in the field when it becomes a percentage. The held value follows once
    // the method is set.
    editor().setValue(Currency());
    if (m_percent)
        m_percent->setMethod(entry.method);
    editor().setValue(Currency::fromTicks(entry.heldTicks));
    // If Save stores nothing, -1 tick remains and the comparison fails, where a stored 0 could
    // have passed unnoticed.
    m_saved = Currency::fromTicks(-1);
    // Reset after the values are set, so that only the keys count.
    m_beeps = 0;
    // The reason matters: a line edit selects all its text when Tab brings the focus, and
    // expected() starts from that selection.
    m_box->setFocus(Qt::TabFocusReason);
    KeySequences::play(m_box, entry.keys);
    if (entry.ending == Ending::Tab)
        QTest::keyClick(m_box, Qt::Key_Tab);
    else if (entry.ending == Ending::Return)
        QTest::keyClick(m_box, Qt::Key_Return);
    // Save is clicked after every ending. Tab and Return only leave the field before it, while for
    // Ending::Save the click itself has to do so.
    QTest::mouseClick(m_save, Qt::LeftButton);
    // A field that kept the focus reports a text no amount can equal, so the entry fails even if
    // the stored value is right.
    return Outcome { m_saved.ticks(), m_box->hasFocus() ? u"(still in the field)"_s : m_box->text(),
        m_beeps, boxes.prompts() };
}

void tst_TypedNumbers::numeric_data()
{
    QTest::addColumn<NamedRow>("row");
    const QString over = u"Value cannot exceed 32767"_s;
    QTest::newRow("250.00: the point and its fraction refused")
        << NamedRow { "500", 0, "<A>250.00", Ending::Tab, "250", 3, {} };
    // The point and the 5 each beep.
    QTest::newRow("3.5 is 3, the 5 refused")
        << NamedRow { "500", 0, "<A>3.5", Ending::Save, "3", 2, {} };
    QTest::newRow("a pasted 250.00 is refused whole, the value kept") << NamedRow { "500", 0,
        "<A><P:250.00>", Ending::Return, "500", 0, { refusedPaste("250.00") } };
    // After "3" and two beeps, Backspace removes the 3 and ends the refusal, so 4 and 5 are taken.
    QTest::newRow("Backspace ends a refused fraction")
        << NamedRow { "500", 0, "<A>3.5<B>45", Ending::Tab, "45", 2, {} };
    QTest::newRow("a comma beeps, the digits go on")
        << NamedRow { "500", 0, "<A>1,5", Ending::Tab, "15", 1, {} };
    QTest::newRow("digits after the shown grouping")
        << NamedRow { "1234", 0, "<E>5", Ending::Tab, "12345", 0, {} };
    QTest::newRow("past the maximum: the message, then the maximum")
        << NamedRow { "500", 0, "<A>40000", Ending::Tab, "32767", 0, { over } };
    QTest::newRow("a paste stops at the maximum's message")
        << NamedRow { "500", 0, "<A><P:99999>", Ending::Tab, "32767", 0, { over } };
    // The keys do not begin with Ctrl+A here because coming into the field has already selected
    // everything.
    QTest::newRow("a pasted .1,7 is refused whole, the value kept")
        << NamedRow { "250", 0, "<P:.1,7>", Ending::Save, "250", 0, { refusedPaste(".1,7") } };
    QTest::newRow("an amount pasted as the field shows it")
        << NamedRow { "500", 0, "<A><P:12,345>", Ending::Tab, "12345", 0, {} };
    QTest::newRow("a paste ends a refused fraction")
        << NamedRow { "500", 0, "<A>3.<P:12>", Ending::Tab, "312", 1, {} };
    QTest::newRow("Delete clears: 0") << NamedRow { "500", 0, "<D>", Ending::Save, "0", 0, {} };
}

void tst_TypedNumbers::money_data()
{
    QTest::addColumn<NamedRow>("row");
    QTest::newRow("12.345: the third decimal beeps")
        << NamedRow { "12.5", 0, "<A>12.345", Ending::Tab, "12.34", 1, {} };
    QTest::newRow("a pasted 12.345 is refused whole, never rounded") << NamedRow { "12.5", 0,
        "<A><P:12.345>", Ending::Save, "12.5", 0, { refusedPaste("12.345") } };
    // Stored as 3300 ticks, so the field shows "0.33" once left.
    QTest::newRow("a pasted .33 replaces the selection")
        << NamedRow { "99.99", 0, "<P:.33>", Ending::Return, "0.33", 0, {} };
    // Fourteen nines fit. The fifteenth would make 999999999999999, above the largest amount of
    // 922337203685477, and so would the sixteenth, which is tried at the same place.
    QTest::newRow("sixteen nines: the digits past the largest amount beep")
        << NamedRow { "0", 0, "<A>9999999999999999", Ending::Tab, "99999999999999", 2, {} };
    QTest::newRow("the largest whole amount is taken")
        << NamedRow { "0", 0, "<A>922337203685477", Ending::Tab, "922337203685477", 0, {} };
    QTest::newRow("a second point and its digits refused")
        << NamedRow { "12.5", 0, "<A>1.2.3", Ending::Tab, "1.2", 2, {} };
    QTest::newRow("a point goes to the end wherever the caret")
        << NamedRow { "0", 0, "<A>1234<H>.5", Ending::Tab, "1234.5", 0, {} };
    QTest::newRow("a pasted text of letters keeps the value")
        << NamedRow { "12.5", 0, "<A><P:abc>", Ending::Tab, "12.5", 0, { refusedPaste("abc") } };
    QTest::newRow("a paste after a refused key replaces the selection")
        << NamedRow { "12.5", 0, "<A>x<P: 42.5 >", Ending::Return, "42.5", 1, {} };
}

void tst_TypedNumbers::percent_data()
{
    QTest::addColumn<NamedRow>("row");
    const QString over = u"Value cannot exceed 100"_s;
    QTest::newRow("101 is capped at 100")
        << NamedRow { "10", 0, "<A>101", Ending::Tab, "100", 0, { over } };
    // "100" and "100." are within the cap; the 5 makes 100.5, so the message comes there and the
    // text goes back to "100".
    QTest::newRow("100.5: the cap's message at the 5")
        << NamedRow { "10", 0, "<A>100.5", Ending::Tab, "100", 0, { over } };
    QTest::newRow("12.345: the third decimal beeps")
        << NamedRow { "10", 0, "<A>12.345", Ending::Tab, "12.34", 1, {} };
    QTest::newRow("as $, a pasted -.62 is refused whole") << NamedRow { "99.99", 1, "<P:-.62>",
        Ending::Return, "99.99", 0, { refusedPaste("-.62") } };
    QTest::newRow("as $, 150 is taken")
        << NamedRow { "10", 1, "<A>150", Ending::Save, "150", 0, {} };
}

// Checks the row twice, against the real field and against expected(). The second check keeps a
// mistake in the reading from passing unnoticed into the generated tests, which have nothing else
// to compare with.
void tst_TypedNumbers::checkRow(Kind kind)
{
    QFETCH(NamedRow, row);
    openWindow(kind);
    const Entry entry { ticks(row.held), row.method, keysOf(QString::fromLatin1(row.keys)),
        row.ending };
    const Outcome seen = type(entry);
    const int decimals = ruleOf(kind, row.method).decimals;
    const Outcome want { ticks(row.stored), shownAmount(ticks(row.stored), decimals), row.beeps,
        row.messages };
    QVERIFY2(seen == want, qPrintable(describe(seen) + u", not "_s + describe(want)));
    // The reading agrees with the row.
    QVERIFY2(expected(kind, entry) == want, qPrintable(describe(expected(kind, entry))));
}

void tst_TypedNumbers::checkProperty(Kind kind, quint32 seed)
{
    openWindow(kind);
    KeyAlphabet alphabet;
    // Digits fill 40 of the 51 places; the rest are points, commas, signs, a blank and letters.
    alphabet.characters = u"0123456789012345678901234567890123456789....,,-- xA"_s;
    alphabet.up = 1;
    alphabet.down = 1;
    alphabet.paste = 2;
    // A middle-click pastes the selection, so it is left out where the platform has none.
    alphabet.middleClick = KeySequences::selectionAvailable() ? 2 : 0;
    alphabet.maxPaste = 8;
    KeySequenceGenerator generator(alphabet, seed);
    // Seeded with the generator's own seed, the one a failure prints, so that one number brings
    // back both the keys and the draws made here.
    std::mt19937 draw(generator.seed());
    // Whole amounts up to the maximum for the numeric field, amounts with decimals for the other
    // two.
    const QList<qint64> held = kind == Kind::Numeric
        ? QList<qint64> { 0, ticks("250"), ticks("1234"), ticks("32767") }
        : QList<qint64> { 0, ticks("12.5"), ticks("99.99"), ticks("1234.56") };
    const auto pick
        = [&draw](int count) { return std::uniform_int_distribution<int>(0, count - 1)(draw); };

    const int count = KeySequenceGenerator::count(10000);
    for (int i = 0; i < count; ++i) {
        Entry entry;
        // The order of the draws is part of what a seed stands for: moving, adding or removing one
        // changes every later entry.
        entry.heldTicks = held.at(pick(int(held.size())));
        entry.method = kind == Kind::Percent ? pick(2) : 0;
        if (entry.method == 0 && kind == Kind::Percent)
            entry.heldTicks = std::min(entry.heldTicks, ticks("100"));
        entry.ending = Ending(pick(3));
        entry.keys = generator.next();
        // Only the keys vary. The held value, method and ending stay those of the failing entry
        // while shrink() looks for a shorter sequence that still fails.
        const auto fails = [&](const KeySequence &keys) {
            Entry tried = entry;
            tried.keys = keys;
            try {
                return type(tried) != expected(kind, tried);
            } catch (...) {
                return true; // nothing may escape the field
            }
        };
        if (!fails(entry.keys))
            continue;
        entry.keys = KeySequences::shrink(entry.keys, fails);
        // This text stays if the shortened keys throw again when they are replayed for the
        // message.
        QString seen = u"an exception"_s;
        try {
            seen = describe(type(entry));
        } catch (...) { }
        // QFAIL leaves the function, so the run ends at the first failing sequence.
        QFAIL(qPrintable(u"seed %1, sequence %2: %3 %4, not %5"_s.arg(generator.seed())
                             .arg(i)
                             .arg(describe(entry), seen, describe(expected(kind, entry)))));
    }
}

QTEST_MAIN(tst_TypedNumbers)
#include "tst_typednumbers.moc"
