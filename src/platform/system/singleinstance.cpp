// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/singleinstance.h"

#include "platform/system/system.h"

#include <QLockFile>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcInstance, "spinolog.system")
} // namespace

SingleInstance::SingleInstance(const QString &key)
    : m_lock(std::make_unique<QLockFile>(System::scopedRuntimePath(u"instance:" + key, u".lock"_s)))
{
    // Held for the whole life of the program: never stale while its process
    // runs; a lock left by a process that has ended is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return;
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_first = false;
        return;
    }
    qCWarning(lcInstance) << "cannot tell whether another instance runs:" << lockFilePath();
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath() const
{
    return m_lock->fileName();
}
