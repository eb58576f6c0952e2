// SPDX-License-Identifier: GPL-2.0-or-later
#include "modsubjective.h"

#include "clscomplaint.h"

#include "core/coresession.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace modSubjective {

namespace {

constexpr int TagRole = Qt::UserRole;
constexpr int PositionRole = Qt::UserRole;

// The catalogues live from the first InitSubjective of the run until the
// desktop data close.
std::unique_ptr<SubjectiveCatalogues> &openCatalogues()
{
    static std::unique_ptr<SubjectiveCatalogues> catalogues;
    return catalogues;
}

Db::Recordset openCatalogue(Db::Database &verbiage, const QString &query)
{
    Db::QueryDef def = verbiage.queryDef(query);
    def.setParameter(u"Owner"_s, u"*PUBLIC"_s);
    return def.openRecordset(Db::RecordsetType::Dynaset);
}

QTreeWidgetItem *addNode(
    QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text, const QString &tag)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, text);
    node->setData(0, TagRole, tag);
    return node;
}

} // namespace

bool InitSubjective()
{
    DataSession *data = DataSession::current();
    const Db::Database *verbiage = data ? data->gVerbiageDB.get() : nullptr;
    if (openCatalogues() && openCatalogues()->verbiage == verbiage)
        return true;
    // Catalogues of a copy that was closed meanwhile are not used.
    CloseSubjective();
    try {
        if (!verbiage)
            throw ObjectNotSetError(u"modSubjective"_s);
        auto built = std::make_unique<SubjectiveCatalogues>();
        built->gBodyViews = { BodyViewEntry { u"Posterior"_s, 201 },
            BodyViewEntry { u"Anterior"_s, 203 }, BodyViewEntry { u"Cranium"_s, 209 } };
        Db::Database &database = *data->gVerbiageDB;
        built->gAdjectiveRS = openCatalogue(database, u"qrySGVGetAdjective"_s);
        built->gAggravateRS = openCatalogue(database, u"qrySGVGetAggravate"_s);
        built->gARSuperSetRS = openCatalogue(database, u"qrySGVGetARSuperSet"_s);
        built->gFrequencyRS = openCatalogue(database, u"qrySGVGetFrequency"_s);
        built->gGradeRS = openCatalogue(database, u"qrySGVGetGrade"_s);
        built->gImproveRS = openCatalogue(database, u"qrySGVGetImprove"_s);
        built->gStatusRS = openCatalogue(database, u"qrySGVGetStatus"_s);
        built->verbiage = verbiage;
        openCatalogues() = std::move(built);
        if (CoreSession *core = CoreSession::current())
            core->desktopCloseHooks.CloseSubjective = &CloseSubjective;
        return true;
    } catch (const SpinologError &error) {
        MsgBox(u"Unable to intialize subjective system.\r\n\r\nOperation returned:  "_s
                + QString::number(error.number()) + u" - "_s + error.description(),
            MsgBoxStyle::Exclamation);
        return false;
    }
}

void CloseSubjective()
{
    std::unique_ptr<SubjectiveCatalogues> &open = openCatalogues();
    if (!open)
        return;
    for (Db::Recordset *catalogue :
        { &open->gAdjectiveRS, &open->gAggravateRS, &open->gARSuperSetRS, &open->gFrequencyRS,
            &open->gGradeRS, &open->gImproveRS, &open->gStatusRS }) {
        if (catalogue->isOpen())
            catalogue->close();
    }
    open.reset();
}

bool gSubjectiveReady()
{
    return bool(openCatalogues());
}

SubjectiveCatalogues &catalogues()
{
    if (!openCatalogues())
        throw ObjectNotSetError(u"modSubjective"_s);
    return *openCatalogues();
}

