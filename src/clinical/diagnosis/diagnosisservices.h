// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>

#include <functional>

// What the diagnosis windows need of the shell: the front desk's working
// date and time (the stamp of a new set) and the save chime as the
// workstation's preference wants it. Without a shell: the clock and the
// chime.
struct DiagnosisServices
{
    std::function<QDateTime()> frontDeskNow;
    std::function<void()> saveChime;

    static DiagnosisServices standalone();
};
