// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/questionnaire/workcompnotewriter.h"

#include "clinical/questionnaire/clswcactivity.h"
#include "clinical/questionnaire/frmpatientworkcomp.h"
#include "clinical/questionnaire/questionnairedata.h"
#include "clinical/questionnaire/questionnairenotes.h"
#include "clinical/questionnaire/workcomprecord.h"

#include "patient/taggeddata.h"

#include <QLocale>

using namespace QuestionnaireNotes;
using namespace WorkCompRecord;

namespace {

// What each check list asks, by its index.
const QString ListLabels[] = {
    QStringLiteral("Position of the object lifted"),
    QStringLiteral("Position while lifting"),
    QStringLiteral("Pain immediately after the injury"),
    QStringLiteral("Fell from"),
    QStringLiteral("Immediately after the injury the patient felt"),
    QStringLiteral("Other injuries"),
    QStringLiteral("Additional symptoms began"),
    QStringLiteral("Went immediately after the accident to"),
    QStringLiteral("Regular work activities"),
    QStringLiteral("Hand and wrist movements"),
    QStringLiteral("Pain developed in"),
    QStringLiteral("Lacerations"),
    QStringLiteral("Additional symptoms"),
};
static_assert(std::size(ListLabels) == std::size(ListTypes));

QString weightSentence(const QString &label, const QString &stored)
{
    const QString weight = decimalText(stored);
    if (weight.isEmpty() || weight == QLatin1String("0"))
        return QString();
    return label + QStringLiteral(": ") + weight + QStringLiteral(" lbs.");
}

QString activitiesSentence(const QString &stored)
{
    clsWCActivity activities;
    activities.setData(stored);
    QStringList hours;
    for (const clsWCActivity::Entry &entry : activities.entries()) {
        if (entry.Duration > 0)
            hours.append(entry.Description + QStringLiteral(" (")
                + QLocale::c().toString(double(entry.Duration), 'g', 6) + QStringLiteral(" h)"));
    }
    return listSentence(QStringLiteral("Other work activities"), hours);
}

QString freeText(const QString &label, const QString &stored)
{
    const QString text = stored.simplified();
    return text.isEmpty() ? QString() : label + QStringLiteral(": ") + text;
}

} // namespace

WorkCompNoteWriter::WorkCompNoteWriter()
    : TaggedRecordNoteWriter(Type, NoteSection::Subjective)
{ }

QStringList WorkCompNoteWriter::paragraphs(const TaggedData &record) const
{
    QStringList sentences;
    QString date;
    QString time;
    for (const TagField &tag : Tags) {
        const QString value = record.value(QLatin1StringView(tag.tag));
        switch (tag.field) {
        case Field::List:
            sentences.append(listSentence(ListLabels[tag.index], checkListItems(value)));
            break;
        case Field::ObjectWeight:
            sentences.append(weightSentence(QStringLiteral("Weight of the object"), value));
            break;
        case Field::NormalWeight:
            sentences.append(
                weightSentence(QStringLiteral("Weight normally lifted at work"), value));
            break;
        case Field::OtherComments:
            sentences.append(freeText(QStringLiteral("Other comments"), value));
            break;
        case Field::PatCheck:
            if (value.trimmed() == QLatin1String("1"))
                sentences.append(tag.index == 0
                        ? QStringLiteral("The patient lost consciousness after the injury.")
                        : QStringLiteral("The patient received emergency care at the scene."));
            break;
        case Field::Detail:
            sentences.append(freeText(QStringLiteral("Details"), value));
            break;
        case Field::Activities:
            sentences.append(activitiesSentence(value));
            break;
        case Field::AccidentDate:
            if (const QVariant read = frmPatientWorkComp::readDate(value); read.isValid())
                date = read.toDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
            break;
        case Field::AccidentTime:
            time = QuestionnaireData::mediumTime(value);
            break;
        }
    }
    sentences.removeAll(QString());
    if (!date.isEmpty() || !time.isEmpty()) {
        QString when = QStringLiteral("Work injury");
        if (!date.isEmpty())
            when += QStringLiteral(" on ") + date;
        if (!time.isEmpty())
            when += QStringLiteral(" at ") + time;
        sentences.prepend(when + u'.');
    }
    if (sentences.isEmpty())
        return {};
    return { sentences.join(u' ') };
}
