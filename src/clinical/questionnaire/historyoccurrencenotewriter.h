// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/questionnaire/questionnairenotes.h"

// The history of occurrence ("HIST"): the date and time of the injury,
// the patient's explanation, and the findings picked for it by section.
class HistoryOccurrenceNoteWriter : public TaggedRecordNoteWriter
{
public:
    HistoryOccurrenceNoteWriter();

protected:
    QStringList paragraphs(const TaggedData &record) const override;
};
