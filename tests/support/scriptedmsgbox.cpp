// SPDX-License-Identifier: GPL-2.0-or-later
#include "scriptedmsgbox.h"

ScriptedMsgBox::ScriptedMsgBox(int defaultAnswer)
    : m_default(defaultAnswer)
{
    m_previous = setMsgBoxResponder([this](const MsgBoxRequest &request) {
        m_shown.append(request);
        return m_answers.isEmpty() ? m_default : m_answers.takeFirst();
    });
}

ScriptedMsgBox::~ScriptedMsgBox()
{
    setMsgBoxResponder(std::move(m_previous));
}

QStringList ScriptedMsgBox::prompts() const
{
    QStringList texts;
    for (const MsgBoxRequest &request : m_shown)
        texts.append(request.prompt);
    return texts;
}
