// SPDX-License-Identifier: GPL-2.0-or-later
#include "historynotewriters.h"

#include "clinical/history/workrestrictionlist.h"
#include "clinical/history/workrestrictionnotice.h"
#include "patient/progresscaptions.h"
#include "patient/taggeddata.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "soap/notewriter.h"
#include "soap/notewriterregistry.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// "a~b~" as "a, b".
QString listText(const QString &items)
{
    // Skipping empty parts drops the piece behind the closing "~".
    QStringList parts = items.split(u'~', Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    // A second pass is needed for parts that become empty only after trimming: "a~ ~b~" gives "a,
    // b".
    parts.removeAll(QString());
    return parts.join(u", "_s);
}

// Dated entries "date~description~…" as "description (date); …".
QString datedText(const QString &entries)
{
    // Empty parts are kept here, because position tells a date from a description. "3/1~Fall~"
    // splits into three pieces; the loop takes the pair at 0 and stops at 2, so the closing piece,
    // or a date without a partner, is left out.
    const QStringList parts = entries.split(u'~');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString date = parts.at(i).trimmed();
        const QString description = parts.at(i + 1).trimmed();
        if (description.isEmpty() && date.isEmpty())
            continue;
        // Whichever half is present stands alone: "~Fall~" gives "Fall", "3/1~~" gives "3/1", and
        // both together give "Fall (3/1)".
        result.append(date.isEmpty()    ? description
                : description.isEmpty() ? date
                                        : description + u" ("_s + date + u')');
    }
    return result.join(u"; "_s);
}

// Sentences of one paragraph, each added only when it has content.
class Paragraph
{
public:
    // A blank value adds nothing, label included, so the writers below can pass optional fields
    // without testing them.
    void add(const QString &label, const QString &value)
    {
        if (!value.trimmed().isEmpty())
            m_sentences.append(label + value.trimmed() + sentenceEnd(value.trimmed()));
    }
    void addWhen(bool yes, const QString &sentence)
    {
        if (yes)
            m_sentences.append(sentence);
    }
    // The heading is put directly before the first sentence, so it must bring its own trailing
    // space. Without sentences the result is empty, and a heading never stands alone.
    QStringList paragraphs(const QString &heading) const
    {
        if (m_sentences.isEmpty())
            return {};
        return { heading + m_sentences.join(u' ') };
    }

private:
    // Text that already ends a sentence gets no second mark: "20 lbs." stays as it is, while "20
    // lbs" gains a full stop.
    static QString sentenceEnd(const QString &text)
    {
        return text.endsWith(u'.') || text.endsWith(u'?') || text.endsWith(u'!') ? QString()
                                                                                 : u"."_s;
    }
    QStringList m_sentences;
};

// A writer of one visit record type, from the chart's newest record.
class HistoryNoteWriter : public NoteWriter
{
public:
    using Writer = std::function<QStringList(NoteContext &, const TaggedData &)>;

    HistoryNoteWriter(QString type, NoteSection section, Writer writer)
        : m_type(std::move(type))
        , m_section(section)
        , m_writer(std::move(writer))
    { }

    QString typeCode() const override { return m_type; }
    NoteSection section() const override { return m_section; }
    // A chart without a record of this type adds no paragraphs. Otherwise the stored text is
    // parsed once and handed to the function given at registration, which does the wording.
    QStringList write(NoteContext &context) const override
    {
        const std::optional<QString> stored = context.newestRecord(m_type);
        if (!stored)
            return {};
        return m_writer(context, TaggedData::parse(*stored));
    }

private:
    QString m_type;
    NoteSection m_section;
    Writer m_writer;
};

// Returns the first column of the first row found. A missing row or a null column both give an
// empty string, which Paragraph::add then drops. The key is bound as a parameter, not joined into
// the SQL.
QString lookUp(Db::Database &db, const QString &sql, const QString &key)
{
    Db::Recordset row = db.openRecordset(sql, Db::RecordsetType::ForwardOnly, { key });
    return row.eof() ? QString() : row.value(0).toString().trimmed();
}

