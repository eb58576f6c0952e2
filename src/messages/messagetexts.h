// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The texts the message windows share.
namespace MessageTexts {

inline QString userSecurity()
{
    return QStringLiteral("User Security");
}

// Said when a user without the right tries to complete a message.
inline QString noCompletionRight()
{
    return QStringLiteral(
        "Please ask your system administrator for permission to **COMPLETE** a popup message.");
}

// The pop-up adds how the user can go on.
inline QString noCompletionRightInPopup()
{
    return noCompletionRight()
        + QStringLiteral("\r\nHowever, you can click OK to acknowledge the popup message.");
}

// Said when New Project is chosen while no user is signed in.
inline QString noUserForNewProject()
{
    return QStringLiteral("No user is signed in. A new project is entered by the signed-in "
                          "user: sign in to add a project.");
}

} // namespace MessageTexts
