// SPDX-License-Identifier: GPL-2.0-or-later
#include "passwordhash.h"

#include "platform/error/spinologerror.h"

#include <QByteArray>

#include <sodium.h>

using namespace Qt::StringLiterals;

namespace PasswordHash {

namespace {

// Carried by both throws in this namespace, so a library that will not start and a hash that
// cannot be made reach the caller under one number.
constexpr int OutOfMemory = 7;

void ensureLibrary()
{
    // sodium_init is safe to call again; below 0 the library cannot work.
    if (sodium_init() < 0)
        throw SpinologError(
            OutOfMemory, u"The password library could not be started."_s, u"PasswordHash"_s);
}

// Wipes the bytes of a password copy when it goes.
class SecretBytes
{
public:
    explicit SecretBytes(const QString &text)
        : m_bytes(text.toUtf8())
    { }
    // sodium_memzero is used because a compiler may drop a plain memset on memory about to be
    // freed. Only this UTF-8 copy is wiped; the caller's QString stays as it is.
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    // QByteArray shares its data between copies: with two owners, data() in the destructor would
    // detach and wipe a fresh buffer, leaving the password's bytes in the old one.
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace

QString hash(const QString &password)
{
    ensureLibrary();
    const SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES];
    // Each call draws a new salt, so hashing one password twice gives two different texts; compare
    // through verify, never with ==.
    if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw SpinologError(OutOfMemory, u"The password could not be hashed."_s, u"PasswordHash"_s);
    return QString::fromLatin1(out);
}

bool verify(const QString &storedHash, const QString &password)
{
    ensureLibrary();
    const QByteArray stored = storedHash.toLatin1();
    // crypto_pwhash_STRBYTES counts the closing zero, so a valid text is at least one byte
    // shorter. The prefix check keeps out other hash kinds the library could also read.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES
        || !stored.startsWith(crypto_pwhash_argon2id_STRPREFIX))
        return false;
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(stored.constData(), secret.data(), secret.size()) == 0;
}

void verifyNothing(const QString &password)
{
    // A fixed hash of a password nobody types; the result is not used.
    static const QString dummy = hash(u"\x01no user\x01"_s);
    // The dummy comes from hash itself, so it passes the format checks in verify and the full
    // argon2id computation runs instead of an early return.
    verify(dummy, password);
}

} // namespace PasswordHash
