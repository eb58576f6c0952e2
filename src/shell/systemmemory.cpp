// SPDX-License-Identifier: GPL-2.0-or-later
#include "systemmemory.h"

#include "shell/shellsession.h"

#include <unistd.h>

#include <utility>

namespace SystemMemory {

// Works out the physical memory as page count times page size from sysconf(), unless the shell
// session holds a probe, which then answers instead. setProbe() swaps the probe and returns the
// earlier one, so a caller can put it back.
qint64 physicalBytes()
{
    if (const ShellSession *shell = ShellSession::current(); shell && shell->memoryProbe)
        return shell->memoryProbe();
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf() gives -1 for a value it cannot determine.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying, so a 32-bit long cannot overflow: 2097152 pages of 4096 bytes
    // make 8589934592 bytes.
    return qint64(pages) * qint64(pageSize);
}

Probe setProbe(Probe replacement)
{
    ShellSession *shell = ShellSession::current();
    Q_ASSERT_X(shell, "SystemMemory::setProbe", "the probe is the shell session's");
    return shell ? std::exchange(shell->memoryProbe, std::move(replacement)) : Probe();
}

} // namespace SystemMemory
