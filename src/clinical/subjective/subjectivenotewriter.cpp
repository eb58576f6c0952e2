// SPDX-License-Identifier: GPL-2.0-or-later
#include "subjectivenotewriter.h"

#include "clscomplaint.h"
#include "clscomplaintfinding.h"
#include "detailsets.h"
#include "modsubjective.h"
#include "subjectivecatalogue.h"
#include "subjectiverecord.h"

#include "core/datasession.h"
#include "soap/notewriterregistry.h"

#include "platform/error/spinologerror.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The descriptions of one shared catalogue of the subjective window, by id,
// as the note names them.
class CatalogueTexts
{
public:
    // The rows are read once, here; the lookups below work on the copy in memory.
    CatalogueTexts(Db::Database &db, const QString &query)
        : m_catalogue(SubjectiveCatalogue::read(db, query))
    { }

    QString text(const QString &id) const
    {
        // Ids are trimmed before the lookup, so padding in a stored record does not hide a match.
        // An empty answer means unknown id or no description, and the callers then leave the item
        // out.
        return m_catalogue.descriptionOf(id.trimmed()).trimmed();
    }

    // The descriptions of an id list, in order, without the ones it lacks.
    QStringList texts(const QString &ids) const
    {
        QStringList all;
        for (const QString &id : modSubjective::splitIdList(ids)) {
            const QString found = text(id);
            if (!found.isEmpty())
                all.append(found);
        }
        return all;
    }

private:
    SubjectiveCatalogue m_catalogue;
};

// Building one runs six queries, so write() makes a single object and shares it among the findings
// of a note.
struct Catalogues
{
    explicit Catalogues(Db::Database &db)
        : statuses(db, u"qrySGVGetStatus"_s)
        , grades(db, u"qrySGVGetGrade"_s)
        , frequencies(db, u"qrySGVGetFrequency"_s)
        , aggravating(db, u"qrySGVGetAggravate"_s)
        , relieving(db, u"qrySGVGetImprove"_s)
        , adjectives(db, u"qrySGVGetAdjective"_s)
    { }

    CatalogueTexts statuses;
    CatalogueTexts grades;
    CatalogueTexts frequencies;
    CatalogueTexts aggravating;
    CatalogueTexts relieving;
    CatalogueTexts adjectives;
};

QString sideText(const QString &side)
{
    // Case and padding are ignored. An unknown or empty side gives an empty text, which keeps it
    // out of the heading's parentheses.
    const QString code = side.trimmed().toUpper();
    if (code == QLatin1String("L"))
        return u"left"_s;
    if (code == QLatin1String("R"))
        return u"right"_s;
    if (code == QLatin1String("B"))
        return u"bilateral"_s;
    if (code == QLatin1String("M"))
        return u"midline"_s;
    return QString();
}

// The palette's body regions have ids of the "PY" group; the first id of
// each group heads it ("PA000", "PY00") and names no finding.
bool isRegion(const QString &id)
{
    return id.startsWith(QLatin1String("PY"));
}

bool isHeading(const QString &id)
{
    if (id == DetailSets::Marker)
        return true;
    // "PA000" leaves "000" and is a heading, "PA010" leaves "010" and is not. The test for empty
    // is needed because all_of is true for an empty range, which would make a bare "PA" a heading.
    const QStringView number = QStringView(id).mid(2);
    return !number.isEmpty()
        && std::all_of(number.begin(), number.end(), [](QChar c) { return c == u'0'; });
}

QString painText(float value, bool whole)
{
    // lround takes halves away from zero, so 6.5 becomes "7". Otherwise three significant digits
    // are kept, 6.5 staying "6.5" and 7.0 becoming "7", with a decimal point whatever the user's
    // locale.
    if (whole)
        return QString::number(std::lround(value));
    return QLocale::c().toString(double(value), 'g', 3);
}

QString complaintName(const QString &code)
{
    try {
        if (const std::optional<clsComplaint> complaint = clsComplaint::findHeader(code)) {
            if (!complaint->Desc.trimmed().isEmpty())
                return complaint->Desc.trimmed();
        }
    } catch (const SpinologError &) {
        // Without the definitions (or with a broken one) the note names the
        // complaint by its code rather than leaving the complaint out.
    }
    return code;
}

