// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/settings/inifile.h"

#include <QStringList>

namespace {

enum class Part { Section, Key, Value };

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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
        if (c == u' ' && (i == 0 || i == last))
            hex = true;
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

} // namespace

IniFile IniFile::parse(const QByteArray &data)
{
    IniFile file;
    QByteArrayView rest(data);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);

    QString section;
    while (!rest.isEmpty()) {
        qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);

        const QString decoded = QString::fromUtf8(line);
        const QStringView text = trimLayout(decoded);
        if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
            continue;
        if (text.startsWith(u'[') && text.endsWith(u']')) {
            section = unescape(text.mid(1, text.size() - 2));
            file.ensureSection(section);
            continue;
        }
        const qsizetype equals = text.indexOf(u'=');
        if (equals <= 0)
            continue; // no key: not a setting
        const QString key = unescape(trimLayout(text.first(equals)));
        if (key.isEmpty() || file.value(section, key))
            continue; // the first of two equal keys wins, as on reading
        file.setValue(section, key, unescape(trimLayout(text.mid(equals + 1))));
    }
    return file;
}

QByteArray IniFile::toByteArray() const
{
    QString out;
    bool first = true;
    for (const Section &section : m_sections) {
        if (section.name.isEmpty() && section.entries.isEmpty())
            continue;
        if (!first)
            out += u'\n';
        first = false;
        if (!section.name.isEmpty())
            out += u'[' + escape(section.name, Part::Section) + u"]\n";
        for (const auto &[key, value] : section.entries)
            out += escape(key, Part::Key) + u'=' + escape(value, Part::Value) + u'\n';
    }
    return out.toUtf8();
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    if (const Section *found = findSection(section)) {
        for (const auto &[name, text] : found->entries) {
            if (sameName(name, key))
                return text;
        }
    }
    return std::nullopt;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section &found = ensureSection(section);
    for (auto &entry : found.entries) {
        if (sameName(entry.first, key)) {
            entry.second = value;
            return;
        }
    }
    found.entries.append({ key, value });
}

bool IniFile::remove(const QString &section, const QString &key)
{
    Section *found = findSection(section);
    if (!found)
        return false;
    return found->entries.removeIf([&key](const auto &entry) { return sameName(entry.first, key); })
        > 0;
}

bool IniFile::removeSection(const QString &section)
{
    return m_sections.removeIf([&section](const Section &s) { return sameName(s.name, section); })
        > 0;
}

IniFile::Entries IniFile::entries(const QString &section) const
{
    const Section *found = findSection(section);
    return found ? found->entries : Entries();
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

IniFile::Section &IniFile::ensureSection(const QString &name)
{
    if (Section *found = findSection(name))
        return *found;
    // The unnamed section must come first to be read back as such.
    if (name.isEmpty())
        return *m_sections.insert(m_sections.begin(), Section { name, {} });
    return m_sections.emplace_back(Section { name, {} });
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    for (Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}
