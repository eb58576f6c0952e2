// SPDX-License-Identifier: GPL-2.0-or-later
#include "plannotewriter.h"

#include "clinical/diagnosis/treatmentplancatalogues.h"
#include "clinical/diagnosis/treatmentplandata.h"

namespace {

QString named(const QList<TreatmentPlanCatalogues::Entry> &catalogue, const QString &id)
{
    const QString description = TreatmentPlanCatalogues::description(catalogue, id);
    return description.isEmpty() ? id : description;
}

} // namespace

QString PlanNoteWriter::typeCode() const
{
    return QStringLiteral("P");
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
            treatment += QStringLiteral(" to the ") + regions.join(QStringLiteral(", "));
        treatments.append(treatment);
    }
    if (!treatments.isEmpty())
        paragraphs.append(
            QStringLiteral("Treatment: ") + treatments.join(QStringLiteral("; ")) + u'.');
    if (!plan.visitStatus.isEmpty())
        paragraphs.append(QStringLiteral("Visit status: ")
            + named(catalogues.visitStatuses, plan.visitStatus) + u'.');
    return paragraphs;
}