// Builds one finding's paragraph in two passes: the adjective ids are first sorted into regions
// and detail groups, then the sentences are added in a fixed order. A part without a text adds no
// sentence, so the shortest paragraph is the complaint's name and a full stop.
QString paragraph(const clsComplaintFinding &finding, const Catalogues &catalogues, bool wholePain)
{
    QStringList regions;
    // The details by their palette group ("PA" quality, "PB" onset ...), in
    // the order the groups were first met.
    QList<std::pair<QString, QStringList>> groups;
    for (const QString &id : modSubjective::splitIdList(finding.Adjective())) {
        const QString trimmed = id.trimmed();
        // Headings have descriptions in the catalogue too, so they must be dropped before the
        // lookup or they would be written as findings.
        if (trimmed.isEmpty() || isHeading(trimmed))
            continue;
        const QString text = catalogues.adjectives.text(trimmed);
        if (text.isEmpty())
            continue;
        if (isRegion(trimmed)) {
            regions.append(text);
            continue;
        }
        const QString group = trimmed.left(2);
        // A linear search keeps the groups in first-met order: PA001, PB002, PA003 give PA with
        // two details and then PB with one, even though the PA ids are not adjacent.
        auto known = std::find_if(groups.begin(), groups.end(),
            [&group](const auto &entry) { return entry.first == group; });
        if (known == groups.end())
            groups.append({ group, { text } });
        else
            known->second.append(text);
    }

    QString heading = complaintName(finding.code());
    QStringList where;
    const QString side = sideText(finding.Side());
    if (!side.isEmpty())
        where.append(side);
    if (!regions.isEmpty())
        where.append(NoteSeries(regions));
    // Side comes before the regions. With side "L" and no regions, the heading ends in " (left)";
    // with neither, there are no parentheses.
    if (!where.isEmpty())
        heading += u" ("_s + where.join(u", "_s) + u')';

    QStringList sentences { heading + u'.' };
    const QString status = catalogues.statuses.text(finding.Status());
    if (!status.isEmpty())
        sentences.append(u"Status: "_s + status + u'.');
    for (const auto &[group, details] : std::as_const(groups)) {
        // The quality describes the complaint; every other group is named by
        // its heading in the palette ("Onset: after lifting.").
        const QString groupName = catalogues.adjectives.text(group + u"000"_s);
        if (group == QLatin1String("PA") || groupName.isEmpty())
            sentences.append(u"Described as "_s + NoteSeries(details) + u'.');
        else
            sentences.append(groupName + u": "_s + NoteSeries(details) + u'.');
    }
    const QString severity = catalogues.grades.text(finding.Severity());
    if (!severity.isEmpty())
        sentences.append(u"Severity: "_s + severity + u'.');
    const QString frequency = catalogues.frequencies.text(finding.Frequency());
    if (!frequency.isEmpty())
        sentences.append(u"Frequency: "_s + frequency + u'.');
    // A rating of 0 counts as none given. With 6.5 now, 8 before and whole numbers on, the text is
    // "Pain rated 7/10 (8/10 at the last report)."; with no current rating, the earlier one gets a
    // sentence of its own.
    if (finding.PainScale() > 0) {
        QString pain = u"Pain rated "_s + painText(finding.PainScale(), wholePain) + u"/10"_s;
        if (finding.PainScalePrev() > 0)
            pain += u" ("_s + painText(finding.PainScalePrev(), wholePain)
                + u"/10 at the last report)"_s;
        sentences.append(pain + u'.');
    } else if (finding.PainScalePrev() > 0) {
        sentences.append(
            u"Pain last rated "_s + painText(finding.PainScalePrev(), wholePain) + u"/10."_s);
    }
    // The earlier figure appears just beside a current one: 40 now and 25 before give "40% (25% at
    // the last report)". Unlike the pain rating, it has no sentence of its own.
    if (finding.Improve() > 0) {
        QString improve
            = u"Improvement since the last visit: "_s + QString::number(finding.Improve()) + u'%';
        if (finding.ImprovePrev() > 0)
            improve
                += u" ("_s + QString::number(finding.ImprovePrev()) + u"% at the last report)"_s;
        sentences.append(improve + u'.');
    }
    const QStringList aggravating = catalogues.aggravating.texts(finding.Aggravation());
    if (!aggravating.isEmpty())
        sentences.append(u"Aggravated by "_s + NoteSeries(aggravating) + u'.');
    const QStringList relieving = catalogues.relieving.texts(finding.Relief());
    if (!relieving.isEmpty())
        sentences.append(u"Relieved by "_s + NoteSeries(relieving) + u'.');
    return sentences.join(u' ');
}

} // namespace

QString SubjectiveNoteWriter::typeCode() const
{
    return SubjectiveRecord::Type;
}

// Takes the newest subjective record, splits it into stored findings and turns each into one
// paragraph, in record order. No record, or a record without findings, gives an empty list.
QStringList SubjectiveNoteWriter::write(NoteContext &context) const
{
    const std::optional<QString> record = context.newestRecord(SubjectiveRecord::Type);
    if (!record)
        return {};
    const QStringList findings = SubjectiveRecord::split(*record);
    if (findings.isEmpty())
        return {};
    // Read after the early returns, so a note without findings runs no catalogue queries. The
    // catalogues come straight from the database, so the note does not depend on InitSubjective
    // having run.
    const Catalogues catalogues(DataSession::catalogueDatabase(u"SubjectiveNote"_s));
    const bool wholePain = NoteOptionIsTrue(context.request().npsInteger);
    QStringList paragraphs;
    for (const QString &text : findings) {
        // A fresh object for each finding keeps values of the one before from carrying over.
        clsComplaintFinding finding;
        finding.readStored(text);
        paragraphs.append(paragraph(finding, catalogues, wholePain));
    }
    return paragraphs;
}

void registerSubjectiveNoteWriters(NoteWriterRegistry &writers)
{
    // The registry receives ownership of the writer.
    writers.registerWriter(std::make_unique<SubjectiveNoteWriter>());
}
