// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/notewriter.h"

// The plan of the note, from the chart's newest treatment plan ("P"): the
// modalities with the regions each is applied to, then the visit status.
// Ids the catalogues no longer hold are named by their id.
class PlanNoteWriter : public NoteWriter
{
public:
    QString typeCode() const override;
    NoteSection section() const override { return NoteSection::Plan; }
    QStringList write(NoteContext &context) const override;
};
