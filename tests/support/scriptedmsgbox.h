// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/msgbox.h"

#include <QList>

#include <memory>

class CoreSession;

// Answers the program's message boxes in a test: each box takes the next
// scripted answer (or the default answer when the script has run out) and is
// recorded, so the test can check the texts, styles and titles shown. The
// answers go through the running core session; a test without one gets a bare
// session (bareCoreSession) for as long as the script lives, so no core
// session may be started while that script exists.
class ScriptedMsgBox
{
public:
    explicit ScriptedMsgBox(int defaultAnswer = MsgBoxAnswer::OK);
    ~ScriptedMsgBox();
    ScriptedMsgBox(const ScriptedMsgBox &) = delete;
    ScriptedMsgBox &operator=(const ScriptedMsgBox &) = delete;

    void answer(int answer) { m_answers.append(answer); }
    const QList<MsgBoxRequest> &shown() const { return m_shown; }
    QStringList prompts() const;
    void clear() { m_shown.clear(); }

private:
    QList<int> m_answers;
    QList<MsgBoxRequest> m_shown;
    int m_default;
    std::unique_ptr<CoreSession> m_ownSession;
    CoreSession *m_session = nullptr; // not owned unless m_ownSession
    MsgBoxResponder m_previous;
};
