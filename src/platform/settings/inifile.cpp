// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/settings/inifile.h"

#include "platform/vb/windows1252.h"

#include <QStringList>

#include <algorithm>

namespace {

// Reads INI text into a list of lines and writes it back with untouched lines byte for byte the
// same. parse keeps the raw bytes of each line beside its decoded section, key and value; setValue
// clears the bytes of an entry it changes, and toByteArray builds text anew just for lines without
// bytes. escape and unescape are a pair: what the first writes the second must read back, and Part
// tells escape which characters would be misread in that place. Lookups compare names without
// regard to case.
enum class Part { Section, Key, Value };

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Writes two digits, enough for the characters escape passes, none of which is above 0x7F. A blank
// becomes \x20.
void appendHex(QString &out, char16_t c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out += u'\\';
    out += u'x';
    out += QLatin1Char(digits[(c >> 4) & 0xF]);
    out += QLatin1Char(digits[c & 0xF]);
}

QString escape(const QString &text, Part part)
{
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'\\':
            out += u"\\\\";
            continue;
        case u'\n':
            out += u"\\n";
            continue;
        case u'\r':
            out += u"\\r";
            continue;
        case u'\t':
            out += u"\\t";
            continue;
        default:
            break;
        }
        bool hex = c < 0x20 || c == 0x7F;
        // A raw blank at either end would be trimmed as layout on reading.
        if (c == u' ' && (i == 0 || i == last))
            hex = true;
        // An equals sign would end the key early, so "a=b" is written a\x3Db. The other characters
        // matter only in front, where they could make the line a header or a comment.
        if (part == Part::Key && (c == u'=' || (i == 0 && (c == u'[' || c == u';' || c == u'#'))))
            hex = true;
        if (part == Part::Section && c == u']')
            hex = true;
        if (hex)
            appendHex(out, c);
        else
            out += QChar(c);
    }
    return out;
}

// Gives -1 for anything but a hexadecimal digit, which unescape uses to tell an escape from plain
// text.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// One pass from left to right, so two backslashes and an n give a backslash and an n, not a line
// end. A backslash at the very end stays.
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == u'\\') {
            out += u'\\';
            ++i;
        } else if (next == u'n') {
            out += u'\n';
            ++i;
        } else if (next == u'r') {
            out += u'\r';
            ++i;
        } else if (next == u't') {
            out += u'\t';
            ++i;
        } else if (next == u'x' && i + 3 < text.size() && hexValue(text.at(i + 2)) >= 0
            && hexValue(text.at(i + 3)) >= 0) {
            // For \x3D this is 3 * 16 + 13 = 61, the equals sign. The step of 3 and the loop's own
            // pass over all four characters.
            out += QChar(char16_t(hexValue(text.at(i + 2)) * 16 + hexValue(text.at(i + 3))));
            i += 3;
        } else {
            out += c; // not an escape: keep the backslash as written
        }
    }
    return out;
}

// Only raw blanks and tabs are layout; every other character, non-breaking
// spaces included, belongs to the text.
QStringView trimLayout(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text.at(begin) == u' ' || text.at(begin) == u'\t'))
        ++begin;
    while (end > begin && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

// The line end counts as white space, so a line with nothing else is blank.
bool isBlank(const QByteArray &bytes)
{
    return bytes.trimmed().isEmpty();
}

} // namespace

IniFile IniFile::parse(const QByteArray &data)
{
    IniFile file;
    QByteArrayView rest(data);
    if (rest.startsWith("\xEF\xBB\xBF")) {
        file.m_byteOrderMark = rest.first(3).toByteArray();
        rest = rest.sliced(3);
    }

    bool lineEndSeen = false;
    QString section;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView whole = end < 0 ? rest : rest.first(end + 1);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // The first line end found sets the one used for added and changed lines; untouched lines
        // keep their own.
        if (!lineEndSeen && end >= 0) {
            file.m_lineEnd
                = whole.endsWith("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
            lineEndSeen = true;
        }
        QByteArrayView bytes = whole;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        // Removed just for the decoding; the bytes kept in the line still have their line end.
        if (bytes.endsWith('\r'))
            bytes.chop(1);

        Line line;
        line.bytes = whole.toByteArray();
        // Older programs wrote the file in the Windows code page.
        const QString decoded
            = bytes.isValidUtf8() ? QString::fromUtf8(bytes) : Windows1252::decode(bytes);
        const QStringView text = trimLayout(decoded);
        // "[]" gives an empty name, so the lines after it belong to the unnamed section.
        if (text.startsWith(u'[') && text.endsWith(u']')) {
            section = unescape(text.mid(1, text.size() - 2));
            line.kind = Kind::Header;
        } else if (const qsizetype equals = text.indexOf(u'=');
                   equals > 0 && !text.startsWith(u';') && !text.startsWith(u'#')) {
            line.key = unescape(trimLayout(text.first(equals)));
            if (!line.key.isEmpty()) {
                // The first of two equal keys wins, as on reading.
                line.kind
                    = file.indexOfEntry(section, line.key) >= 0 ? Kind::Shadowed : Kind::Entry;
                line.value = unescape(trimLayout(text.mid(equals + 1)));
            }
        }
        // Comments and blank lines carry their section too; setValue and removeSection depend on
        // it.
        line.section = section;
        // Added after the search for an equal key, which therefore saw earlier lines only.
        file.m_lines.append(std::move(line));
    }
    return file;
}

