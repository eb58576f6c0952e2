// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

// The program's one way to put a standard message box in front of the user.
// Buttons, icons and answers keep the classic numbering so that the texts and
// styles of the program's messages translate one to one.
namespace MsgBoxStyle {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
} // namespace MsgBoxStyle

namespace MsgBoxAnswer {
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
// The box was closed without a button (Esc, its close box) and it has no
// Cancel to stand for that: none of its buttons was chosen. A box with
// Cancel answers Cancel, a box with OK only answers OK.
inline constexpr int Dismissed = 0;
// What a box of the style answers when it is closed without a button.
int dismissedAnswer(int style);
} // namespace MsgBoxAnswer

// The longest prompt and title a box shows. A longer text (a damaged setting,
// a runaway description) is cut, ending in "…", so that the box can still be
// laid out at once and read.
namespace MsgBoxLimit {
inline constexpr qsizetype Prompt = 1024;
inline constexpr qsizetype Title = 128;
} // namespace MsgBoxLimit

struct MsgBoxRequest
{
    QString prompt;
    int style = MsgBoxStyle::OKOnly;
    QString title;
    // The program's own box (frmMsgBox) also reports to the responder:
    bool programBox = false; // shown through frmMsgBox
    bool errorDialog = false; // frmMsgBox in error mode (the general error dialog)
    QString detail; // its detail text
    QString key; // its show-again key
};

// Shows the message and returns the answer. The title defaults to the
// application title ("Spinolog"). Texts longer than MsgBoxLimit are cut.
int MsgBox(
    const QString &prompt, int style = MsgBoxStyle::OKOnly, const QString &title = QString());

// Tests answer message boxes through a responder instead of a window; it is
// the running core session's (CoreSession::Hooks) and ends with it. Returns
// the responder it replaces; an empty one shows real message boxes again.
using MsgBoxResponder = std::function<int(const MsgBoxRequest &)>;
MsgBoxResponder setMsgBoxResponder(MsgBoxResponder responder);
// The responder's answer when one is installed; nothing when real boxes show.
std::optional<int> scriptedMsgBoxAnswer(const MsgBoxRequest &request);

// "Unable to <action>." followed, on a new paragraph, by what the engine said.
QString operationFailedText(const QString &failureText, int number, const QString &description);
