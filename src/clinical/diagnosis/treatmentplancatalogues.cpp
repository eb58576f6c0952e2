// SPDX-License-Identifier: GPL-2.0-or-later
#include "treatmentplancatalogues.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

const QString Public = u"*PUBLIC"_s;

QList<TreatmentPlanCatalogues::Entry> entries(Db::Recordset rows)
{
    QList<TreatmentPlanCatalogues::Entry> result;
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant description = rows.value(u"Description"_s);
        result.append({ rows.value(u"ID"_s).toString(),
            description.isNull() ? u"<Empty>"_s : description.toString() });
    }
    return result;
}

QList<TreatmentPlanCatalogues::Entry> savedQuery(Db::Database &db, const QString &name)
{
    Db::QueryDef query = db.queryDef(name);
    query.setParameter(u"Owner"_s, Public);
    return entries(query.openRecordset(Db::RecordsetType::Snapshot));
}

} // namespace

TreatmentPlanCatalogues TreatmentPlanCatalogues::load(Db::Database &db)
{
    TreatmentPlanCatalogues catalogues;
    catalogues.bodyViews = { u"Cervical"_s };
    // What a list shows of a modality, of a catalogue of hundreds of wide rows.
    catalogues.modalities
        = entries(db.openRecordset(u"SELECT \"ID\", \"Description\" FROM \"tblSGVModality\" WHERE "
                                   "\"Owner\" = ? AND COALESCE(\"Inactive\", 0) = 0 "
                                   "ORDER BY \"ZOrder\", \"ID\""_s,
            Db::RecordsetType::Snapshot, { Public }));
    catalogues.regions = savedQuery(db, u"qrySGVGetRegion"_s);
    catalogues.visitStatuses = savedQuery(db, u"qrySGVGetVisitStatus"_s);
    return catalogues;
}

bool TreatmentPlanCatalogues::InitTreatmentPlan(TreatmentPlanCatalogues &catalogues)
{
    try {
        catalogues = load(DataSession::catalogueDatabase(u"InitTreatmentPlan"_s));
        return true;
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(u"Unable to intialize treatment plan system."_s, error.number(),
                   error.description()),
            MsgBoxStyle::Exclamation);
        return false;
    }
}

int TreatmentPlanCatalogues::find(const QList<Entry> &list, const QString &id)
{
    for (int index = 0; index < list.size(); ++index)
        if (list.at(index).id == id)
            return index;
    return -1;
}

QString TreatmentPlanCatalogues::description(const QList<Entry> &list, const QString &id)
{
    const int index = find(list, id);
    return index < 0 ? QString() : list.at(index).description;
}

void FillCatalogueCombo(QComboBox *combo, const QList<TreatmentPlanCatalogues::Entry> &entries)
{
    combo->clear();
    combo->addItem(QString());
    for (const TreatmentPlanCatalogues::Entry &entry : entries)
        combo->addItem(entry.description, entry.id);
}
