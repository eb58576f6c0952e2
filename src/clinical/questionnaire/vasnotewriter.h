// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/questionnaire/questionnairenotes.h"

// The patient's newest visual analogue rating ("VAS"): severity and
// frequency on the scale of 0 to 10; a slider left at 0 is not reported.
class VasNoteWriter : public TaggedRecordNoteWriter
{
public:
    VasNoteWriter();

protected:
    QStringList paragraphs(const TaggedData &record) const override;
};
