// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The session's user record. Other parts read only its id, which is empty
// while the record holds no user (the logged-on user's name and rights come
// from the attendant).
class clsUser
{
public:
    QString id() const { return m_id; }

private:
    QString m_id;
};
