// SPDX-License-Identifier: GPL-2.0-or-later
#include "accessibletext.h"

#include <QString>

namespace AccessibleText {

QString withoutAccessKey(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" is one "&"; a single "&" marks the next character.
        if (caption.at(i) == u'&' && ++i >= caption.size())
            break;
        text.append(caption.at(i));
    }
    return text;
}

} // namespace AccessibleText
