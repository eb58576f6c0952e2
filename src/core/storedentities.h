// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The entities that keep free text from breaking a stored string. Each format
// names its delimiters; a value is written byte for byte unless it holds one
// of them, which is then written as its entity. An "&" is written "&amp;"
// only where it starts one of the format's entities (so that such text reads
// back as typed); every other "&" stays as it stands. Reading knows only the
// format's entities and "&amp;". The delimiters known: "<" (&lt;),
// ">" (&gt;), "~" (&#126;), "|" (&#124;), "," (&#44;) and ":" (&#58;).
namespace StoredEntities {

// The value with every delimiter of its format written as its entity.
QString encode(const QString &value, QStringView delimiters);
// The value with the format's entities read back; any other "&" stays.
QString decode(const QString &value, QStringView delimiters);

} // namespace StoredEntities
