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
// File layout: "[Section]" lines followed by "Key=Value" lines, UTF-8, "\n"
// line ends. A backslash escapes what the layout cannot hold as it stands:
// "\\" a backslash, "\n" "\r" "\t" those characters, "\xHH" any other control
// character and, where they would be misread, "=" in a key, "]" in a section
// name, a leading "[", ";" or "#" of a key, and blanks at either end of a text.
// Any other backslash is taken literally when reading. Lines starting with ";"
// or "#" are comments; keys before the first section belong to the section
// with the empty name.
class IniFile
{
public:
    using Entries = QList<std::pair<QString, QString>>;

    static IniFile parse(const QByteArray &data);
    QByteArray toByteArray() const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the value in place or adds the key at the end of its section
    // (adding the section at the end of the file).
    void setValue(const QString &section, const QString &key, const QString &value);
    // False when there was nothing to remove.
    bool remove(const QString &section, const QString &key);
    bool removeSection(const QString &section);

    // The section's keys and values in their order in the file.
    Entries entries(const QString &section) const;
    QStringList sections() const;

private:
    struct Section
    {
        QString name;
        Entries entries;
    };

    Section &ensureSection(const QString &name);
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;

    QList<Section> m_sections;
};
