// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/questionnaire/historyoccurrencenotewriter.h"

#include "clinical/questionnaire/questionnairedata.h"
#include "clinical/questionnaire/questionnairenotes.h"
#include "clinical/questionnaire/questionnairerecords.h"

#include "patient/taggeddata.h"

#include "platform/vb/dates.h"

using namespace Qt::StringLiterals;

using namespace HistoryOccurrenceRecord;

namespace {
// Turns a history-of-occurrence record into at most one note paragraph. The date and time, the
// explanation and the findings are added in that order, and a part that is blank or cannot be read
// drops out. The constant selects the catalogue category in which findingsSentences() looks up the
// stored ids.
constexpr int HistoryCategory = 0;
}

HistoryOccurrenceNoteWriter::HistoryOccurrenceNoteWriter()
    : TaggedRecordNoteWriter(Type, NoteSection::Subjective)
{ }

QStringList HistoryOccurrenceNoteWriter::paragraphs(const TaggedData &record) const
{
    QStringList sentences;
    const std::optional<QDateTime> date = Vb::parseDate(record.value(DateTag));
    const QString time = QuestionnaireData::mediumTime(record.value(TimeTag));
    // Either half is enough: a time alone gives "Injury occurred at 10:30 AM."
    if (date || !time.isEmpty()) {
        QString when = u"Injury occurred"_s;
        if (date)
            when += u" on "_s + date->date().toString(u"MM/dd/yyyy"_s);
        if (!time.isEmpty())
            when += u" at "_s + time;
        sentences.append(when + u'.');
    }
    // simplified() folds line breaks and runs of spaces, which keeps the explanation inside the
    // one paragraph.
    const QString explanation = record.value(ExplanationTag).simplified();
    if (!explanation.isEmpty())
        sentences.append(explanation);
    sentences += QuestionnaireNotes::findingsSentences(HistoryCategory, record.value(FindingsTag));
    if (sentences.isEmpty())
        return {};
    return { u"History of occurrence: "_s + sentences.join(u' ') };
}
