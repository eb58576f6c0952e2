// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/notewriter.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

class NoteWriterRegistry;
class TaggedData;

// A writer of a questionnaire record kept as tagged items: the chart's
// newest record of the type, when it has one, read into its items.
class TaggedRecordNoteWriter : public NoteWriter
{
public:
    TaggedRecordNoteWriter(QLatin1StringView type, NoteSection section);

    QString typeCode() const final;
    NoteSection section() const final { return m_section; }
    QStringList write(NoteContext &context) const final;

protected:
    // The paragraphs of the record; none when it holds nothing to tell.
    virtual QStringList paragraphs(const TaggedData &record) const = 0;

private:
    QLatin1StringView m_type;
    NoteSection m_section;
};

// What the questionnaire windows' note writers share: how lists and numbers
// read in the note's prose.
namespace QuestionnaireNotes {

// The ticked items of a check list's stored text, blanks left out.
QStringList checkListItems(const QString &data);
// "Label: a, b and c." or nothing for no items.
QString listSentence(const QString &label, const QStringList &items);
// A stored decimal as the note shows it ("4.5", "7"); empty when the text
// holds no number.
QString decimalText(const QString &stored);
// The findings of a clsFindings text, one "Section: a and b." per section,
// named from the findings catalogue of the category; ids it lacks are left
// out.
QStringList findingsSentences(int category, const QString &text);

} // namespace QuestionnaireNotes

// The writers of the prognosis, visual analogue scale, work-injury, history
// of occurrence and daily living records.
void registerQuestionnaireNoteWriters(NoteWriterRegistry &writers);
