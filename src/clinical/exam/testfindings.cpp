// SPDX-License-Identifier: GPL-2.0-or-later
#include "testfindings.h"

#include "clinical/exam/clsstfindings.h"
#include "platform/vb/conversion.h"
#include "platform/vb/strings.h"
#include "platform/vb/windows1252.h"

using namespace Qt::StringLiterals;

namespace TestFindings {

namespace {

// Translates a stored test result into lines of readable text. Reader walks the string once: run()
// steps over a marker, reads the code after it and calls the method for that kind of result, which
// moves the position past its body and writes from the current line on. The methods share the
// position, the line number and the list of lines, so each must leave the position where the next
// result begins. Reading a code past the end throws, which ends the walk; TranslateTestFindings()
// then returns the lines finished so far together with the error.
const QString Indent = u"     "_s;

// Any other code gives an empty ending, which the callers take as a result without a sentence.
QString sideEnding(int side)
{
    switch (side) {
    case SideLeft:
        return u" on the left"_s;
    case SideRight:
        return u" on the right"_s;
    case SideBoth:
        return u" bilaterally"_s;
    default:
        return QString();
    }
}

// The translation in progress: the result, the position in it, the lines
// and the line being written.
class Reader
{
public:
    explicit Reader(const QString &result)
        : m_text(result)
    { }

    void run();
    // The line at m_line itself is left out, as run() has already stepped past the last finished
    // one. The padding stands for results at the end that wrote nothing but still count as a line.
    QStringList lines() const
    {
        QStringList used = m_lines.mid(0, m_line);
        while (used.size() < m_line)
            used.append(QString());
        return used;
    }

private:
    int codeAt(qsizetype position) const;
    void setLine(const QString &text);
    void appendToLine(const QString &text);
    // The end of the body that starts at `position`: the next marker after it,
    // or the end of the string.
    qsizetype bodyEnd(qsizetype position) const;
    void side(int code);
    void grade(int code);
    void positive();
    void measured();
    void regions();

