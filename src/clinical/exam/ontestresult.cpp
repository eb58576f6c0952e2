// SPDX-License-Identifier: GPL-2.0-or-later
#include "ontestresult.h"

#include "clinical/exam/testfindings.h"
#include "platform/vb/windows1252.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace OnTestResult {

namespace {

using TestFindings::codeChar;

// Translates between a Result and its coded string. encode builds one part per finding, then the
// measured rows and the regions, and joins them with the marker; decode walks the string by
// position and lets each code decide how much of what follows belongs to it. Both rest on
// fieldText, which keeps separators and code characters out of free text, so that a code met by
// decode was written as a code.
constexpr QLatin1StringView NoValue("-1");

// The Windows-1252 number of a character; 0 for one the code page lacks.
int code(QChar c)
{
    return Windows1252::fromUnicode(c.unicode()).value_or(0);
}

// Gives -1 past the end, which matches no code, so callers can look ahead at the end of the string
// without a check of their own.
int codeAt(const QString &text, qsizetype position)
{
    return position < text.size() ? code(text.at(position)) : -1;
}

bool isSide(int code)
{
    return code == Left || code == Right || code == Both;
}

// These findings carry a grade character between their code and the side.
bool isGraded(Finding finding)
{
    return finding == Finding::Normal || finding == Finding::Diminished
        || finding == Finding::Exaggerated;
}

// The text from `from` up to the next marker or the end.
QString bodyFrom(const QString &text, qsizetype from, qsizetype &next)
{
    // `from` is a copy, so decode may pass its position as both arguments. `next` is left on the
    // marker itself, which decode's loop then skips.
    const qsizetype marker = text.indexOf(codeChar(TestFindings::Marker), from);
    next = marker < 0 ? text.size() : marker;
    return text.mid(from, next - from);
}

// An empty value, or one with nothing left after cleaning, is written as "-1"; decode turns it
// back into empty text.
QString valueText(const QString &value)
{
    const QString text = fieldText(value).trimmed();
    return text.isEmpty() ? QString(NoValue) : text;
}

} // namespace

QString fieldText(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (QChar c : text) {
        const int number = code(c);
        // A character outside the code page has number 0 and is kept. The range takes some
        // ordinary typography with it: the curly apostrophe is 146, the same number as Right, so
        // it is dropped.
        if (c == u'~' || c == u'>' || c == u'|' || (number >= 136 && number <= 154))
            continue;
        safe += c;
    }
    return safe;
}

// A positive finding on the left with local response "pain", degree "45" and nothing else becomes
// 138, 145, "~pain~45~~~". Empty fields keep their "~", because decode finds each detail by its
// place.
QString encode(const Result &result)
{
    QStringList parts;
    for (const SideFinding &finding : result.findings) {
        QString part = codeChar(int(finding.finding));
        Side side = finding.side;
        if (finding.finding == Finding::Positive) {
            if (side != NoSide)
                part += codeChar(side);
            // Trimmed as the reading trims them, so that a written result
            // reads back as it was written.
            part += u'~' + fieldText(result.localResponse).trimmed() + u'~'
                + fieldText(result.degree).trimmed() + u'~' + fieldText(result.radicular).trimmed()
                + u'~' + (result.regions.isEmpty() ? QString() : u"1"_s) + u'~';
        } else if (finding.finding == Finding::Negative) {
            if (side != NoSide)
                part += codeChar(side);
        } else {
            // These findings always name their side.
            if (side == NoSide)
                side = Both;
            if (isGraded(finding.finding)) {
                const QString grade = finding.grade.isNull() ? QString() : fieldText(finding.grade);
                // A missing grade is written as "0", since decode takes the next character as the
                // grade whatever it is and would otherwise swallow the side.
                part += grade.isEmpty() ? QChar(u'0') : grade.at(0);
            }
            part += codeChar(side);
        }
        parts.append(part);
    }
    if (!result.measured.isEmpty()) {
        // Each row is three fields, each closed by "~": Flexion with 40 on the left and nothing on
        // the right gives "Flexion~40~-1~".
        QString part = codeChar(TestFindings::Measured);
        for (const MeasuredRow &row : result.measured)
            part += fieldText(row.name) + u'~' + valueText(row.left) + u'~' + valueText(row.right)
                + u'~';
        parts.append(part);
    }
    if (!result.regions.isEmpty())
        parts.append(codeChar(TestFindings::Regions) + result.regions);
    return parts.join(codeChar(TestFindings::Marker));
}

// Every turn of the loop consumes at least one character, so it ends on any input, including a
// string cut off in the middle.
Result decode(const QString &text)
{
    Result result;
    qsizetype position = 0;
    while (position < text.size()) {
        if (codeAt(text, position) == TestFindings::Marker) {
            ++position;
            continue;
        }
        const int number = codeAt(text, position++);
        switch (number) {
        case TestFindings::Present:
        case TestFindings::Absent:
        case TestFindings::AbsentAlt:
        case TestFindings::Negative: {
            SideFinding finding;
            // Both codes for absent are read as one finding, so encoding it again writes the code
            // of Finding::Absent.
            finding.finding = number == TestFindings::AbsentAlt ? Finding::Absent : Finding(number);
            if (isSide(codeAt(text, position)))
                finding.side = Side(codeAt(text, position++));
            result.findings.append(finding);
            break;
        }
        case TestFindings::GradeNormal:
        case TestFindings::GradeDiminished:
        case TestFindings::GradeExaggerated: {
            SideFinding finding { Finding(number), NoSide, QChar() };
            // The grade is taken before the side is looked for, in the order encode writes them.
            if (position < text.size())
                finding.grade = text.at(position++);
            if (isSide(codeAt(text, position)))
                finding.side = Side(codeAt(text, position++));
            result.findings.append(finding);
            break;
        }
        case TestFindings::Positive: {
            SideFinding finding { Finding::Positive, NoSide, QChar() };
            if (isSide(codeAt(text, position)))
                finding.side = Side(codeAt(text, position++));
            result.findings.append(finding);
            // The text begins with "~", so field 0 is empty and the details are 1 to 3. The flag
            // in field 4 is not read: the regions come from their own part.
            const QStringList fields = bodyFrom(text, position, position).split(u'~');
            const auto field = [&fields](int i) {
                return i < fields.size() ? fields.at(i).trimmed() : QString();
            };
            result.localResponse = field(1);
            result.degree = field(2);
            result.radicular = field(3);
            break;
        }
        case TestFindings::Measured: {
            const QStringList fields = bodyFrom(text, position, position).split(u'~');
            // Only fields closed by "~" count: the last piece is dropped.
            for (qsizetype i = 0; i + 3 < fields.size(); i += 3) {
                const auto value = [](const QString &v) { return v == NoValue ? QString() : v; };
                result.measured.append(
                    MeasuredRow { fields.at(i), value(fields.at(i + 1)), value(fields.at(i + 2)) });
            }
            break;
        }
        case TestFindings::Regions:
            // Several region parts are joined into one text.
            result.regions += bodyFrom(text, position, position);
            break;
        default:
            break;
        }
    }
    return result;
}

} // namespace OnTestResult