QByteArray IniFile::toByteArray() const
{
    QByteArray out = m_byteOrderMark;
    for (const Line &line : m_lines) {
        // A last line read without its end gets one when another follows it.
        if (out.size() > m_byteOrderMark.size() && !out.endsWith('\n'))
            out += m_lineEnd;
        // A line that was read has at least one byte, so empty bytes mark an entry or header that
        // was added or changed.
        if (!line.bytes.isEmpty()) {
            out += line.bytes;
        } else if (line.kind == Kind::Header) {
            out += (u'[' + escape(line.section, Part::Section) + u']').toUtf8() + m_lineEnd;
        } else {
            // UTF-8 even when the rest of the file is in the Windows code page; parse chooses the
            // encoding line by line, so the two can stand together.
            out += (escape(line.key, Part::Key) + u'=' + escape(line.value, Part::Value)).toUtf8()
                + m_lineEnd;
        }
    }
    return out;
}

// A key without a value gives an empty string, a missing key gives nullopt.
std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const qsizetype at = indexOfEntry(section, key);
    return at < 0 ? std::nullopt : std::optional<QString>(m_lines.at(at).value);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    if (const qsizetype at = indexOfEntry(section, key); at >= 0) {
        Line &line = m_lines[at];
        // An equal value leaves the bytes alone, and with them the spacing around the equals sign,
        // which a rebuilt line loses.
        if (line.value != value) {
            line.value = value;
            line.bytes.clear();
        }
        return;
    }
    Line added { Kind::Entry, section, key, value, {} };
    // After the last line of the section that is not blank, so that a blank
    // line before the next section stays where it is.
    qsizetype after = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        // The last match counts, so when a section appears twice the new entry goes into its later
        // part.
        if (sameName(line.section, section) && !(line.kind == Kind::Layout && isBlank(line.bytes)))
            after = i;
    }
    // For an unnamed section without lines, after is -1 and the entry goes in at 0, ahead of the
    // first header.
    if (after >= 0 || section.isEmpty()) {
        // The unnamed section must come first to be read back as such.
        m_lines.insert(after + 1, std::move(added));
        return;
    }
    // The separating blank line is given to the section before it, so removing the new section
    // leaves it in place.
    if (!m_lines.isEmpty() && !isBlank(m_lines.constLast().bytes))
        m_lines.append(Line { Kind::Layout, m_lines.constLast().section, {}, {}, m_lineEnd });
    m_lines.append(Line { Kind::Header, section, {}, {}, {} });
    m_lines.append(std::move(added));
}

// The header stays, even when its last entry goes.
bool IniFile::remove(const QString &section, const QString &key)
{
    // Repeated keys go too, or the next one would come back on reading.
    return m_lines.removeIf([&](const Line &line) {
        return (line.kind == Kind::Entry || line.kind == Kind::Shadowed)
            && sameName(line.section, section) && sameName(line.key, key);
    }) > 0;
}

// Takes the section's comments and blank lines along, wherever the section appears. A section that
// holds nothing but such lines counts as not found and is left as it is.
bool IniFile::removeSection(const QString &section)
{
    const bool found = std::any_of(m_lines.cbegin(), m_lines.cend(), [&](const Line &line) {
        return line.kind != Kind::Layout && sameName(line.section, section);
    });
    if (found)
        m_lines.removeIf([&](const Line &line) { return sameName(line.section, section); });
    return found;
}

// In file order, without the repeated keys that value would not return either.
IniFile::Entries IniFile::entries(const QString &section) const
{
    Entries found;
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Entry && sameName(line.section, section))
            found.append({ line.key, line.value });
    }
    return found;
}

// Each name once, spelled as where it first appears. A header without entries counts as well.
QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Layout || line.kind == Kind::Shadowed)
            continue;
        const bool known = std::any_of(names.cbegin(), names.cend(),
            [&](const QString &name) { return sameName(name, line.section); });
        if (!known)
            names.append(line.section);
    }
    return names;
}

// Returns the first match or -1. Shadowed lines are passed over, so a repeated key leads to the
// line whose value holds.
qsizetype IniFile::indexOfEntry(const QString &section, const QString &key) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Kind::Entry && sameName(line.section, section) && sameName(line.key, key))
            return i;
    }
    return -1;
}
