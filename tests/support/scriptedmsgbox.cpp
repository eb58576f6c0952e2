// SPDX-License-Identifier: GPL-2.0-or-later
#include "scriptedmsgbox.h"

#include "support/barecoresession.h"

// Puts a recording responder in place of the current one and hands the old one back at the end.
// The responder captures this object, so a box shown meanwhile changes its lists.
ScriptedMsgBox::ScriptedMsgBox(int defaultAnswer)
    : m_default(defaultAnswer)
{
    // The session has to exist before the responder is set.
    if (!CoreSession::current())
        m_ownSession = bareCoreSession();
    m_session = CoreSession::current();
    m_previous = setMsgBoxResponder([this](const MsgBoxRequest &request) {
        m_shown.append(request);
        return m_answers.isEmpty() ? m_default : m_answers.takeFirst();
    });
}

ScriptedMsgBox::~ScriptedMsgBox()
{
    // The session the script answered in may have ended first.
    if (CoreSession::current() == m_session)
        setMsgBoxResponder(std::move(m_previous));
}

QStringList ScriptedMsgBox::prompts() const
{
    QStringList texts;
    for (const MsgBoxRequest &request : m_shown)
        texts.append(request.prompt);
    return texts;
}
