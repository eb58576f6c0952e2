// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <sys/resource.h>

// A disk that fills up: while it lives, no file of this process can grow
// beyond `bytes`, and a write past that fails (EFBIG) as a write to a full
// disk does, at whatever point the writer has reached. What was written
// below the limit stays.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_saved {};
    void (*m_savedHandler)(int) = nullptr;
};
