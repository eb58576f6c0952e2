// SPDX-License-Identifier: GPL-2.0-or-later
#include "systemmemory.h"

#include <unistd.h>

namespace SystemMemory {

namespace {

Probe &probe()
{
    static Probe current;
    return current;
}

} // namespace

qint64 physicalBytes()
{
    if (probe())
        return probe()();
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return qint64(pages) * qint64(pageSize);
}

Probe setProbe(Probe replacement)
{
    Probe previous = std::move(probe());
    probe() = std::move(replacement);
    return previous;
}

} // namespace SystemMemory
