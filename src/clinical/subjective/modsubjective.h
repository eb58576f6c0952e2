// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "subjectivecatalogue.h"

namespace Db {
class Database;
}

#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// A drawing of the body the body view can show.
struct BodyViewEntry
{
    QString name;
    int viewNumber = 0;
};

// The complaint catalogues of the local verbiage database (their shared
// "*PUBLIC" rows, each read from its saved query) and the body views. They
// are read once per run by InitSubjective and dropped with the desktop data.
struct SubjectiveCatalogues
{
    SubjectiveCatalogue gAdjectiveRS;
    SubjectiveCatalogue gAggravateRS;
    SubjectiveCatalogue gARSuperSetRS;
    SubjectiveCatalogue gFrequencyRS;
    SubjectiveCatalogue gGradeRS;
    SubjectiveCatalogue gImproveRS;
    SubjectiveCatalogue gStatusRS;
    std::array<BodyViewEntry, 3> gBodyViews;
    // The local verbiage database they were read from.
    const Db::Database *verbiage = nullptr; // not owned
};

// Fillers put catalogue descriptions into lists and trees from "~"-joined id
// lists: every "~" ends an id, and the text after the last "~", when not
// empty, is one more id. A list filled from an id list keeps each row's
// position in its catalogue as the item's data (Qt::UserRole), through which
// the selection is turned back into ids.
namespace modSubjective {

// Reads the catalogues once; later calls answer true at once while the same
// local verbiage database is open. A failure is told to the user ("Unable to
// intialize subjective system.") and answers false.
bool InitSubjective();
// Drops the catalogues when they are read.
void CloseSubjective();
bool gSubjectiveReady();
// The catalogues read; raises "object not set" while there are none.
const SubjectiveCatalogues &catalogues();

// The ids of an id list, in order (empty ids included).
QStringList splitIdList(const QString &ids);

void FillListFromIdList(
    const QString &ids, const SubjectiveCatalogue &catalogue, QListWidget *list);
void FillListFromIdList(const QString &ids, const SubjectiveCatalogue &catalogue, QComboBox *combo);
void SelectListItemsFromIdList(
    const QString &ids, const SubjectiveCatalogue &catalogue, QListWidget *list);
int FindListIndexByItemData(const QListWidget *list, int value);
int FindListIndexByItemData(const QComboBox *combo, int value);
// The complaints of a body-region set for a patient of the sex ("M", "F"),
// under one heading node; "No Complaint to List." when none is left.
void FillComplaintTree(
    const QString &heading, const QString &codes, const QString &sex, QTreeWidget *tree);
// Adjectives grouped by the first two characters of their ids: the first id
// of each run heads its group; "PY000" is left out.
void FillRegionTree(const QString &ids, const SubjectiveCatalogue &catalogue, QTreeWidget *tree);
// Every row's description in catalogue order ("<empty>" for a Null).
void FillListFromRecordset(const SubjectiveCatalogue &catalogue, QComboBox *combo);
// The ids of the selected items, "~"-joined, in list order.
QString BuildIdListFromSelection(const SubjectiveCatalogue &catalogue, const QListWidget *list);

// The tag of a tree node (a complaint code or an adjective id).
QString nodeTag(const QTreeWidgetItem *node);

} // namespace modSubjective
