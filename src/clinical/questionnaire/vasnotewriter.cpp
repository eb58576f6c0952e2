// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/questionnaire/vasnotewriter.h"

#include "clinical/questionnaire/questionnairenotes.h"
#include "clinical/questionnaire/questionnairerecords.h"

#include "patient/taggeddata.h"

using namespace Qt::StringLiterals;

using namespace VasRecord;

// Writes one sentence from the two stored slider ratings. Each goes through decimalText(), which
// gives an empty text for anything that is no number, so one rating can stand alone and none gives
// no paragraph.
VasNoteWriter::VasNoteWriter()
    : TaggedRecordNoteWriter(Type, NoteSection::Subjective)
{ }

QStringList VasNoteWriter::paragraphs(const TaggedData &record) const
{
    QStringList ratings;
    // A slider at 45 is stored as "4.5" and reads "severity 4.5/10".
    const QString severity = QuestionnaireNotes::decimalText(record.value(SeverityTag));
    if (!severity.isEmpty())
        ratings.append(u"severity "_s + severity + u"/10"_s);
    const QString frequency = QuestionnaireNotes::decimalText(record.value(FrequencyTag));
    if (!frequency.isEmpty())
        ratings.append(u"frequency "_s + frequency + u"/10"_s);
    if (ratings.isEmpty())
        return {};
    return { u"Visual analogue rating: "_s + ratings.join(u", "_s) + u'.' };
}
