// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

namespace Db {
class Database;
}

// The vocabulary of the treatment plan: visit statuses, modalities and body
// regions, the shared ("*PUBLIC") rows of the workstation's catalogue copy
// (the care statuses are the assessment's: CareStatusList). Modalities come
// in their order and without the inactive ones; the others in the order of
// their saved queries.
class TreatmentPlanCatalogues
{
public:
    struct Entry
    {
        QString id;
        QString description; // "<Empty>" where the catalogue holds none
    };

    // Reads the three catalogues; throws SpinologError when one cannot be read.
    static TreatmentPlanCatalogues load(Db::Database &db);
    // The catalogues of the running program, or the message "Unable to
    // intialize treatment plan system." with the error shown and nothing.
    static bool InitTreatmentPlan(TreatmentPlanCatalogues &catalogues);

    QList<Entry> visitStatuses;
    QList<Entry> modalities;
    QList<Entry> regions;
    // The body views of the plan window's view chooser.
    QStringList bodyViews;

    // The entry of the id in the list, or -1.
    static int find(const QList<Entry> &list, const QString &id);
    // The description of the id, or an empty text when the list lacks it.
    static QString description(const QList<Entry> &list, const QString &id);
};

// A blank first item, then one item per entry: item k is entry k - 1.
void FillCatalogueCombo(QComboBox *combo, const QList<TreatmentPlanCatalogues::Entry> &entries);
