// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/questionnaire/vasnotewriter.h"

#include "clinical/questionnaire/questionnairenotes.h"
#include "clinical/questionnaire/questionnairerecords.h"

#include "patient/taggeddata.h"

using namespace VasRecord;

VasNoteWriter::VasNoteWriter()
    : TaggedRecordNoteWriter(Type, NoteSection::Subjective)
{ }

QStringList VasNoteWriter::paragraphs(const TaggedData &record) const
{
    QStringList ratings;
    const QString severity = QuestionnaireNotes::decimalText(record.value(SeverityTag));
    if (!severity.isEmpty())
        ratings.append(QStringLiteral("severity ") + severity + QStringLiteral("/10"));
    const QString frequency = QuestionnaireNotes::decimalText(record.value(FrequencyTag));
    if (!frequency.isEmpty())
        ratings.append(QStringLiteral("frequency ") + frequency + QStringLiteral("/10"));
    if (ratings.isEmpty())
        return {};
    return { QStringLiteral("Visual analogue rating: ") + ratings.join(QStringLiteral(", "))
        + u'.' };
}
