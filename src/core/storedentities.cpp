// SPDX-License-Identifier: GPL-2.0-or-later
#include "storedentities.h"

namespace {

struct Entity
{
    QChar character;
    QLatin1StringView text;
};

constexpr Entity Ampersand { u'&', QLatin1StringView("&amp;") };

constexpr Entity Delimiters[] = {
    { u'<', QLatin1StringView("&lt;") },
    { u'>', QLatin1StringView("&gt;") },
    { u'~', QLatin1StringView("&#126;") },
    { u'|', QLatin1StringView("&#124;") },
    { u',', QLatin1StringView("&#44;") },
    { u':', QLatin1StringView("&#58;") },
};

const Entity *delimiterOf(QChar c, QStringView delimiters)
{
    if (!delimiters.contains(c))
        return nullptr;
    for (const Entity &entity : Delimiters) {
        if (entity.character == c)
            return &entity;
    }
    return nullptr;
}

// The entity of the format that starts at `at`, if any ("&amp;" is one of
// every format's).
const Entity *entityAt(QStringView value, qsizetype at, QStringView delimiters)
{
    if (value.at(at) != u'&')
        return nullptr;
    const QStringView rest = value.mid(at);
    if (rest.startsWith(Ampersand.text))
        return &Ampersand;
    for (const Entity &entity : Delimiters) {
        if (delimiters.contains(entity.character) && rest.startsWith(entity.text))
            return &entity;
    }
    return nullptr;
}

} // namespace

namespace StoredEntities {

QString encode(const QString &value, QStringView delimiters)
{
    const auto needsEntity = [&](qsizetype at) {
        return delimiterOf(value.at(at), delimiters) || entityAt(value, at, delimiters);
    };
    qsizetype first = 0;
    while (first < value.size() && !needsEntity(first))
        ++first;
    if (first == value.size())
        return value; // byte for byte

    QString result = value.left(first);
    result.reserve(value.size() + 8);
    for (qsizetype i = first; i < value.size(); ++i) {
        if (const Entity *entity = delimiterOf(value.at(i), delimiters))
            result += entity->text;
        else if (entityAt(value, i, delimiters))
            result += Ampersand.text;
        else
            result += value.at(i);
    }
    return result;
}

QString decode(const QString &value, QStringView delimiters)
{
    if (!value.contains(u'&'))
        return value;
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        if (const Entity *entity = entityAt(value, i, delimiters)) {
            result += entity->character;
            i += entity->text.size();
        } else {
            result += value.at(i++);
        }
    }
    return result;
}

} // namespace StoredEntities
