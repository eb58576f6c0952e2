// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/questionnaire/questionnairenotes.h"

// The work-injury questionnaire ("WC"): when the injury happened, the
// answers of each check list in the order the record keeps them, the weights,
// the two yes-or-no questions, the hours of other work activities, and the
// patient's own words.
class WorkCompNoteWriter : public TaggedRecordNoteWriter
{
public:
    WorkCompNoteWriter();

protected:
    QStringList paragraphs(const TaggedData &record) const override;
};
