// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// Password hashes of the attendant's users: argon2id in libsodium's
// crypto_pwhash_str form, which carries its own salt and cost. Passwords are
// taken as UTF-8; nothing here keeps, logs or shows them.
namespace PasswordHash {

// A new hash of the password; throws SpinologError when the library cannot
// make one (out of memory).
QString hash(const QString &password);
// True when the password matches the stored hash; false for a wrong password
// and for a stored text that is not a hash of ours.
bool verify(const QString &storedHash, const QString &password);
// Costs the same time as a verification, for a name that has no user, so that
// the time taken does not tell whether the name exists.
void verifyNothing(const QString &password);

} // namespace PasswordHash
