// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/questionnaire/prognosisnotewriter.h"

#include "clinical/questionnaire/questionnairenotes.h"
#include "clinical/questionnaire/questionnairerecords.h"

#include "patient/taggeddata.h"

#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

using namespace QuestionnaireNotes;
using namespace PrognosisRecord;

namespace {

// Puts a stored prognosis record into words for the assessment section of the note. paragraphs()
// goes through the record's tags, leaves the coded items to the helpers here and gathers whole
// sentences. These are joined into one paragraph, and the custom text follows as a second one;
// either can be absent.
QString overallText(const QString &stored)
{
    static const QStringList Overall { u"good"_s, u"fair"_s, u"guarded"_s, u"poor"_s };
    bool ok = false;
    const int position = stored.trimmed().toInt(&ok);
    // Stored positions count from 1, so "1" reads index 0, "good". QStringList::value() gives an
    // empty string outside the list, so "0" and "5" read as no prognosis.
    return ok ? Overall.value(position - 1) : QString();
}

// "6~Week(s)" as "6 weeks", "1~Week(s)" as "1 week"; nothing for a time
// frame of 0.
QString timeFrameText(const QString &stored)
{
    const qsizetype tilde = stored.indexOf(u'~');
    const QString number = stored.left(tilde).trimmed();
    bool ok = false;
    const double value = Vb::readStoredDecimal(number, &ok);
    if (!ok || value <= 0)
        return QString();
    // "6~Week(s)" passes on the number 6 and the unit "week(s)"; the value goes along so that the
    // unit can follow it.
    return NoteQuantity(decimalText(number), value, stored.mid(tilde + 1).toLower());
}

// "Maximum medical improvement: a and b.", where an item that already names
// the label stands as a sentence of its own ("Maximum medical improvement not
// yet reached.").
QStringList improvementSentences(const QStringList &items)
{
    static const QString Label = u"Maximum medical improvement"_s;
    QStringList sentences;
    QStringList listed;
    for (const QString &item : items) {
        if (item.startsWith(Label, Qt::CaseInsensitive))
            sentences.append(item.endsWith(u'.') ? item : item + u'.');
        else
            listed.append(item);
    }
    // The collected items go in front of the sentences that stand alone, whatever the order in
    // which they were stored.
    if (!listed.isEmpty())
        sentences.prepend(listSentence(Label, listed));
    return sentences;
}

} // namespace

PrognosisNoteWriter::PrognosisNoteWriter()
    : TaggedRecordNoteWriter(Type, NoteSection::Assessment)
{ }

QStringList PrognosisNoteWriter::paragraphs(const TaggedData &record) const
{
    QStringList sentences;
    const QString overall = overallText(record.value(OverallTag));
    // What the prognosis results from only continues this sentence, so without an overall
    // prognosis those items are left out as well.
    if (!overall.isEmpty()) {
        QString sentence = u"Prognosis is "_s + overall;
        const QStringList from = checkListItems(record.value(ResultingFromTag));
        if (!from.isEmpty())
            sentence += u", resulting from "_s + NoteSeries(from).toLower();
        sentences.append(sentence + u'.');
    }
    // With no factors this appends an empty string, which is removed before the join.
    sentences.append(
        listSentence(u"Complicating factors"_s, checkListItems(record.value(FactorsTag))));
    QStringList relief;
    for (const QLatin1StringView tag :
        { ReliefTypeTag, ReliefFrequencyTag, ReliefProbabilityTag }) {
        const QString value = record.value(tag).trimmed();
        if (!value.isEmpty())
            relief.append(value);
    }
    if (!relief.isEmpty())
        sentences.append(u"Probability of relief: "_s + relief.join(u", "_s) + u'.');
    sentences += improvementSentences(checkListItems(record.value(ImprovementTag)));
    const QString timeFrame = timeFrameText(record.value(TimeFrameTag));
    if (!timeFrame.isEmpty())
        sentences.append(u"Projected time frame: "_s + timeFrame + u'.');
    // An empty entry left in would add a stray space to the joined text, and on its own would pass
    // the check below and yield an empty paragraph.
    sentences.removeAll(QString());

    QStringList paragraphs;
    if (!sentences.isEmpty())
        paragraphs.append(sentences.join(u' '));
    const QString custom = record.value(CustomTag).simplified();
    if (!custom.isEmpty())
        paragraphs.append(custom);
    return paragraphs;
}
