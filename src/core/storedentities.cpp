// SPDX-License-Identifier: GPL-2.0-or-later
#include "storedentities.h"

namespace {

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

const Entity *entityOf(QChar c)
{
    for (const Entity &entity : Entities) {
        if (entity.character == c)
            return &entity;
    }
    return nullptr;
}

} // namespace

namespace StoredEntities {

QString encode(const QString &value, QStringView escaped)
{
    QString result;
    result.reserve(value.size());
    for (const QChar c : value) {
        const Entity *entity = escaped.contains(c) ? entityOf(c) : nullptr;
        if (entity)
            result += entity->text;
        else
            result += c;
    }
    return result;
}

QString decode(const QString &value, QStringView known)
{
    if (!value.contains(u'&'))
        return value;
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        const Entity *found = nullptr;
        if (value.at(i) == u'&') {
            for (const Entity &entity : Entities) {
                if (known.contains(entity.character)
                    && QStringView(value).mid(i).startsWith(entity.text)) {
                    found = &entity;
                    break;
                }
            }
        }
        if (found) {
            result += found->character;
            i += found->text.size();
        } else {
            result += value.at(i++);
        }
    }
    return result;
}

} // namespace StoredEntities
