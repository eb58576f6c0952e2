// SPDX-License-Identifier: GPL-2.0-or-later
#include "wordmereeditor.h"

#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "shell/shellsession.h"

#include <QObject>

using namespace Qt::StringLiterals;

// Obtains the editor's application object from the current shell session and holds a share in it.
// LoadWordmere builds into a local pointer first, so a missing session, a missing maker, an error
// or an empty result all end in the same message.
WordmereEditor::WordmereEditor() = default;

WordmereEditor::~WordmereEditor() = default;

void WordmereEditor::LoadWordmere()
{
    const ShellSession *shell = ShellSession::current();
    std::shared_ptr<QObject> made;
    // A maker that fails is an editor that is not there.
    ignoringErrors([&] {
        if (shell && shell->commands.createAutomationObject)
            made = shell->commands.createAutomationObject(programIdentifier());
    });
    if (!made) {
        MsgBox(u"The optional Wordmere\u00AE Drag & Drop editor Version 2.2 (or higher) is not "
               "recognized.  Registered Wordmere\u00AE users may download Version 2.2 from our "
               "web site at no charge."_s,
            MsgBoxStyle::OKOnly, downloadPage());
        return;
    }
    // This gives up the share in any earlier object, so a pointer taken from application() before
    // this call must be fetched again.
    m_oWordmere = std::move(made);
}
