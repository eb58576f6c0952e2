// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/questionnaire/questionnairenotes.h"

// The prognosis from the chart's newest prognosis record ("PROG"): the overall
// prognosis with what it results from, the complicating factors, the
// probability of relief, the projection of maximum medical improvement with
// its time frame, and the custom text.
class PrognosisNoteWriter : public TaggedRecordNoteWriter
{
public:
    PrognosisNoteWriter();

protected:
    QStringList paragraphs(const TaggedData &record) const override;
};
