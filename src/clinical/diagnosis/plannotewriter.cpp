// SPDX-License-Identifier: GPL-2.0-or-later
#include "plannotewriter.h"

#include "clinical/diagnosis/treatmentplancatalogues.h"
#include "clinical/diagnosis/treatmentplandata.h"

using namespace Qt::StringLiterals;

namespace {

QString named(const QList<TreatmentPlanCatalogues::Entry> &catalogue, const QString &id)
{
    const QString description = TreatmentPlanCatalogues::description(catalogue, id);
    return description.isEmpty() ? id : description;
}

// A region named by its adjective ("Lumbar", "Sacral", "Cervical") rather
// than by a part of the body ("Right shoulder", "Head").
bool isAdjective(const QString &region)
{
    return !region.contains(u' ')
        && (region.endsWith(QLatin1String("al")) || region.endsWith(QLatin1String("ic"))
            || region.endsWith(QLatin1String("ar")));
}

// "the lumbar and sacral regions", "the head and the cervical region".
QString regionsText(const QStringList &regions)
{
    QStringList adjectives;
    QStringList parts;
    for (const QString &region : regions)
        (isAdjective(region) ? adjectives : parts).append(region);
    QStringList places;
    if (!adjectives.isEmpty())
        places.append(u"the "_s + NoteSeries(adjectives)
            + (adjectives.size() > 1 ? u" regions"_s : u" region"_s));
    if (!parts.isEmpty())
        places.append(u"the "_s + NoteSeries(parts));
    return NoteSeries(places);
}

} // namespace

QString PlanNoteWriter::typeCode() const
{
    return u"P"_s;
}

QStringList PlanNoteWriter::write(NoteContext &context) const
{
    const std::optional<QString> stored = context.newestRecord(typeCode());
    if (!stored)
        return {};
    const TreatmentPlanData plan = TreatmentPlanData::parse(*stored).plan;
    const TreatmentPlanCatalogues catalogues = TreatmentPlanCatalogues::load(context.db());

    QStringList paragraphs;
    QStringList treatments;
    for (const TreatmentPlanData::Modality &modality : plan.modalities) {
        QString treatment = named(catalogues.modalities, modality.id);
        QStringList regions;
        for (const QString &region : modality.regions) {
            const QString description
                = TreatmentPlanCatalogues::description(catalogues.regions, region);
            regions.append(description.isEmpty() ? region : description.toLower());
        }
        if (!regions.isEmpty())
            treatment += u" to "_s + regionsText(regions);
        treatments.append(treatment);
    }
    if (!treatments.isEmpty())
        paragraphs.append(u"Treatment: "_s + treatments.join(u"; "_s) + u'.');
    if (!plan.visitStatus.isEmpty())
        paragraphs.append(
            u"Visit status: "_s + named(catalogues.visitStatuses, plan.visitStatus) + u'.');
    return paragraphs;
}
