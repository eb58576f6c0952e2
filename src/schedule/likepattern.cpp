// SPDX-License-Identifier: GPL-2.0-or-later
#include "likepattern.h"

// Puts a backslash before each percent sign, underscore and backslash, so 5%_a becomes 5\%\_a.
QString escapeLike(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped;
}
