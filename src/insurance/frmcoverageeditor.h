// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clseditnumeric.h"
#include "controls/clseditpercentfixed.h"
#include "controls/editedrecord.h"
#include "insurance/clscoverages.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmCoverageEditor;
}
namespace Db {
class Database;
}

// The coverage plans of one carrier, for the catalogue server: the plans
// listed by name, one plan's values edited and saved, plans added and
// renamed. Plans are never deleted (policies name them by key). Opening a
// carrier without plans stores its plan "Basic". changed() tells the caller
// whether anything was stored.
class frmCoverageEditor : public QDialog
{
    Q_OBJECT

public:
    // `database` is not owned; nullptr uses the program's public database.
    // `saveTone` 0 saves without the chime.
    frmCoverageEditor(const QString &carrierKey, const QString &company, qint16 saveTone,
        Db::Database *database = nullptr, QWidget *parent = nullptr);
    ~frmCoverageEditor() override;

    bool changed() const { return m_changed; }
    clsCoverages &plans() { return m_plans; }

    // Stores the shown plan; false (and the plan left unsaved) when a value
    // is not valid or the save failed.
    bool savePlan();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void listPlans(qint16 index);
    void showPlan();
    // The controls into the plan's fields; false when a value is refused.
    bool takeValues();
    // Asks about unsaved changes; false when the user's step must not go on.
    bool settleChanges();
    void planChosen(int index);
    void addPlan();
    void renamePlan();

    std::unique_ptr<Ui::frmCoverageEditor> ui;
    clsCoverages m_plans;
    EditedRecord m_shownPlan; // the plan shown: its changes, its save and its question
    clsEditPercentFixed m_coPay;
    clsEditNumeric m_deductible;
    clsEditNumeric m_splitPat;
    clsEditNumeric m_splitWO;
    int m_shownIndex = -1;
    bool m_changed = false;
};
