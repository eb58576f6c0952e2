// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

class QObject;

// The optional drag-and-drop editor, an outside program this system does not
// include: its application object is made by its program identifier
// ("Wordmere.Application") and kept for as long as the main window lives.
// Where the workstation has no such program, the user is told where
// registered users may download it.
class WordmereEditor
{
public:
    WordmereEditor();
    ~WordmereEditor();
    WordmereEditor(const WordmereEditor &) = delete;
    WordmereEditor &operator=(const WordmereEditor &) = delete;

    static QString programIdentifier() { return QStringLiteral("Wordmere.Application"); }
    // The title of the message that the editor is not there: its download page.
    static QString downloadPage() { return QStringLiteral("www.wordmere.com/download"); }

    // Makes the editor's application object; when it cannot be made, the
    // message says so and the object made before (if any) is kept.
    void LoadWordmere();
    // The application object, or nullptr until one was made.
    QObject *application() const { return m_oWordmere.get(); }

private:
    std::shared_ptr<QObject> m_oWordmere;
};
