// SPDX-License-Identifier: GPL-2.0-or-later
#include "taggeddata.h"

#include "core/storedentities.h"

using namespace Qt::StringLiterals;

namespace {

// Blanks only, as the office program's Trim.
QString trimBlanks(QStringView text)
{
    // QString's trimmed() would also drop tabs and line breaks, which belong to the value. Text of
    // blanks alone ends with first equal to last and gives an empty string.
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
        // In "<1:5><2: >" the first ">" is at 4, so the item is "1:5"; the next starts at 5 and
        // gives "2: ", whose value trims to empty.
        const QStringView item = QStringView(data).mid(start + 1, pos - start - 1);
        // Only the first colon divides: "7:10:30" is tag "7" with value "10:30".
        const qsizetype colon = item.indexOf(u':');
        if (colon < 0)
            continue;
        // Decoding comes last, so an entity that turns into ">" cannot be taken for the end of an
        // item.
        reader(item.left(colon).toString(), decodeValue(trimBlanks(item.mid(colon + 1))));
    }
}

TaggedData TaggedData::parse(const QString &data)
{
    TaggedData result;
    // Going through setValue, a repeated tag keeps its first place but takes the last value:
    // "<1:a><2:b><1:c>" becomes 1:c, 2:b.
    readItems(
        data, [&result](const QString &tag, const QString &value) { result.setValue(tag, value); });
    return result;
}

bool TaggedData::contains(const QString &tag) const
{
    // Finds an item even when its value is empty, which value() cannot tell from a missing one.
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
        // The tag is written unencoded, so it must hold no ":" or ">" to be read back whole.
        result += u'<' + item.first + u':' + (value.isEmpty() ? u" "_s : value) + u'>';
    }
    return result;
}

QString TaggedData::encodeValue(const QString &value)
{
    // Only the tagged format's own delimiters: the list delimiters inside a
    // value ("~"-joined lists) are part of the value's layout.
    return StoredEntities::encode(value, u"<>");
}

QString TaggedData::decodeValue(const QString &value)
{
    // The delimiters must match those in encodeValue, or values would not read back as written.
    return StoredEntities::decode(value, u"<>");
}
