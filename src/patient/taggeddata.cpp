// SPDX-License-Identifier: GPL-2.0-or-later
#include "taggeddata.h"

namespace {

// The entities of the program's stored strings. Reading knows the list
// delimiters too ("~", "|", ","), which other formats write as entities.
struct Entity
{
    QChar character;
    QLatin1StringView text;
};

constexpr Entity Entities[] = {
    { u'&', QLatin1StringView("&amp;") },
    { u'<', QLatin1StringView("&lt;") },
    { u'>', QLatin1StringView("&gt;") },
    { u'~', QLatin1StringView("&#126;") },
    { u'|', QLatin1StringView("&#124;") },
    { u',', QLatin1StringView("&#44;") },
};

// Blanks only, as the office program's Trim.
QString trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first).toString();
}

} // namespace

void TaggedData::readItems(const QString &data, const ItemReader &reader)
{
    qsizetype pos = -1; // the previous ">", before the first character at the start
    for (;;) {
        const qsizetype start = pos + 1;
        pos = data.indexOf(u'>', start);
        if (pos < 0)
            return;
        // The character at start is taken to be the "<".
        if (pos - start < 1)
            continue;
        const QStringView item = QStringView(data).mid(start + 1, pos - start - 1);
        const qsizetype colon = item.indexOf(u':');
        if (colon < 0)
            continue;
        reader(item.left(colon).toString(), decodeValue(trimBlanks(item.mid(colon + 1))));
    }
}

TaggedData TaggedData::parse(const QString &data)
{
    TaggedData result;
    readItems(
        data, [&result](const QString &tag, const QString &value) { result.setValue(tag, value); });
    return result;
}

bool TaggedData::contains(const QString &tag) const
{
    for (const auto &item : m_items) {
        if (item.first == tag)
            return true;
    }
    return false;
}

QString TaggedData::value(const QString &tag) const
{
    for (const auto &item : m_items) {
        if (item.first == tag)
            return item.second;
    }
    return QString();
}

void TaggedData::setValue(const QString &tag, const QString &value)
{
    for (auto &item : m_items) {
        if (item.first == tag) {
            item.second = value;
            return;
        }
    }
    m_items.append({ tag, value });
}

void TaggedData::remove(const QString &tag)
{
    m_items.removeIf([&tag](const auto &item) { return item.first == tag; });
}

QStringList TaggedData::tags() const
{
    QStringList result;
    result.reserve(m_items.size());
    for (const auto &item : m_items)
        result.append(item.first);
    return result;
}

QString TaggedData::toString() const
{
    QString result;
    for (const auto &item : m_items) {
        const QString value = encodeValue(item.second);
        result += u'<' + item.first + u':' + (value.isEmpty() ? QStringLiteral(" ") : value) + u'>';
    }
    return result;
}

QString TaggedData::encodeValue(const QString &value)
{
    // Only the tagged format's own delimiters and "&": the list delimiters
    // inside a value ("~"-joined lists) are part of the value's layout.
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'&')
            result += QLatin1StringView("&amp;");
        else if (c == u'<')
            result += QLatin1StringView("&lt;");
        else if (c == u'>')
            result += QLatin1StringView("&gt;");
        else
            result += c;
    }
    return result;
}

QString TaggedData::decodeValue(const QString &value)
{
    if (!value.contains(u'&'))
        return value;
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        bool decoded = false;
        if (value.at(i) == u'&') {
            for (const Entity &entity : Entities) {
                if (QStringView(value).mid(i).startsWith(entity.text)) {
                    result += entity.character;
                    i += entity.text.size();
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            result += value.at(i++);
    }
    return result;
}
