// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The one gate of every write of a shared catalogue row (rows every user
// sees: the check lists and list editors, the work activities and
// restrictions, the catalogue editor's tables ...). Only a user who holds
// the attendant's customisation right may add, rename or delete them. The
// right is what the session registers (CoreSession::ControlServices);
// without one, nobody may.
namespace SharedRows {

// Whether the logged-on user holds the right; asks without a word.
bool customizeAllowed();

// True when the user holds the right; otherwise the user is told
// `refusal` ("You are not allowed to change the shared ... list.") and the
// caller writes nothing.
bool mayChange(const QString &refusal);

} // namespace SharedRows