    QString m_text;
    qsizetype m_position = 0;
    QStringList m_lines;
    int m_line = 0;
    // Set by positive() and by each named row of measured(), and not cleared afterwards.
    bool m_lineOpen = false;
};

// Gives the Windows-1252 code of the character, or 0 when it has none. A position outside the
// string throws, so callers use this to require a character as well as to read it.
int Reader::codeAt(qsizetype position) const
{
    if (position < 0 || position >= m_text.size())
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            u"Invalid procedure call or argument"_s, u"TranslateTestFindings"_s);
    return Windows1252::fromUnicode(m_text.at(position).unicode()).value_or(0);
}

void Reader::setLine(const QString &text)
{
    // Results without text leave gaps in the list, so it is filled up to the current line before
    // that is written.
    while (m_lines.size() <= m_line)
        m_lines.append(QString());
    m_lines[m_line] = text;
}

void Reader::appendToLine(const QString &text)
{
    while (m_lines.size() <= m_line)
        m_lines.append(QString());
    m_lines[m_line] += text;
}

qsizetype Reader::bodyEnd(qsizetype position) const
{
    // The search begins one character on, so the character at the position itself never ends the
    // body.
    const qsizetype marker = m_text.indexOf(codeChar(Marker), position + 1);
    return marker < 0 ? m_text.size() : marker;
}

void Reader::run()
{
    while (m_position < m_text.size()) {
        if (codeAt(m_position) == Marker)
            ++m_position;
        // A marker at the very end of the string has no code after it and fails here.
        const int code = codeAt(m_position);
        switch (code) {
        case Present:
        case Absent:
        case Negative:
        case AbsentAlt:
            side(code);
            break;
        case GradeNormal:
        case GradeDiminished:
        case GradeExaggerated:
            grade(code);
            break;
        case Positive:
            positive();
            break;
        case Measured:
            measured();
            break;
        case Regions:
            regions();
            break;
        default:
            // An unknown code is passed over one character at a time, each taking an empty line.
            ++m_position;
            break;
        }
        // Every result takes a line of its own, sentence or not.
        ++m_line;
    }
}

void Reader::side(int code)
{
    // Negative may stand without a side. The test for the last character comes first, since
    // codeAt() would throw beyond it.
    if (code == Negative && (m_position == m_text.size() - 1 || codeAt(m_position + 1) == Marker)) {
        setLine(u"Negative"_s);
        ++m_position;
        return;
    }
    const int sideCode = codeAt(++m_position);
    // Moved on before the side is judged, so that an unknown side cannot hold up the walk.
    ++m_position;
    const QString ending = sideEnding(sideCode);
    if (ending.isEmpty())
        return;
    QString word;
    switch (code) {
    case Present:
        word = u"Present"_s;
        break;
    case Negative:
        word = u"Negative"_s;
        break;
    default:
        word = u"Absent"_s;
        break;
    }
    setLine(word + ending);
}

void Reader::grade(int code)
{
    // Grade results take three characters: code, grade and side. With the grade "2" and the right
    // side, a diminished one reads "Diminished grade 2 on the right".
    codeAt(m_position + 1); // the grade must be there
    const QChar gradeChar = m_text.at(m_position + 1);
    const int sideCode = codeAt(m_position + 2);
    m_position += 3;
    const QString ending = sideEnding(sideCode);
    if (ending.isEmpty())
        return;
    const QString prefix = code == GradeNormal ? u"Normal grade "_s
        : code == GradeDiminished              ? u"Diminished grade "_s
                                               : u"Exaggerated grade "_s;
    setLine(prefix + gradeChar + ending);
}

void Reader::positive()
{
    const qsizetype end = bodyEnd(m_position);
    const QStringList fields = m_text.mid(m_position, end - m_position).split(u'~');
    m_position = end;

    // run() has already moved to a fresh line, so this leaves an empty one before the result once
    // m_lineOpen is set.
    if (m_lineOpen)
        ++m_line;
    const QString first = Vb::trim(fields.at(0));
    // Stays -1 when a side is given but unknown; the result then gets neither a sentence nor its
    // detail lines.
    int sideFound = -1;
    if (first.size() == 1) {
        setLine(u"Positive"_s);
        sideFound = 0;
    } else {
        const int sideCode = Windows1252::fromUnicode(first.at(1).unicode()).value_or(0);
        const QString ending = sideEnding(sideCode);
        if (!ending.isEmpty()) {
            setLine(u"Positive"_s + ending);
            sideFound = sideCode - SideLeft + 1;
        }
    }
    m_lineOpen = true;
    if (sideFound < 0)
        return;
    // Fields are numbered from 1, the first being the code and side; those missing at the end read
    // as empty. A right-sided result with "~mild~30" after it gives "Positive on the right", then
    // "Local response of mild" and "Degree of 30", both indented.
    const auto field = [&fields](int number) {
        return number <= fields.size() ? Vb::trim(fields.at(number - 1)) : QString();
    };
    if (const QString local = field(2); !local.isEmpty()) {
        ++m_line;
        setLine(Indent + u"Local response of "_s + local);
    }
    if (const QString degree = field(3); Vb::isNumeric(QVariant(degree))) {
        ++m_line;
        setLine(Indent + u"Degree of "_s + degree);
    }
    if (const QString radicular = field(4); !radicular.isEmpty()) {
        ++m_line;
        setLine(Indent + u"Radicular response of "_s + radicular);
    }
    if (!field(5).isEmpty()) {
        ++m_line;
        setLine(Indent + u"Regions:"_s);
    }
}

void Reader::measured()
{
    const qsizetype end = bodyEnd(m_position);
    QStringList fields = m_text.mid(m_position + 1, end - m_position - 1).split(u'~');
    fields.removeLast(); // only fields closed by "~"
    m_position = end;

    // "-1" stands for a side without a measurement, as does any text that is not a number.
    const auto hasValue
        = [](const QString &value) { return value != u"-1" && Vb::isNumeric(QVariant(value)); };
    // Fields come in threes: name, left, right. "Grip~40~35~" reads "Grip:  40 on left and 35 on
    // right"; with "-1" on the left it reads "Grip:  35 on right".
    for (qsizetype row = 0; row < fields.size(); row += 3) {
        const QString name = fields.at(row);
        if (name.isEmpty())
            continue;
        // Between the rows of one result this is the step to the next line, as run() moves on only
        // after the whole result.
        if (m_lineOpen)
            ++m_line;
        setLine(name + u':');
        m_lineOpen = true;
        // value() gives an empty text past the end, so a last row with fewer than three fields
        // still gets its name written.
        const QString left = fields.value(row + 1);
        const QString right = fields.value(row + 2);
        const bool leftWritten = hasValue(left);
        if (leftWritten)
            appendToLine(u"  "_s + QString::number(Vb::cInt(QVariant(left))) + u" on left"_s);
        if (hasValue(right))
            appendToLine((leftWritten ? u" and "_s : u"  "_s)
                + QString::number(Vb::cInt(QVariant(right))) + u" on right"_s);
    }
}

void Reader::regions()
{
    const qsizetype end = bodyEnd(m_position);
    const QString body = m_text.mid(m_position + 1, end - m_position - 1);
    m_position = end;
    clsSTFindings findings;
    findings.setData(body);
    // The findings continue at the current line and return the line number to go on from; run()
    // still adds one to it.
    m_line = findings.TranslateFindings(m_lines, m_line);
}

} // namespace

// The result string is Unicode, so a code must be converted before it is searched for: 149, for
// instance, is U+2022 there.
QChar codeChar(int code)
{
    return QChar(Windows1252::toUnicode(static_cast<unsigned char>(code)));
}

Translation TranslateTestFindings(const QString &result)
{
    // Declared outside the try block, so that its lines can still be collected after a failure.
    Reader reader(result);
    Translation translation;
    try {
        reader.run();
    } catch (const SpinologError &error) {
        translation.failure = error;
    }
    translation.lines = reader.lines();
    return translation;
}

} // namespace TestFindings