QStringList assessment(NoteContext &context, const TaggedData &record)
{
    Paragraph text;
    // The record holds only the status ID. The description is looked up when the note is written,
    // so a changed description shows in later notes; an ID without a row yields no sentence.
    const QString status = record.value(u"1"_s);
    if (!status.isEmpty()) {
        text.add(u"Care status: "_s,
            lookUp(context.db(),
                u"SELECT \"Description\" FROM \"tblSGVCareStatus\" WHERE \"ID\" = ?"_s, status));
    }
    bool numeric = false;
    // An empty or non-numeric tag leaves numeric false, and the upper bound keeps captionOf to
    // grades 1 through Count - 1.
    const int progress = record.value(u"3"_s).toInt(&numeric);
    // Grade 0 is what the window holds until a grade is chosen, and -1 the
    // diagnosis window's list with none chosen: neither states a finding.
    if (numeric && progress > 0 && progress < ProgressCaptions::Count) {
        text.add(u"Current progress: "_s, ProgressCaptions::captionOf(context.db(), progress));
    }
    text.add(u"The condition results from: "_s, listText(record.value(u"4"_s)));
    text.add(u"Pre-existing symptoms contribution: "_s, listText(record.value(u"5"_s)));
    // There is no heading, so this is one paragraph, or none when nothing was stated.
    QStringList paragraphs = text.paragraphs(QString());
    const QString typed = record.value(u"6"_s);
    // Typed text follows as a paragraph of its own. simplified() turns its line breaks and runs of
    // spaces into single spaces.
    if (!typed.isEmpty())
        paragraphs.append(typed.simplified());
    return paragraphs;
}

// The sentences follow the order of the account, not of the tags, which is why tag 32 comes first.
// Moving a line here changes the printed order only.
QStringList automobile(NoteContext &, const TaggedData &record)
{
    const auto value = [&record](int tag) { return record.value(QString::number(tag)); };
    // Exactly "1" counts as yes. Anything else, an absent tag included, adds no sentence, so the
    // note never states a "no".
    const auto yes = [&value](int tag) { return value(tag) == QLatin1String("1"); };
    Paragraph text;
    const QString date = value(32);
    text.add(u"Date of accident: "_s, date);
    text.add(u"Time of accident: "_s, value(13));
    text.add(u"Position in the vehicle: "_s, value(1));
    text.add(u"Vehicle type: "_s, value(2));
    // A speed of "0" is left out. An empty speed is passed on as empty, because adding the unit
    // would make it look filled: "35" gives "Speed: 35 MPH." and "" gives nothing.
    if (value(3) != QLatin1String("0"))
        text.add(u"Speed: "_s, value(3).isEmpty() ? QString() : value(3) + u" MPH"_s);
    text.addWhen(yes(4), u"The patient's vehicle was accelerating."_s);
    text.add(u"Before impact the vehicle was: "_s, listText(value(5)));
    text.add(u"Point of impact: "_s, value(6));
    text.add(u"Damage to the vehicle: "_s, value(7));
    text.add(u"Road condition: "_s, value(8));
    text.add(u"Visibility: "_s, value(9));
    text.addWhen(yes(14), u"A police report was filed."_s);
    text.addWhen(yes(15), u"Air bags deployed."_s);
    text.add(u"Position of headrest: "_s, value(16));
    text.add(u"Seat restraints: "_s, listText(value(17)));
    text.addWhen(yes(18), u"The patient was prepared for impact."_s);
    text.addWhen(yes(19), u"The driver's foot was on the brake at impact."_s);
    text.addWhen(yes(20), u"The foot was knocked off the brake at impact."_s);
    text.add(u"Position of head and neck before impact: "_s, value(21));
    text.addWhen(yes(22), u"The patient lost consciousness after the injury."_s);
    text.addWhen(yes(23), u"The patient received emergency care at the scene."_s);
    text.add(u"After the accident the patient went to: "_s, listText(value(24)));
    // The other vehicle is described only when its number, type or point of impact is filled in. A
    // speed or an acceleration mark alone does not open this block.
    if (!value(10).isEmpty() || !value(26).isEmpty() || !value(29).isEmpty()) {
        text.add(u"Number of other vehicles: "_s, value(10));
        text.add(u"Vehicle that hit the other: "_s, value(11));
        text.add(u"Other vehicle type: "_s, value(26));
        if (!value(27).isEmpty() && value(27) != QLatin1String("0"))
            text.add(u"Other vehicle's speed: "_s, value(27) + u" MPH"_s);
        text.addWhen(yes(28), u"The other vehicle was accelerating."_s);
        text.add(u"Other vehicle's point of impact: "_s, value(29));
        text.add(u"Damage to the other vehicle: "_s, value(30));
        text.add(u"Before impact the other vehicle was: "_s, listText(value(31)));
    }
    // Free text closes the paragraph without a label.
    text.add(QString(), value(25));
    return text.paragraphs(u"Automobile accident: "_s);
}