QStringList splitIdList(const QString &ids)
{
    QStringList parts = ids.split(u'~');
    // Every "~" ends an id: an empty text after the last one is no id.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

bool findId(Db::Recordset &catalogue, const QString &id)
{
    return catalogue.findFirst([&id](const Db::Recordset &row) {
        const QVariant value = row.value(u"ID"_s);
        return !value.isNull() && value.toString() == id;
    });
}

QString description(const Db::Recordset &catalogue)
{
    return Db::textOf(catalogue, u"Description"_s);
}

void FillListFromIdList(const QString &ids, Db::Recordset &catalogue, QListWidget *list)
{
    list->clear();
    for (const QString &id : splitIdList(ids)) {
        if (!findId(catalogue, id))
            continue;
        auto *item = new QListWidgetItem(description(catalogue), list);
        item->setData(PositionRole, catalogue.absolutePosition());
    }
}

void FillListFromIdList(const QString &ids, Db::Recordset &catalogue, QComboBox *combo)
{
    combo->clear();
    combo->addItem(QString());
    for (const QString &id : splitIdList(ids)) {
        if (findId(catalogue, id))
            combo->addItem(description(catalogue), catalogue.absolutePosition());
    }
}

void SelectListItemsFromIdList(const QString &ids, Db::Recordset &catalogue, QListWidget *list)
{
    for (const QString &id : splitIdList(ids)) {
        if (!findId(catalogue, id))
            continue;
        const int index = FindListIndexByItemData(list, catalogue.absolutePosition());
        if (index >= 0)
            list->item(index)->setSelected(true);
    }
}

int FindListIndexByItemData(const QListWidget *list, int value)
{
    const int count = list->count();
    for (int index = 0; index < count; ++index) {
        const QVariant data = list->item(index)->data(PositionRole);
        if (data.isValid() && data.toInt() == value)
            return index;
    }
    return -1;
}

int FindListIndexByItemData(const QComboBox *combo, int value)
{
    const int count = combo->count();
    for (int index = 0; index < count; ++index) {
        const QVariant data = combo->itemData(index);
        if (data.isValid() && data.toInt() == value)
            return index;
    }
    return -1;
}

void FillComplaintTree(
    const QString &heading, const QString &codes, const QString &sex, QTreeWidget *tree)
{
    tree->clear();
    QTreeWidgetItem *top = addNode(tree, nullptr, heading, QString());
    top->setExpanded(true);
    clsComplaint complaint;
    // Every code ends with "~"; a text after the last one is not a code.
    QStringList list = codes.split(u'~');
    list.removeLast();
    for (const QString &code : std::as_const(list)) {
        complaint.setCode(code);
        const bool fits = (sex == QLatin1String("F") && complaint.Female)
            || (sex == QLatin1String("M") && complaint.Male);
        if (fits)
            addNode(tree, top, complaint.Desc, code);
    }
    if (top->childCount() == 0)
        top->setText(0, u"No Complaint to List."_s);
}

void FillRegionTree(const QString &ids, Db::Recordset &catalogue, QTreeWidget *tree)
{
    tree->clear();
    QString prefix;
    QTreeWidgetItem *group = nullptr;
    for (const QString &id : splitIdList(ids)) {
        if (id == QLatin1String("PY000") || !findId(catalogue, id))
            continue;
        if (!group || id.left(2) != prefix) {
            group = addNode(tree, nullptr, description(catalogue), QString());
            group->setExpanded(true);
            prefix = id.left(2);
        } else {
            addNode(tree, group, description(catalogue), id);
        }
    }
}

void FillListFromRecordset(Db::Recordset &catalogue, QComboBox *combo)
{
    combo->clear();
    if (catalogue.eof() && catalogue.bof())
        return;
    catalogue.moveFirst();
    for (; !catalogue.eof(); catalogue.moveNext()) {
        const QVariant text = catalogue.value(u"Description"_s);
        combo->addItem(text.isNull() ? u"<empty>"_s : text.toString());
    }
}

QString BuildIdListFromSelection(Db::Recordset &catalogue, const QListWidget *list)
{
    QStringList ids;
    const int count = list->count();
    for (int index = 0; index < count; ++index) {
        const QListWidgetItem *item = list->item(index);
        if (!item->isSelected())
            continue;
        catalogue.setAbsolutePosition(item->data(PositionRole).toInt());
        ids.append(catalogue.value(u"ID"_s).toString());
    }
    return ids.join(u'~');
}

QString nodeTag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, TagRole).toString() : QString();
}

} // namespace modSubjective
