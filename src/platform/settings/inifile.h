// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The contents of one settings file: sections of key/value texts, kept in the
// order they were first written. Section and key names compare without regard
// to letter case, as the registry's names do, and keep the spelling of their
// first write.
//
// File layout: "[Section]" lines followed by "Key=Value" lines. A backslash
// escapes what the layout cannot hold as it stands: "\\" a backslash, "\n"
// "\r" "\t" those characters, "\xHH" any other control character and, where
// they would be misread, "=" in a key, "]" in a section name, a leading "[",
// ";" or "#" of a key, and blanks at either end of a text. Any other backslash
// is taken literally when reading. Lines starting with ";" or "#" are
// comments; keys before the first section belong to the section with the
// empty name.
//
// Files written by hand or by older programs are kept as they are: every line
// that no change touches is written back byte for byte (comments, blanks,
// repeated keys, "\r\n" line ends, a byte order mark, and texts in the old
// Windows-1252 code page). A line that is valid UTF-8 is read as UTF-8, any
// other as Windows-1252; lines the program writes are UTF-8, with the line end
// the file already uses.
class IniFile
{
public:
    using Entries = QList<std::pair<QString, QString>>;

    static IniFile parse(const QByteArray &data);
    QByteArray toByteArray() const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the value in place or adds the key after the last setting of
    // its section (adding the section at the end of the file).
    void setValue(const QString &section, const QString &key, const QString &value);
    // False when there was nothing to remove.
    bool remove(const QString &section, const QString &key);
    bool removeSection(const QString &section);

    // The section's keys and values in their order in the file.
    Entries entries(const QString &section) const;
    QStringList sections() const;

private:
    enum class Kind {
        Layout, // blank, comment or not a setting: never read, always kept
        Header,
        Entry,
        Shadowed, // a repeated key: the first one wins, this one is kept as text
    };

    struct Line
    {
        Kind kind = Kind::Layout;
        QString section;
        QString key;
        QString value;
        QByteArray bytes; // as read, line end included; empty once changed
    };

    // The line of the key's setting, or -1.
    qsizetype indexOfEntry(const QString &section, const QString &key) const;

    QByteArray m_byteOrderMark;
    QByteArray m_lineEnd = QByteArrayLiteral("\n");
    QList<Line> m_lines;
};
