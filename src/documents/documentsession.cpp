// SPDX-License-Identifier: GPL-2.0-or-later
#include "documentsession.h"

#include "platform/error/objectnotset.h"

namespace {

// Holds the pointer to the one DocumentSession: the constructor enters it, the destructor takes it
// out, and without a session current returns null where documentSession throws an error naming the
// source.
DocumentSession *s_current = nullptr;

} // namespace

DocumentSession::DocumentSession()
{
    Q_ASSERT_X(!s_current, "DocumentSession", "one documents session at a time");
    s_current = this;
}

DocumentSession::~DocumentSession()
{
    if (s_current == this)
        s_current = nullptr;
}

DocumentSession *DocumentSession::current()
{
    return s_current;
}

DocumentSession &documentSession(const QString &source)
{
    if (!s_current)
        throw ObjectNotSetError(source);
    return *s_current;
}
