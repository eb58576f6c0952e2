// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/questionnaire/questionnairenotes.h"

// The activities of daily living the patient finds affected ("ADL"), by
// section of the activities catalogue.
class DailyLivingNoteWriter : public TaggedRecordNoteWriter
{
public:
    DailyLivingNoteWriter();

protected:
    QStringList paragraphs(const TaggedData &record) const override;
};
