// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/questionnaire/workcompnotewriter.h"

#include "clinical/questionnaire/clswcactivity.h"
#include "clinical/questionnaire/frmpatientworkcomp.h"
#include "clinical/questionnaire/questionnairedata.h"
#include "clinical/questionnaire/questionnairenotes.h"
#include "clinical/questionnaire/workcomprecord.h"

#include "patient/taggeddata.h"

#include <QLocale>

using namespace Qt::StringLiterals;

using namespace QuestionnaireNotes;
using namespace WorkCompRecord;

namespace {

// What each check list asks, by its index.
const QString ListLabels[] = {
    u"Position of the object lifted"_s,
    u"Position while lifting"_s,
    u"Pain immediately after the injury"_s,
    u"Fell from"_s,
    u"Immediately after the injury the patient felt"_s,
    u"Other injuries"_s,
    u"Additional symptoms began"_s,
    u"Went immediately after the accident to"_s,
    u"Regular work activities"_s,
    u"Hand and wrist movements"_s,
    u"Pain developed in"_s,
    u"Lacerations"_s,
    u"Additional symptoms"_s,
};
// paragraphs() indexes the labels with the same TagField::index that numbers ListTypes, so a list
// type added without its label stops the build. Only the counts are compared; the order has to be
// kept by hand.
static_assert(std::size(ListLabels) == std::size(ListTypes));

QString weightSentence(const QString &label, const QString &stored)
{
    // An empty weight and a plain "0" both count as not given. A weight read as "25" becomes
    // "Weight of the object: 25 lbs."
    const QString weight = decimalText(stored);
    if (weight.isEmpty() || weight == QLatin1String("0"))
        return QString();
    return label + u": "_s + weight + u" lbs."_s;
}

QString activitiesSentence(const QString &stored)
{
    clsWCActivity activities;
    activities.setData(stored);
    QStringList hours;
    for (const clsWCActivity::Entry &entry : activities.entries()) {
        // Activities without hours are left out. The C locale keeps the decimal point whatever the
        // system settings, so one and a half hours reads "1.5 h".
        if (entry.Duration > 0)
            hours.append(entry.Description + u" ("_s
                + QLocale::c().toString(double(entry.Duration), 'g', 6) + u" h)"_s);
    }
    return listSentence(u"Other work activities"_s, hours);
}

QString freeText(const QString &label, const QString &stored)
{
    // Line breaks and runs of spaces shrink to single spaces, which keeps typed text inside the
    // one paragraph; text of blanks alone gives no sentence.
    const QString text = stored.simplified();
    return text.isEmpty() ? QString() : label + u": "_s + text;
}

} // namespace

WorkCompNoteWriter::WorkCompNoteWriter()
    : TaggedRecordNoteWriter(Type, NoteSection::Subjective)
{ }

// Walks the tags in record order. Each gives at most one sentence, or sets the date or time for
// the opening one, and everything ends up in a single paragraph.
QStringList WorkCompNoteWriter::paragraphs(const TaggedData &record) const
{
    QStringList sentences;
    QString date;
    QString time;
    for (const TagField &tag : Tags) {
        const QString value = record.value(QLatin1StringView(tag.tag));
        switch (tag.field) {
        case Field::List:
            // The index picks the label and need not follow the tag order: tag "9" has index 10
            // and so reads "Pain developed in".
            sentences.append(listSentence(ListLabels[tag.index], checkListItems(value)));
            break;
        case Field::ObjectWeight:
            sentences.append(weightSentence(u"Weight of the object"_s, value));
            break;
        case Field::NormalWeight:
            sentences.append(weightSentence(u"Weight normally lifted at work"_s, value));
            break;
        case Field::OtherComments:
            sentences.append(freeText(u"Other comments"_s, value));
            break;
        case Field::PatCheck:
            // Only a stored "1" speaks; an unticked or absent answer adds nothing, not a denial.
            // Index 0 is tag 15, index 1 tag 16.
            if (value.trimmed() == QLatin1String("1"))
                sentences.append(tag.index == 0
                        ? u"The patient lost consciousness after the injury."_s
                        : u"The patient received emergency care at the scene."_s);
            break;
        case Field::Detail:
            sentences.append(freeText(u"Details"_s, value));
            break;
        case Field::Activities:
            sentences.append(activitiesSentence(value));
            break;
        case Field::AccidentDate:
            // The date is kept aside because its tag comes near the end of the record while its
            // sentence opens the note. A value that is no date leaves it empty.
            if (const QVariant read = frmPatientWorkComp::readDate(value); read.isValid())
                date = read.toDateTime().date().toString(u"MM/dd/yyyy"_s);
            break;
        case Field::AccidentTime:
            time = QuestionnaireData::mediumTime(value);
            break;
        }
    }
    // The helpers answer an empty string for nothing to say; left in, these would put double
    // spaces into the joined text.
    sentences.removeAll(QString());
    // Either part is enough: a time without a date gives "Work injury at" and the time.
    if (!date.isEmpty() || !time.isEmpty()) {
        QString when = u"Work injury"_s;
        if (!date.isEmpty())
            when += u" on "_s + date;
        if (!time.isEmpty())
            when += u" at "_s + time;
        sentences.prepend(when + u'.');
    }
    // No paragraph at all, rather than one blank one.
    if (sentences.isEmpty())
        return {};
    return { sentences.join(u' ') };
}
