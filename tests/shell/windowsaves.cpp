// SPDX-License-Identifier: GPL-2.0-or-later
#include "windowsaves.h"

#include "clinical/questionnaire/questionnairerecords.h"
#include "clinical/questionnaire/workcomprecord.h"

#include <QDateTime>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// When the rows a window shows first were stored.
const QDateTime Stored(QDate(2024, 3, 1), QTime(9, 0));

// Each block takes a reference from kinds[...], which inserts an empty WindowSaves for a new key,
// and sets only the fields that differ from the defaults. A later insertion may move the hash's
// entries, so finish with one block's reference before the next kinds[...] call; an earlier
// reference must not be used after it.
QHash<QString, WindowSaves> declarations()
{
    QHash<QString, WindowSaves> kinds;

    WindowSaves &general = kinds[u"General"_s];
    general.table = u"SG_DP"_s;
    general.shownFirst
        = { { u"SG_DP"_s, { { u"First"_s, u"Patient"_s }, { u"Last"_s, u"Sample"_s } } } };
    // The first edit goes into cChartAdd, while the merge fields below name cDriversLicense, so
    // the two checks work on different controls.
    general.sampleEdit = { { u"cChartAdd"_s } };
    general.mergedControl = u"cDriversLicense"_s;
    general.editedColumn = u"DriversLicense"_s;
    general.otherColumn = u"XRay"_s;

    WindowSaves &policies = kinds[u"IC"_s];
    policies.table = u"tblThirdParty"_s;
    policies.shownFirst = { { u"tblThirdParty"_s,
        { { u"Created"_s, Stored }, { u"id"_s, u"HRB"_s }, { u"ZOrder"_s, 0 } } } };
    policies.sampleEdit = { { u"cReferenceNumber"_s } };
    // Given together with a sample edit: the edit step needs a policy row to act on, and this
    // reason covers a chart that has none.
    policies.noSampleEdit = u"a chart without policies shows none to edit until one is "
                            "added: the policy window's own tests edit a policy"_s;
    policies.mergedControl = u"cReferenceNumber"_s;
    policies.editedColumn = u"ClmNum"_s;
    policies.otherColumn = u"SubFirst"_s;

    // The table stays empty, so the reason is what makes isEmpty() false. Without it this kind
    // would count as undeclared.
    kinds[u"MSG"_s].nothingSaved
        = u"the lists save nothing: each message and project is written by its own dialog"_s;

    WindowSaves &notes = kinds[u"SOAPNotes"_s];
    notes.table = u"SG_DSIRTF"_s;
    // No text is given, so the step falls back to the default Edit action and its default typed
    // text.
    notes.sampleEdit = { { u"TocCurrent"_s } };

    // A new set with its narrative typed; the panel's Save button saves it.
    WindowSaves &diagnosis = kinds[u"Diagnosis"_s];
    diagnosis.table = u"tblDXSet"_s;
    // Two rows in two tables: the set itself and a visit counter. The dates all derive from
    // Stored, so the counter's ExpiresOn is 2025-03-01 09:00, one year after it was entered.
    diagnosis.shownFirst = {
        { u"tblDXSet"_s,
            { { u"DateStamp"_s, Stored }, { u"CounterID"_s, Stored }, { u"DxDate"_s, Stored },
                { u"Narrative"_s, u"Stored narrative"_s } } },
        { u"tblVisitCounter"_s,
            { { u"Type"_s, 2 }, { u"RecordCreated"_s, Stored }, { u"EnteredOn"_s, Stored },
                { u"VisitsAllowed"_s, 12 }, { u"ExpiresOn"_s, Stored.addYears(1) } } },
    };
    diagnosis.sampleEdit = { { u"cButton_0"_s }, { u"cNarrative"_s } };
    // Names the button that saves this window's record; with the field left empty the save would
    // go through Update.
    diagnosis.saveButton = u"cButton_2"_s;
    diagnosis.mergedControl = u"cNarrative"_s;
    diagnosis.editedColumn = u"Narrative"_s;
    diagnosis.otherColumn = u"DX8"_s;

    // Each save adds a new version of the plan.
    WindowSaves &plan = kinds[u"TreatmentPlan"_s];
    plan.table = u"SG_DSD"_s;
    // SG_DSD holds the records of many kinds, so the type is what picks out this window's record
    // among the chart's rows.
    plan.visitType = u"P"_s;
    plan.addsVersion = true;
    plan.sampleEdit = { { u"ctlDigitalTravelCard"_s } };

    // Shows an earlier exam's values; its save adds the new exam. The first
    // table of the catalogue, and its first movement raised by one step.
    WindowSaves &rom = kinds[u"ROM"_s];
    rom.table = u"SG_DSD"_s;
    // The earlier exam lies in the same table that the save writes to, told apart by its Type
    // column.
    rom.shownFirst = {
        { u"SG_DSD"_s,
            { { u"Type"_s, u"ROM"_s }, { u"Created"_s, Stored },
                { u"Data"_s,
                    u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~30~1~2~>"_s } } }
    };
    // Choose uses the default row 0. The click has to skip over the text field with {} to reach
    // row 3 and column 7, since the members are filled in order.
    rom.sampleEdit = { { u"cROMTable"_s, SampleEditStep::Action::Choose },
        { u"cExamFinding"_s, SampleEditStep::Action::Click, {}, 3, 7 } };

    // A positive straight leg raise, applied.
    WindowSaves &orthoNeuro = kinds[u"OrthoNeuro"_s];
    orthoNeuro.table = u"SG_DSD"_s;
    // The steps run in this order: the test is picked by its item name, then marked positive, then
    // applied with the button.
    orthoNeuro.sampleEdit
        = { { u"tvwAvailTest"_s, SampleEditStep::Action::Activate, u"Straight leg raise"_s },
              { u"optPositive"_s }, { u"cTBTestButton_0"_s } };

    WindowSaves &physical = kinds[u"GeneralPhysical"_s];
    physical.table = u"SG_DSD"_s;
    physical.sampleEdit = { { u"cPhysical_0"_s } };

    kinds[u"Xray"_s].nothingSaved
        = u"the list saves nothing: each study is written by its own dialog"_s;

    // Edits today's chart, shown beside an earlier day's; the second
    // segment marked from the keyboard.
    WindowSaves &spinal = kinds[u"Spinal"_s];
    spinal.table = u"tblPalpation"_s;
    // The second row gives no ExamDate value but lists the column as one holding today's date,
    // while the first is fixed at 2024-03-01. Today's row must stay last, because with no
    // otherColumn the record under test is the last row shown first.
    spinal.shownFirst = {
        { u"tblPalpation"_s, { { u"ExamDate"_s, Stored }, { u"Findings"_s, u"L5=PRI~|"_s } } },
        { u"tblPalpation"_s, { { u"Findings"_s, u"T6=PLI~F|"_s } }, { u"ExamDate"_s } },
    };
    spinal.sampleEdit
        = { { u"cPalpation"_s, SampleEditStep::Action::Keys, u"Home, Down, Space"_s } };
    // otherColumn is left empty on purpose of the one-column form: the Findings of a single row
    // are the whole record.
    spinal.editedColumn = u"Findings"_s;

    WindowSaves &assessment = kinds[u"Assessment"_s];
    assessment.table = u"SG_DSD"_s;
    assessment.sampleEdit = { { u"cProgress_1"_s } };

    WindowSaves &automobile = kinds[u"Automobile"_s];
    automobile.table = u"SG_DSD"_s;
    automobile.visitType = u"AUTO"_s;
    automobile.sampleEdit = { { u"cSpeed_0"_s } };

    WindowSaves &memo = kinds[u"Memo"_s];
    memo.table = u"SG_DSD"_s;
    memo.sampleEdit = { { u"cDisableDate_0"_s } };
    // Makes the record merge item by item under tag 1, where the SG_DSD kinds without an
    // editedItem treat their data string as one field.
    memo.editedItem = u"1"_s;

    WindowSaves &past = kinds[u"PastHistory"_s];
    past.table = u"SG_DSD"_s;
    past.visitType = u"PAST"_s;
    past.sampleEdit = { { u"cPrevAcc"_s } };

    WindowSaves &family = kinds[u"FamilyHistory"_s];
    family.table = u"SG_DSD"_s;
    family.visitType = u"FMLY"_s;
    family.sampleEdit = { { u"cHasChild"_s } };

    WindowSaves &prognosis = kinds[u"Prognosis"_s];
    prognosis.table = u"SG_DSD"_s;
    prognosis.sampleEdit = { { u"cOverallProgress_1"_s } };

    WindowSaves &vas = kinds[u"VAS"_s];
    vas.table = u"SG_DSD"_s;
    vas.sampleEdit = { { u"cSeverity"_s } };

    WindowSaves &workComp = kinds[u"WorkComp"_s];
    workComp.table = u"SG_DSD"_s;
    // Taken from the record class rather than written as a literal, so the declaration follows the
    // class if its type changes.
    workComp.visitType = WorkCompRecord::Type;
    workComp.sampleEdit = { { u"cAccidentDate"_s } };

    WindowSaves &history = kinds[u"HistoryOccurrence"_s];
    history.table = u"SG_DSD"_s;
    history.visitType = HistoryOccurrenceRecord::Type;
    history.sampleEdit = { { u"cAccidentDesc"_s } };

    // The first activity of the list, added.
    WindowSaves &adl = kinds[u"ADL"_s];
    adl.table = u"SG_DSD"_s;
    adl.visitType = DailyLivingRecord::Type;
    // The click names no text, so it lands on the first item under the tree's first section; the
    // button then adds that item.
    adl.sampleEdit = { { u"tvwAvail"_s, SampleEditStep::Action::Click }, { u"cCmd_0"_s } };

    // Each save adds a new version of the complaints.
    WindowSaves &subjective = kinds[u"Subjective"_s];
    subjective.table = u"SG_DSD"_s;
    subjective.visitType = u"PC"_s;
    subjective.addsVersion = true;
    // sampleEdit stays empty here, so this reason is what explains the missing steps.
    subjective.noSampleEdit
        = u"a complaint is picked on the body view from those listed for the patient's sex"_s;

    return kinds;
}

} // namespace

// Returns a copy, so a caller may change its declaration without touching the shared table. For an
// unknown key value() gives a default WindowSaves, whose isEmpty() is true.
WindowSaves declaredWindowSaves(const QString &kindKey)
{
    // Built once, on the first call, and reused after that. The rows copy the global Stored, so
    // call this only once main is running, when that global has been set up.
    static const QHash<QString, WindowSaves> kinds = declarations();
    return kinds.value(kindKey);
}
