// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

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
// "*PUBLIC" rows, each a dynaset of its saved query) and the body views.
// They are opened once per run by InitSubjective and closed with the
// desktop data.
struct SubjectiveCatalogues
{
    Db::Recordset gAdjectiveRS;
    Db::Recordset gAggravateRS;
    Db::Recordset gARSuperSetRS;
    Db::Recordset gFrequencyRS;
    Db::Recordset gGradeRS;
    Db::Recordset gImproveRS;
    Db::Recordset gStatusRS;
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

// Opens the catalogues once; later calls answer true at once while the same
// local verbiage database is open. A failure is told to the user ("Unable to
// intialize subjective system.") and answers false.
bool InitSubjective();
// Closes the catalogues when they are open.
void CloseSubjective();
bool gSubjectiveReady();
// The open catalogues; raises "object not set" while they are closed.
SubjectiveCatalogues &catalogues();

// The ids of an id list, in order (empty ids included).
QStringList splitIdList(const QString &ids);
// Positions the catalogue on the first row with the id; false when none.
bool findId(Db::Recordset &catalogue, const QString &id);
// The row's description, an empty text for a Null.
QString description(const Db::Recordset &catalogue);

void FillListFromIdList(const QString &ids, Db::Recordset &catalogue, QListWidget *list);
void FillListFromIdList(const QString &ids, Db::Recordset &catalogue, QComboBox *combo);
void SelectListItemsFromIdList(const QString &ids, Db::Recordset &catalogue, QListWidget *list);
int FindListIndexByItemData(const QListWidget *list, int value);
int FindListIndexByItemData(const QComboBox *combo, int value);
// The complaints of a body-region set for a patient of the sex ("M", "F"),
// under one heading node; "No Complaint to List." when none is left.
void FillComplaintTree(
    const QString &heading, const QString &codes, const QString &sex, QTreeWidget *tree);
// Adjectives grouped by the first two characters of their ids: the first id
// of each run heads its group; "PY000" is left out.
void FillRegionTree(const QString &ids, Db::Recordset &catalogue, QTreeWidget *tree);
// Every row's description in catalogue order ("<empty>" for a Null).
void FillListFromRecordset(Db::Recordset &catalogue, QComboBox *combo);
// The ids of the selected items, "~"-joined, in list order.
QString BuildIdListFromSelection(Db::Recordset &catalogue, const QListWidget *list);

// The tag of a tree node (a complaint code or an adjective id).
QString nodeTag(const QTreeWidgetItem *node);

} // namespace modSubjective
