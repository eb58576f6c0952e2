// SPDX-License-Identifier: GPL-2.0-or-later
#include "signedinlabel.h"

#include "shell/attendantserver.h"

using namespace Qt::StringLiterals;

// Shows on a label who is signed in and at which site. follow() takes the attendant and the first
// user; after that each UserChange signal runs showUser(), which builds the text with textFor().
SignedInLabel::SignedInLabel(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(u"sbSignedIn"_s);
    setAccessibleName(tr("Signed-in user"));
}

QString SignedInLabel::textFor(const QString &user, const QString &site)
{
    if (user.isEmpty())
        return tr("Nobody signed in");
    return site.isEmpty() ? tr("Signed in: %1").arg(user)
                          : tr("Signed in: %1 at %2").arg(user, site);
}

void SignedInLabel::follow(AttendantServer *attendant, const QString &user)
{
    // Without this an earlier attendant could still overwrite the text, and following the same one
    // twice would connect it twice.
    if (m_attendant)
        disconnect(m_attendant, nullptr, this, nullptr);
    m_attendant = attendant;
    if (attendant)
        connect(attendant, &AttendantServer::UserChange, this, &SignedInLabel::showUser);
    showUser(user);
}

void SignedInLabel::showUser(const QString &user)
{
    // The QPointer is null once the attendant is destroyed, which leaves the user alone in the
    // text.
    setText(textFor(user, m_attendant ? m_attendant->SiteName() : QString()));
}
