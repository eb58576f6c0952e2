// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/msgbox.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

class CoreSession;

// Puts the program's message boxes in front for real while it lives (any
// scripted answers wait) and closes each one as a user does who chooses
// none of its buttons: with Esc, or with its close box. The box is the
// real QMessageBox, so it answers what Qt makes of that, not what a script
// says. The prompts and buttons of the boxes closed are recorded. A test
// without a core session gets a bare one for as long as this lives.
class UnansweredMsgBox : public QObject
{
    Q_OBJECT

public:
    enum class Dismissal { EscapeKey, CloseBox };

    explicit UnansweredMsgBox(Dismissal dismissal);
    ~UnansweredMsgBox() override;
    UnansweredMsgBox(const UnansweredMsgBox &) = delete;
    UnansweredMsgBox &operator=(const UnansweredMsgBox &) = delete;

    const QStringList &prompts() const { return m_prompts; }
    const QList<QMessageBox::StandardButtons> &buttons() const { return m_buttons; }

private:
    void dismissActiveBox();

    Dismissal m_dismissal;
    QStringList m_prompts;
    QList<QMessageBox::StandardButtons> m_buttons;
    QPointer<QMessageBox> m_dismissed; // the last box closed, not to be closed twice
    QTimer m_poll;
    std::unique_ptr<CoreSession> m_ownSession;
    CoreSession *m_session = nullptr; // not owned unless m_ownSession
    MsgBoxResponder m_previous;
};

Q_DECLARE_METATYPE(UnansweredMsgBox::Dismissal)
