// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/coverageplan.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
class QWidget;
namespace Db {
class Database;
}

// The coverage plans of one carrier (rows of tblCoverage through
// qryCoverages, in RecordID order). The public plan fields (CoveragePlan)
// belong to the loaded plan; Data's current row is a separate thing. Set
// CarrierID first: it opens the carrier's plans, storing a plan "Basic" for
// a carrier that has none. Failures go to the program's error handler.
// Adding, renaming and writing a plan need the customisation right: without
// it the user is told so and nothing is written (the "Basic" plan of a
// carrier without plans is the program's own and is stored for anyone).
class clsCoverages : public CoveragePlan
{
public:
    // `database` is not owned; nullptr reads the program's public database.
    explicit clsCoverages(Db::Database *database = nullptr);
    ~clsCoverages();
    clsCoverages(const clsCoverages &) = delete;
    clsCoverages &operator=(const clsCoverages &) = delete;

    // The plans of the carrier.
    Db::Recordset Data;

    QString CarrierID() const { return m_carrierKey; }
    // Stores the key and reads the carrier's plans again (also when the key
    // is unchanged).
    void setCarrierID(const QString &carrierKey);
    // Whether the last setCarrierID stored the carrier's first plan ("Basic").
    bool storedFirstPlan() const { return m_storedFirstPlan; }

    // Writes the public fields into the row being added, or the current row;
    // true when the row was stored (a failure has been reported).
    bool Update();
    // The plan index of Data's current row; -1 when there is none.
    qint32 Item();
    // Loads the plan at the index; an index past the last plan does nothing.
    void setItem(qint32 index);
    // Adds a plan under the name (asking for one without it) and stores it:
    // true, or an empty value when the prompt was cancelled.
    QVariant Add(const QVariant &name = QVariant());
    // RecordID of Data's current row (0 when there is none).
    qint32 RowID();
    // Loads the plan with that RecordID and returns its index; 0 and nothing
    // loaded when the carrier has no such plan.
    qint32 ItemFromRowID(qint32 key);
    // Lists every plan's name and selects the entry at `index` (-1: the
    // combo's current entry, written back).
    void LoadCoverageCombo(QComboBox *combo, qint16 &index);
    // Lists every plan's name, its RecordID as the entry's data, in Data's
    // order, read in one statement rather than by walking Data. False (the
    // combo empty) when the read failed or the plans read are not as many
    // as Data holds: the catalogue changed between the two reads.
    bool listPlans(QComboBox *combo);
    // RecordID of the plan last loaded by Item.
    qint32 id() const { return m_loadedKey; }
    // Asks for a new name of the loaded plan and stores it; true when one
    // was entered.
    bool Rename();

    // The workstation's "SaveTone": 0 saves without the chime.
    void setSaveTone(qint16 saveTone) { m_saveTone = saveTone; }
    // The window the name prompts belong to (not owned).
    void setPromptOwner(QWidget *owner);

    // The longest plan name that the prompts take.
    int descriptionSize();

private:
    Db::Database &database() const;
    void ReadData();
    // A plan "Basic" for a known carrier without plans, stored once even when
    // two workstations open the carrier together.
    void storeFirstPlan();
    bool carrierExists() const;
    int planCount() const;
    // The name typed into the prompt, or nothing when it was not confirmed.
    std::optional<QString> askName(const QString &caption, const QString &start);
    // Update's steps; false when the row was not stored.
    bool storePlan();

    Db::Database *m_database; // not owned
    std::optional<Db::QueryDef> m_query;
    QString m_carrierKey;
    qint32 m_loadedKey = 0;
    bool m_storedFirstPlan = false;
    qint16 m_saveTone = 1;
    QPointer<QWidget> m_promptOwner;
};
