// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct CatalogueTable;
class QWidget;

// The customisation items: each opens the editor of its catalogue on the
// public database, waits until the user closes it, and then brings the
// edited tables of this workstation's local verbiage copy in step, so that
// the change shows here without a full refresh. Items are found by the
// caption of their node in the customisation browser.
class CustomizeHandlers
{
public:
    // What the items use; each default is the program's own.
    struct Services
    {
        // The list editor over a catalogue, modal; nonzero when it changed
        // something. Default: the catalogue editor on the public database,
        // once the list editors have been handed the data (InitFettleworkDLL).
        std::function<qint16(const CatalogueTable &table)> editList;
        // The utility server's utility, modal. Default: the session's
        // utility server, created and initialised on first use.
        // False when the utility could not be shown (the user has been told).
        std::function<bool(qint32 utilityId)> showUtility;
        // One table of the local copy brought in step; false when it failed
        // (the user has been told). Default: SynchronizeVerbiage.
        std::function<bool(const QString &table)> synchronize;
        // Lets pending painting and timers run. Default: the event loop.
        std::function<void()> yield;
        // After "Categories": the shared category list reads the copy again.
        std::function<void()> requerySoapCategories;
        // After "Range Of Motion": the stored range-of-motion order is renewed.
        std::function<void()> renewRangeOfMotionOrder;
        // The treatment-plan catalogues: open or not, closed and reopened
        // around a plan catalogue's copy, and the open plan windows told.
        std::function<bool()> treatmentPlanReady;
        std::function<void()> closeTreatmentPlan;
        std::function<bool()> initTreatmentPlan;
        std::function<void(int index)> refreshPlanWindows;
        std::function<void()> unloadPlanWindows;
    };

    // `owner` is the window the editors belong to (not owned).
    explicit CustomizeHandlers(QWidget *owner = nullptr);

    Services &services() { return m_services; }

    // Runs the item with this caption; false when no item has it (a group
    // node, an empty caption), and nothing runs then.
    bool runItem(const QString &caption);

    // The operations behind the items.
    void SubjectiveItemHandler(int Index); // 0 complaints
    void SpinalItemHandler(int Index); // 0 to 4, the spinal items in order
    void PlanItemHandler(int Index); // 0 to 3, the plan catalogues
    void cmdNotesSubjectiveObjective_Click(const QString &Key); // the utility items
    void PHCustomize(qint16 ID, const QString &Caption, bool Flag); // a handheld list
    void mnuAssesmentComplicatedBy_Click();
    void mnuAssessmentResulting_Click();
    void mnuCustomizeProgress_Click();
    void mnuCustomizePellornOnly_Click();

    // The same by caption, as the browser calls them: "Complaints" (and
    // "Templates", which opens nothing); the five spinal captions; "Visit
    // Status", "Modalities" and "Regions".
    void SubjectiveItemHandler(const QString &Key);
    void SpinalItemHandler(const QString &Key);
    void PlanItemHandler(const QString &Key);

    // Whether the caption is an item's, and its help text (empty when not).
    static bool isItem(const QString &caption);
    static QString helpText(const QString &caption);

private:
    // A list-editor item: edit, then copy the tables when something changed.
    void editAndCopy(const QString &procedure, const QString &message, const CatalogueTable &table,
        const QStringList &copied);
    void copyTables(const QStringList &tables);
    void yieldToEvents();

    QWidget *m_owner; // not owned
    Services m_services;
};
