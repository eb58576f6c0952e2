// SPDX-License-Identifier: GPL-2.0-or-later
#include "checklistcatalogue.h"

#include "core/storedentities.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace CheckListCatalogue {

// Defines when two items are equal and how "~"-terminated lists are written and taken apart.
bool sameItem(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString encodeItem(const QString &item)
{
    return StoredEntities::encode(item, u"~");
}

QString decodeItem(const QString &item)
{
    return StoredEntities::decode(item, u"~");
}

QStringList splitItems(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char('~'));
    // "a~b~" splits into "a", "b" and "", and the last goes. split() gives at least one piece even
    // for empty text, so there is one to remove.
    pieces.removeLast(); // after the last "~" (all of it when there is none)
    // Decoded only after the split, so that an item's own "~" does not cut it in two.
    for (QString &piece : pieces)
        piece = decodeItem(piece);
    return pieces;
}

} // namespace CheckListCatalogue
