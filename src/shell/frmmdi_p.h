// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/clsspinolog.h"
#include "shell/shellsession.h"

#include <QString>

// What the main window and its parts share: its name in the error trap,
// the old screen unit, and the way to the shell session and its open
// patients.
namespace MainWindowInternal {

inline const QString ObjectName = QStringLiteral("frmMDI");
// The old screen unit: 15 twips to the pixel.
constexpr int TwipsPerPixel = 15;

inline ShellSession &shell()
{
    ShellSession *session = ShellSession::current();
    Q_ASSERT_X(session, "frmMDI", "the main window lives inside a shell session");
    return *session;
}

// The open patients; nullptr before the patient session starts.
inline OpenPatientTable *openPatientTable()
{
    const ShellSession *session = ShellSession::current();
    return session ? session->openPatientTable() : nullptr;
}

inline bool working()
{
    ShellSession *session = ShellSession::current();
    return session && session->hasSpinolog() && session->gSpinolog().Working();
}

} // namespace MainWindowInternal