// The tags are those that frmPatientPastHistory::collectData writes, and each needs the reader for
// its format: datedText for the pairs in 1, 2, 5 and 7, listText for the lists in 6 and 11, and
// the plain value for the others. Tags 3 and 4 follow tag 1 because they speak of the same
// condition.
QStringList pastHistory(NoteContext &, const TaggedData &record)
{
    const auto value = [&record](int tag) { return record.value(QString::number(tag)); };
    Paragraph text;
    text.add(u"Prior symptoms: "_s, datedText(value(1)));
    text.add(u"The same condition occurred: "_s, value(3));
    text.add(u"Degree of the same condition: "_s, value(4));
    text.add(u"Previous accidents: "_s, datedText(value(2)));
    text.add(u"Past illnesses: "_s, datedText(value(5)));
    text.add(u"Childhood diseases: "_s, listText(value(6)));
    text.add(u"Past surgeries: "_s, datedText(value(7)));
    text.add(u"Medications: "_s, listText(value(11)));
    text.add(u"Exercise: "_s, value(8));
    text.add(u"Smoking: "_s, value(9));
    text.add(u"Alcohol: "_s, value(10));
    text.add(u"Last general physician: "_s, value(12));
    text.add(u"Last chiropractic physician: "_s, value(13));
    return text.paragraphs(u"Past history: "_s);
}

QStringList familyHistory(NoteContext &context, const TaggedData &record)
{
    const auto value = [&record](int tag) { return record.value(QString::number(tag)); };
    Paragraph text;
    // Marital status comes from the patient's row, not from this record, so the note states the
    // current one even when the record is older. It still needs a stored "FMLY" record, since
    // without one this function is not called.
    text.add(u"Marital status: "_s,
        lookUp(context.db(), u"SELECT \"MARSTAT\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
            context.chart()));
    text.add(u"Spouse's occupation: "_s, value(1));
    text.add(u"Number of boys: "_s, value(2));
    text.add(u"Number of girls: "_s, value(3));
    text.addWhen(value(4) == QLatin1String("1"),
        u"The patient's caregiver is responsible for the care of someone else."_s);
    text.addWhen(value(5) == QLatin1String("1"), u"The patient's parents are alive."_s);
    text.add(u"Deaths in the family: "_s, value(6));
    text.add(u"Family illnesses: "_s, listText(value(8)));
    text.addWhen(value(7) == QLatin1String("1"),
        u"Other family members suffer from the same or similar health problems."_s);
    text.add(u"Family members with physical impairments: "_s, value(9));
    text.add(u"Family members with mental impairments: "_s, value(10));
    return text.paragraphs(u"Family history: "_s);
}

QStringList workStatus(NoteContext &, const TaggedData &record)
{
    const auto value = [&record](int tag) { return record.value(QString::number(tag)); };
    Paragraph text;
    text.add(u"Work status: "_s, value(7));
    // These two labels have no colon, as the period's own wording completes the phrase. An empty
    // period drops the sentence.
    text.add(u"Total disability "_s, WorkRestrictionNotice::disabilityPeriod(value(1), value(2)));
    text.add(u"Partial disability "_s, WorkRestrictionNotice::disabilityPeriod(value(3), value(4)));
    text.add(u"Return to work: "_s, value(5));
    text.add(u"Revised disability through: "_s, value(6));
    QStringList restrictions;
    // Reads the text with the same parser the work status window's list uses, so both follow one
    // format. An amount of 0 means none was given, and the restriction then stands without a
    // quantity.
    for (const WorkRestrictionEntry &entry : WorkRestrictionList::entriesOf(value(8))) {
        if (entry.Amount > 0) {
            // "No lifting over 20 lbs": the amount completes the restriction.
            restrictions.append(entry.Action + u' '
                + NoteQuantity(
                    WorkRestrictionList::amountText(entry.Amount), entry.Amount, entry.Units));
        } else {
            restrictions.append(entry.Action);
        }
    }
    text.add(u"Work restrictions: "_s, restrictions.join(u", "_s));
    // The typed restrictions come last and without a label.
    text.add(QString(), value(9));
    return text.paragraphs(QString());
}

} // namespace

// Ties each type code to its section and wording. The code must equal the one the records are
// saved under, such as "PAST" or "WORK" in their windows, or newestRecord finds nothing and the
// section stays silent. Each writer is created here and its ownership passed to the registry.
void registerHistoryNoteWriters(NoteWriterRegistry &writers)
{
    writers.registerWriter(
        std::make_unique<HistoryNoteWriter>(u"ASMT"_s, NoteSection::Assessment, assessment));
    writers.registerWriter(
        std::make_unique<HistoryNoteWriter>(u"AUTO"_s, NoteSection::Subjective, automobile));
    writers.registerWriter(
        std::make_unique<HistoryNoteWriter>(u"PAST"_s, NoteSection::Subjective, pastHistory));
    writers.registerWriter(
        std::make_unique<HistoryNoteWriter>(u"FMLY"_s, NoteSection::Subjective, familyHistory));
    writers.registerWriter(
        std::make_unique<HistoryNoteWriter>(u"WORK"_s, NoteSection::Plan, workStatus));
}
