// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"

#include <QString>

#include <optional>

struct DxCounter;
struct DxSetRecord;

// A diagnosis set and its visit counter as the window showed them: what a
// save of the set merges with what another workstation saved since
// (RowMerge), a value only one side changed keeping that change and one both
// changed refused. The set's codes, its slots with their modifiers, merge as
// one ordered list: a code moved or added in one slot here and another slot
// there is one list changed on both sides. The counter's values are measured
// from two starting points: another workstation's change from the value
// stored, the user's from the value the boxes showed (a Null number of visits
// shows as "0").
//
// What is remembered are the columns the window shows and a save writes;
// the others no save of the set writes, and they are never a conflict. A
// set not stored yet has nothing to merge with: it is added.
class DxSetShown
{
public:
    DxSetShown();

    // The window shows `set` with its counter as stored (nothing when the set
    // has none) and as its boxes hold it.
    void remember(
        const DxSetRecord &set, const std::optional<DxCounter> &stored, const DxCounter &onScreen);
    RowMerge &set() { return m_set; }
    RowMerge &counter() { return m_counter; }
    // The save committed: what it wrote is what is shown from now on.
    void savedAsWritten();

private:
    RowMerge m_set;
    RowMerge m_counter;
};
