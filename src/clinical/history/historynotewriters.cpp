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

namespace {

// "a~b~" as "a, b".
QString listText(const QString &items)
{
    QStringList parts = items.split(u'~', Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// Dated entries "date~description~…" as "description (date); …".
QString datedText(const QString &entries)
{
    const QStringList parts = entries.split(u'~');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString date = parts.at(i).trimmed();
        const QString description = parts.at(i + 1).trimmed();
        if (description.isEmpty() && date.isEmpty())
            continue;
        result.append(date.isEmpty() ? description
                : description.isEmpty()
                ? date
                : description + QStringLiteral(" (") + date + u')');
    }
    return result.join(QStringLiteral("; "));
}

// Sentences of one paragraph, each added only when it has content.
class Paragraph
{
public:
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
    QStringList paragraphs(const QString &heading) const
    {
        if (m_sentences.isEmpty())
            return {};
        return { heading + m_sentences.join(u' ') };
    }

private:
    static QString sentenceEnd(const QString &text)
    {
        return text.endsWith(u'.') || text.endsWith(u'?') || text.endsWith(u'!') ? QString()
                                                                                  : QStringLiteral(".");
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

QString lookUp(Db::Database &db, const QString &sql, const QString &key)
{
    Db::Recordset row = db.openRecordset(sql, Db::RecordsetType::ForwardOnly, { key });
    return row.eof() ? QString() : row.value(0).toString().trimmed();
}

QStringList assessment(NoteContext &context, const TaggedData &record)
{
    Paragraph text;
    const QString status = record.value(QStringLiteral("1"));
    if (!status.isEmpty()) {
        text.add(QStringLiteral("Care status: "),
            lookUp(context.db(),
                QStringLiteral("SELECT \"Description\" FROM \"tblSGVCareStatus\" WHERE \"ID\" = ?"),
                status));
    }
    bool numeric = false;
    const int progress = record.value(QStringLiteral("3")).toInt(&numeric);
    // Grade 0 is what the window holds until a grade is chosen, and -1 the
    // diagnosis window's list with none chosen: neither states a finding.
    if (numeric && progress > 0 && progress < ProgressCaptions::Count) {
        text.add(QStringLiteral("Current progress: "),
            ProgressCaptions::captionOf(context.db(), progress));
    }
    text.add(QStringLiteral("The condition results from: "), listText(record.value(QStringLiteral("4"))));
    text.add(QStringLiteral("Pre-existing symptoms contribution: "),
        listText(record.value(QStringLiteral("5"))));
    QStringList paragraphs = text.paragraphs(QString());
    const QString typed = record.value(QStringLiteral("6"));
    if (!typed.isEmpty())
        paragraphs.append(typed.simplified());
    return paragraphs;
}

QStringList automobile(NoteContext &, const TaggedData &record)
{
    const auto value = [&record](int tag) { return record.value(QString::number(tag)); };
    const auto yes = [&value](int tag) { return value(tag) == QLatin1String("1"); };
    Paragraph text;
    const QString date = value(32);
    text.add(QStringLiteral("Date of accident: "), date);
    text.add(QStringLiteral("Time of accident: "), value(13));
    text.add(QStringLiteral("Position in the vehicle: "), value(1));
    text.add(QStringLiteral("Vehicle type: "), value(2));
    if (value(3) != QLatin1String("0"))
        text.add(QStringLiteral("Speed: "), value(3).isEmpty() ? QString() : value(3) + QStringLiteral(" MPH"));
    text.addWhen(yes(4), QStringLiteral("The patient's vehicle was accelerating."));
    text.add(QStringLiteral("Before impact the vehicle was: "), listText(value(5)));
    text.add(QStringLiteral("Point of impact: "), value(6));
    text.add(QStringLiteral("Damage to the vehicle: "), value(7));
    text.add(QStringLiteral("Road condition: "), value(8));
    text.add(QStringLiteral("Visibility: "), value(9));
    text.addWhen(yes(14), QStringLiteral("A police report was filed."));
    text.addWhen(yes(15), QStringLiteral("Air bags deployed."));
    text.add(QStringLiteral("Position of headrest: "), value(16));
    text.add(QStringLiteral("Seat restraints: "), listText(value(17)));
    text.addWhen(yes(18), QStringLiteral("The patient was prepared for impact."));
    text.addWhen(yes(19), QStringLiteral("The driver's foot was on the brake at impact."));
    text.addWhen(yes(20), QStringLiteral("The foot was knocked off the brake at impact."));
    text.add(QStringLiteral("Position of head and neck before impact: "), value(21));
    text.addWhen(yes(22), QStringLiteral("The patient lost consciousness after the injury."));
    text.addWhen(yes(23), QStringLiteral("The patient received emergency care at the scene."));
    text.add(QStringLiteral("After the accident the patient went to: "), listText(value(24)));
    if (!value(10).isEmpty() || !value(26).isEmpty() || !value(29).isEmpty()) {
        text.add(QStringLiteral("Number of other vehicles: "), value(10));
        text.add(QStringLiteral("Vehicle that hit the other: "), value(11));
        text.add(QStringLiteral("Other vehicle type: "), value(26));
        if (!value(27).isEmpty() && value(27) != QLatin1String("0"))
            text.add(QStringLiteral("Other vehicle's speed: "), value(27) + QStringLiteral(" MPH"));
        text.addWhen(yes(28), QStringLiteral("The other vehicle was accelerating."));
        text.add(QStringLiteral("Other vehicle's point of impact: "), value(29));
        text.add(QStringLiteral("Damage to the other vehicle: "), value(30));
        text.add(QStringLiteral("Before impact the other vehicle was: "), listText(value(31)));
    }
    text.add(QString(), value(25));
    return text.paragraphs(QStringLiteral("Automobile accident: "));
}

QStringList pastHistory(NoteContext &, const TaggedData &record)
{
    const auto value = [&record](int tag) { return record.value(QString::number(tag)); };
    Paragraph text;
    text.add(QStringLiteral("Prior symptoms: "), datedText(value(1)));
    text.add(QStringLiteral("The same condition occurred: "), value(3));
    text.add(QStringLiteral("Degree of the same condition: "), value(4));
    text.add(QStringLiteral("Previous accidents: "), datedText(value(2)));
    text.add(QStringLiteral("Past illnesses: "), datedText(value(5)));
    text.add(QStringLiteral("Childhood diseases: "), listText(value(6)));
    text.add(QStringLiteral("Past surgeries: "), datedText(value(7)));
    text.add(QStringLiteral("Medications: "), listText(value(11)));
    text.add(QStringLiteral("Exercise: "), value(8));
    text.add(QStringLiteral("Smoking: "), value(9));
    text.add(QStringLiteral("Alcohol: "), value(10));
    text.add(QStringLiteral("Last general physician: "), value(12));
    text.add(QStringLiteral("Last chiropractic physician: "), value(13));
    return text.paragraphs(QStringLiteral("Past history: "));
}

QStringList familyHistory(NoteContext &context, const TaggedData &record)
{
    const auto value = [&record](int tag) { return record.value(QString::number(tag)); };
    Paragraph text;
    text.add(QStringLiteral("Marital status: "),
        lookUp(context.db(), QStringLiteral("SELECT \"MARSTAT\" FROM \"SG_DP\" WHERE \"Chart\" = ?"),
            context.chart()));
    text.add(QStringLiteral("Spouse's occupation: "), value(1));
    text.add(QStringLiteral("Number of boys: "), value(2));
    text.add(QStringLiteral("Number of girls: "), value(3));
    text.addWhen(value(4) == QLatin1String("1"),
        QStringLiteral("The patient's caregiver is responsible for the care of someone else."));
    text.addWhen(value(5) == QLatin1String("1"), QStringLiteral("The patient's parents are alive."));
    text.add(QStringLiteral("Deaths in the family: "), value(6));
    text.add(QStringLiteral("Family illnesses: "), listText(value(8)));
    text.addWhen(value(7) == QLatin1String("1"),
        QStringLiteral("Other family members suffer from the same or similar health problems."));
    text.add(QStringLiteral("Family members with physical impairments: "), value(9));
    text.add(QStringLiteral("Family members with mental impairments: "), value(10));
    return text.paragraphs(QStringLiteral("Family history: "));
}

QStringList workStatus(NoteContext &, const TaggedData &record)
{
    const auto value = [&record](int tag) { return record.value(QString::number(tag)); };
    Paragraph text;
    text.add(QStringLiteral("Work status: "), value(7));
    text.add(QStringLiteral("Total disability "), WorkRestrictionNotice::disabilityPeriod(value(1), value(2)));
    text.add(QStringLiteral("Partial disability "), WorkRestrictionNotice::disabilityPeriod(value(3), value(4)));
    text.add(QStringLiteral("Return to work: "), value(5));
    text.add(QStringLiteral("Revised disability through: "), value(6));
    QStringList restrictions;
    for (const WorkRestrictionEntry &entry : WorkRestrictionList::entriesOf(value(8))) {
        if (entry.Amount > 0) {
            // "No lifting over 20 lbs": the amount completes the restriction.
            restrictions.append(entry.Action + u' '
                + NoteQuantity(WorkRestrictionList::amountText(entry.Amount), entry.Amount,
                    entry.Units));
        } else {
            restrictions.append(entry.Action);
        }
    }
    text.add(QStringLiteral("Work restrictions: "), restrictions.join(QStringLiteral(", ")));
    text.add(QString(), value(9));
    return text.paragraphs(QString());
}

} // namespace

void registerHistoryNoteWriters(NoteWriterRegistry &writers)
{
    writers.registerWriter(std::make_unique<HistoryNoteWriter>(
        QStringLiteral("ASMT"), NoteSection::Assessment, assessment));
    writers.registerWriter(std::make_unique<HistoryNoteWriter>(
        QStringLiteral("AUTO"), NoteSection::Subjective, automobile));
    writers.registerWriter(std::make_unique<HistoryNoteWriter>(
        QStringLiteral("PAST"), NoteSection::Subjective, pastHistory));
    writers.registerWriter(std::make_unique<HistoryNoteWriter>(
        QStringLiteral("FMLY"), NoteSection::Subjective, familyHistory));
    writers.registerWriter(std::make_unique<HistoryNoteWriter>(
        QStringLiteral("WORK"), NoteSection::Plan, workStatus));
}
