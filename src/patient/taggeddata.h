// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The tagged items of a visit record's data string: "<1:5><2: ><3101:a~b~>".
// Each item is "<", the tag, ":", the value and ">", with nothing between
// items; an empty value is written as one blank. Tags are numbers written as
// text and compared as exact text.
//
// Reading follows the office program's reader, item by item: the character
// after the previous ">" is taken to be the "<" without a test, the tag is the
// text before the first ":" (not trimmed), the value the text after it with
// its blanks trimmed; an item without ":" and text after the last ">" are
// skipped. When a tag stands twice, the later value wins.
//
// A value that holds "<", ">" or "&" is written as an entity (&lt; &gt; &amp;)
// and decoded on reading, so free text never breaks the string; a value
// without them is written byte for byte as before.
class TaggedData
{
public:
    TaggedData() = default;

    // Reads the items of a data string ("" for a Null column).
    static TaggedData parse(const QString &data);
    // Calls the reader with each item's tag and decoded value, in order.
    using ItemReader = std::function<void(const QString &tag, const QString &value)>;
    static void readItems(const QString &data, const ItemReader &reader);

    bool isEmpty() const { return m_items.isEmpty(); }
    bool contains(const QString &tag) const;
    // The tag's value; "" when the string has no such item.
    QString value(const QString &tag) const;
    // Replaces the tag's value, or appends the item when the tag is new.
    void setValue(const QString &tag, const QString &value);
    void remove(const QString &tag);
    // The tags in the order of their first item.
    QStringList tags() const;

    // The data string: the items in order, an empty value as " ".
    QString toString() const;

    // A value as it stands in the string, and back.
    static QString encodeValue(const QString &value);
    static QString decodeValue(const QString &value);

    friend bool operator==(const TaggedData &a, const TaggedData &b)
    {
        return a.m_items == b.m_items;
    }

private:
    QList<std::pair<QString, QString>> m_items;
};
