// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/fulldisk.h"

#include <csignal>

FullDisk::FullDisk(rlim_t bytes)
{
    // Past the limit the kernel sends SIGXFSZ, which would end the test:
    // ignored, the write fails with EFBIG instead.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}
