// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/questionnaire/dailylivingnotewriter.h"

#include "clinical/questionnaire/questionnairenotes.h"
#include "clinical/questionnaire/questionnairerecords.h"

#include "patient/taggeddata.h"

using namespace Qt::StringLiterals;

using namespace DailyLivingRecord;

namespace {
// Turns the selection stored in a daily living record into a single paragraph for the subjective
// section, made of the findings sentences of category 1 behind a fixed lead-in.
constexpr int DailyLivingCategory = 1;
}

DailyLivingNoteWriter::DailyLivingNoteWriter()
    : TaggedRecordNoteWriter(Type, NoteSection::Subjective)
{ }

QStringList DailyLivingNoteWriter::paragraphs(const TaggedData &record) const
{
    const QStringList sections
        = QuestionnaireNotes::findingsSentences(DailyLivingCategory, record.value(SelectionTag));
    // Without sentences there is no paragraph, so the lead-in never stands alone.
    if (sections.isEmpty())
        return {};
    return { u"Activities of daily living affected. "_s + sections.join(u' ') };
}
