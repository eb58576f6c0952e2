// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The entities that keep free text from breaking a stored string: a value
// that holds one of its format's delimiters is written with the delimiter as
// an entity and decoded on reading; text without them is written byte for
// byte. Each format names the characters it escapes and the ones it reads
// back. The characters known: "&" (&amp;), "<" (&lt;), ">" (&gt;),
// "~" (&#126;), "|" (&#124;) and "," (&#44;).
namespace StoredEntities {

// The value with every character of `escaped` written as its entity.
QString encode(const QString &value, QStringView escaped);
// The value with the entities of the characters in `known` read back; any
// other "&" stays as it stands.
QString decode(const QString &value, QStringView known);

} // namespace StoredEntities
