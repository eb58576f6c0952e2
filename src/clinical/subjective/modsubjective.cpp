// SPDX-License-Identifier: GPL-2.0-or-later
#include "modsubjective.h"

#include "clscomplaint.h"

#include "core/coresession.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace modSubjective {

namespace {

// Holds the subjective catalogues in one process-wide place and moves data between them,
// "~"-joined id lists and the window's widgets. InitSubjective has to succeed before catalogues()
// is called; CloseSubjective empties the holder again, also through the core session's desktop
// close hook. Filling a list from ids stores each row's catalogue position with the item, and
// BuildIdListFromSelection goes back from that position to the id, so both directions need the
// same catalogue. The tree fillers store a code or an id as the node's tag instead, which nodeTag
// reads back.
constexpr int TagRole = Qt::UserRole;
constexpr int PositionRole = Qt::UserRole;

// The catalogues live from the first InitSubjective of the run until the
// desktop data close.
std::unique_ptr<SubjectiveCatalogues> &openCatalogues()
{
    static std::unique_ptr<SubjectiveCatalogues> catalogues;
    return catalogues;
}

// A null parent makes a top-level node; either way the tree takes ownership. Headings are given an
// empty tag, so nodeTag answers an empty text for them.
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
    // The address of the open database tells whether the held catalogues belong to it; it is
    // compared here, not dereferenced.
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
        built->gAdjectiveRS = SubjectiveCatalogue::read(database, u"qrySGVGetAdjective"_s);
        built->gAggravateRS = SubjectiveCatalogue::read(database, u"qrySGVGetAggravate"_s);
        built->gARSuperSetRS = SubjectiveCatalogue::read(database, u"qrySGVGetARSuperSet"_s);
        built->gFrequencyRS = SubjectiveCatalogue::read(database, u"qrySGVGetFrequency"_s);
        built->gGradeRS = SubjectiveCatalogue::read(database, u"qrySGVGetGrade"_s);
        built->gImproveRS = SubjectiveCatalogue::read(database, u"qrySGVGetImprove"_s);
        built->gStatusRS = SubjectiveCatalogue::read(database, u"qrySGVGetStatus"_s);
        built->verbiage = verbiage;
        // Handed over after the last read, so a read that throws leaves the holder empty rather
        // than half filled, and the next call tries again.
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
    openCatalogues().reset();
}

bool gSubjectiveReady()
{
    // Tells that catalogues are held, not that they match the database open now; InitSubjective
    // makes that comparison.
    return bool(openCatalogues());
}

const SubjectiveCatalogues &catalogues()
{
    if (!openCatalogues())
        throw ObjectNotSetError(u"modSubjective"_s);
    return *openCatalogues();
}

QStringList splitIdList(const QString &ids)
{
    // "A~B~" and "A~B" both give A and B, while "A~~B" gives A, an empty id and B. An empty text
    // splits into one empty part, which is removed below, so it gives no ids.
    QStringList parts = ids.split(u'~');
    // Every "~" ends an id: an empty text after the last one is no id.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

void FillListFromIdList(const QString &ids, const SubjectiveCatalogue &catalogue, QListWidget *list)
{
    list->clear();
    for (const QString &id : splitIdList(ids)) {
        const int position = catalogue.find(id);
        // An id the catalogue lacks gets no row, so a row's number in the list can differ from the
        // catalogue position stored with it.
        if (position < 0)
            continue;
        auto *item = new QListWidgetItem(catalogue.description(position), list);
        item->setData(PositionRole, position);
    }
}

void FillListFromIdList(const QString &ids, const SubjectiveCatalogue &catalogue, QComboBox *combo)
{
    combo->clear();
    // The blank first entry carries no position, so FindListIndexByItemData passes over it.
    combo->addItem(QString());
    for (const QString &id : splitIdList(ids)) {
        const int position = catalogue.find(id);
        if (position >= 0)
            combo->addItem(catalogue.description(position), position);
    }
}

void SelectListItemsFromIdList(
    const QString &ids, const SubjectiveCatalogue &catalogue, QListWidget *list)
{
    // Adds to the selection without clearing it first. The list must have been filled from the
    // same catalogue; ids it does not show are passed over.
    for (const QString &id : splitIdList(ids)) {
        const int position = catalogue.find(id);
        if (position < 0)
            continue;
        const int index = FindListIndexByItemData(list, position);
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
        // Without the validity test, the blank entry's missing data would convert to 0 and be
        // taken for catalogue position 0.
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
    // split answers at least one part, so there is something to remove even when codes is empty,
    // and no complaint is then listed.
    list.removeLast();
    for (const QString &code : std::as_const(list)) {
        complaint.setCode(code);
        // Both comparisons are case-sensitive. A sex other than "F" or "M" fits no complaint and
        // leaves just the "No Complaint to List." heading.
        const bool fits = (sex == QLatin1String("F") && complaint.Female)
            || (sex == QLatin1String("M") && complaint.Male);
        if (fits)
            addNode(tree, top, complaint.Desc, code);
    }
    if (top->childCount() == 0)
        top->setText(0, u"No Complaint to List."_s);
}

void FillRegionTree(const QString &ids, const SubjectiveCatalogue &catalogue, QTreeWidget *tree)
{
    tree->clear();
    QString prefix;
    QTreeWidgetItem *group = nullptr;
    for (const QString &id : splitIdList(ids)) {
        // With PY000 treated as not found, the next known PY id becomes the heading of its group.
        const int position = id == QLatin1String("PY000") ? -1 : catalogue.find(id);
        if (position < 0)
            continue;
        // PA000, PA001, PB000, PB001 give two groups, PA000 over PA001 and PB000 over PB001. The
        // prefix is compared with the current group's alone, so a PA id after the PB run starts a
        // new group. A heading has no tag, so its own id cannot be read from the node.
        if (!group || id.left(2) != prefix) {
            group = addNode(tree, nullptr, catalogue.description(position), QString());
            group->setExpanded(true);
            prefix = id.left(2);
        } else {
            addNode(tree, group, catalogue.description(position), id);
        }
    }
}

void FillListFromRecordset(const SubjectiveCatalogue &catalogue, QComboBox *combo)
{
    combo->clear();
    // The items carry no position data: the combo index is itself the catalogue position, so a row
    // without a description must still get an entry.
    for (int position = 0; position < catalogue.count(); ++position)
        combo->addItem(catalogue.description(position, u"<empty>"_s));
}

QString BuildIdListFromSelection(const SubjectiveCatalogue &catalogue, const QListWidget *list)
{
    QStringList ids;
    const int count = list->count();
    for (int index = 0; index < count; ++index) {
        const QListWidgetItem *item = list->item(index);
        if (!item->isSelected())
            continue;
        ids.append(catalogue.id(item->data(PositionRole).toInt()));
    }
    // The result has no closing "~" after its last id, a form splitIdList also reads.
    return ids.join(u'~');
}

QString nodeTag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, TagRole).toString() : QString();
}

} // namespace modSubjective
