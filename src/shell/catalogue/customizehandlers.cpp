// SPDX-License-Identifier: GPL-2.0-or-later
#include "customizehandlers.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modverbexport.h"
#include "platform/widgets/modaldialog.h"
#include "shell/catalogue/frmcatalogeditor.h"
#include "shell/catalogue/serveronfirstuse.h"
#include "shell/catalogue/utilityserver.h"
#include "shell/catalogue/verbiagecatalogues.h"
#include "shell/shellsession.h"

#include <QCoreApplication>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Runs the items of the customize browser. A caption is looked up in items(), its operation picks
// a handler, and the handler opens an editor or utility through the callbacks in m_services, then
// copies the affected tables. The captions double as keys in items(), utilityItems(),
// SpinalCaptions and helpTexts(), so a renamed item must be renamed in each table that holds it.
// Work that can fail runs inside an ErrorTrap under a step number, and a failed step ends the
// handler before the steps that depend on it.
const QString GeneralInformationTable = u"SG_DGI"_s;
// Copied along with the general-information table after a handheld list was changed; the other
// editors here do not copy it.
const QString ListControlsTable = u"tblListControls"_s;

// What an item of the browser runs.
enum class Operation {
    Utility, // number: the utility
    Subjective, // number: the subjective catalogue
    Spinal, // number: the spinal catalogue
    Plan, // number: the plan catalogue
    ComplicatedBy,
    Resulting,
    Progress,
    PellornExam,
    Handheld, // number: the list; with the list's caption and flag
};

struct Item
{
    // The defaults let a row of the table stop after its operation, or after its number, when the
    // handler needs nothing more.
    Item(QString caption_, Operation operation_, int number_ = 0, QString listCaption_ = {},
        bool flag_ = false)
        : caption(std::move(caption_))
        , operation(operation_)
        , number(number_)
        , listCaption(std::move(listCaption_))
        , flag(flag_)
    { }

    QString caption;
    Operation operation;
    // For a handheld list this is narrowed to qint16 in runItem(), so it must not exceed 32767.
    int number;
    QString listCaption; // the handheld lists: the caption the editor shows
    bool flag;
};

// Built on the first call and constant afterwards, so the pointers that findItem() hands out stay
// valid until the program ends.
const QList<Item> &items()
{
    static const QList<Item> table = {
        { u"Initials"_s, Operation::Utility, 0 },
        { u"Categories"_s, Operation::Utility, 2 },
        { u"Find and Replace"_s, Operation::Utility, 1 },
        { u"Activities of Daily Living"_s, Operation::Utility, 22 },
        { u"Complaints"_s, Operation::Subjective, 0 },
        { u"Ortho/Neuro Exams"_s, Operation::Utility, 4 },
        { u"Range Of Motion"_s, Operation::Utility, 3 },
        { u"Adjustments"_s, Operation::Spinal, 0 },
        { u"Fixation"_s, Operation::Spinal, 1 },
        { u"Pain, Edema, Temperature"_s, Operation::Spinal, 2 },
        { u"Subluxation"_s, Operation::Spinal, 3 },
        { u"Tonicity"_s, Operation::Spinal, 4 },
        { u"Pre-existing Contributions"_s, Operation::ComplicatedBy },
        { u"Condition Status"_s, Operation::Plan, 0 },
        { u"Current Progress"_s, Operation::Progress },
        { u"Resulting from lead in's"_s, Operation::Resulting },
        { u"Modalities"_s, Operation::Plan, 2 },
        { u"Regions"_s, Operation::Plan, 3 },
        { u"Visit Status"_s, Operation::Plan, 1 },
        { u"Exam Designer"_s, Operation::PellornExam },
        { u"Pellorn ADL's"_s, Operation::Handheld, 2110, u"Activities of Daily Living"_s, true },
        { u"Health Screenings"_s, Operation::Handheld, 2203, u"Health Screenings"_s, true },
        { u"Immunizations"_s, Operation::Handheld, 2204, u"Immunizations"_s, true },
        { u"Surgical"_s, Operation::Handheld, 2205, u"Surgical History"_s, true },
        { u"Father's"_s, Operation::Handheld, 2212, u"Father's Illnesses"_s, true },
        { u"Mother's"_s, Operation::Handheld, 2211, u"Mother's Illnesses"_s, true },
        { u"Other"_s, Operation::Handheld, 2213, u"Other Family Illnesses"_s, true },
        { u"Fingernails"_s, Operation::Handheld, 2119, u"Fingernails"_s, false },
        { u"Grooming"_s, Operation::Handheld, 2104, u"Grooming"_s, false },
        { u"Mental State"_s, Operation::Handheld, 2105, u"Mental State"_s, false },
        { u"Physical Fitness"_s, Operation::Handheld, 2102, u"Physical Fitness"_s, false },
        { u"Physique"_s, Operation::Handheld, 2101, u"Physique"_s, false },
        { u"Racial Makeup"_s, Operation::Handheld, 2103, u"Racial Makeup"_s, true },
        { u"Skin"_s, Operation::Handheld, 2111, u"Skin"_s, false },
        { u"Gait"_s, Operation::Handheld, 2106, u"Gait"_s, true },
        { u"Handed/Footed"_s, Operation::Handheld, 2107, u"Handed/Footed"_s, false },
        { u"Posture"_s, Operation::Handheld, 2108, u"Posture"_s, true },
        { u"Referrals Deferred"_s, Operation::Handheld, 3102, u"Referrals Deferred"_s, true },
        { u"Referrals Ordered"_s, Operation::Handheld, 3101, u"Referrals Ordered"_s, true },
        { u"Complicating Factors"_s, Operation::Handheld, 3109, u"Complicating Factors"_s, true },
        { u"MMI: Probability & Quality"_s, Operation::Handheld, 3105,
            u"MMI: Probability & Quality"_s, false },
        { u"MMI: Time Frame Projection"_s, Operation::Handheld, 3104,
            u"MMI: Time Frame Projection"_s, false },
        { u"Preexisting Conditions"_s, Operation::Handheld, 3108, u"Preexisting Conditions"_s,
            true },
        { u"Overall Prognosis"_s, Operation::Handheld, 2001, u"Prognosis"_s, false },
        { u"Resulting From"_s, Operation::Handheld, 3103, u"Resulting From"_s, true },
        { u"Work Restrictions"_s, Operation::Handheld, 2113, u"Work Restrictions"_s, true },
        { u"Work Status"_s, Operation::Handheld, 2112, u"Work Status"_s, false },
    };
    return table;
}

// Compares the whole caption, case included, and never the list caption. "Activities of Daily
// Living" therefore finds the utility item, although the handheld item "Pellorn ADL's" shows the
// same words in its editor.
const Item *findItem(const QString &caption)
{
    for (const Item &item : items()) {
        if (item.caption == caption)
            return &item;
    }
    return nullptr;
}

// The utility items: their utility and the tables copied afterwards.
struct UtilityItem
{
    qint32 utility;
    // Copied in this order. An empty list means that nothing is copied and the handler ends once
    // the utility was shown.
    QStringList copied;
};

// Returns a new hash on each call, so a caller must keep the hash in a variable for as long as it
// uses an iterator into it. A new utility item needs a row here as well as in items(), because the
// handler takes the utility number from this table.
QHash<QString, UtilityItem> utilityItems()
{
    return {
        { u"Initials"_s, { 0, {} } },
        { u"Find and Replace"_s, { 1, { u"tblSGVFindReplace"_s } } },
        { u"Categories"_s, { 2, { u"tblSGVSOAPCategory"_s } } },
        { u"Range Of Motion"_s, { 3, { u"tblSGVROMTable"_s, u"tblSGVROMTableFormat"_s } } },
        { u"Ortho/Neuro Exams"_s,
            { 4, { u"tblSGVONGroups"_s, u"tblSGVONTests"_s, u"tblSGVONGroupTest"_s } } },
        { u"Activities of Daily Living"_s,
            { 22,
                { u"tblSGVFindingsItems"_s, u"tblSGVFindingsRelations"_s,
                    u"tblSGVFindingsSections"_s } } },
    };
}

// The general-information rows each spinal, assessment and handheld exam
// editor keeps, by the prefix of their key.
const QStringList SpinalCaptions = { u"Adjustments"_s, u"Fixation"_s, u"Pain, Edema, Temperature"_s,
    u"Subluxation"_s, u"Tonicity"_s };
// Runs parallel to SpinalCaptions: the same position gives the caption and its prefix, so
// "Subluxation" at 3 goes with "SPSUB~". Both lists must grow and be reordered together, since the
// range check in SpinalItemHandler() looks at the captions alone.
const QStringList SpinalPrefixes
    = { u"SPADJ~"_s, u"SPFIX~"_s, u"SPPET~"_s, u"SPSUB~"_s, u"SPTON~"_s };

// Shared by six of the appearance items. Fingernails has a text of its own, which offers adding
// entries but not editing or deleting them.
QString appearanceHelp()
{
    return u"Add, edit, or delete list items of observations for use in dropdown boxes available "
           u"by "
           "tap-and-hold \u201cO\u201d, then tapping Visual and selecting tab Appearance on the "
           "pocket "
           "pc.  Edit the verbiage synonyms used to generate notes."_s;
}

// Shared by Handed/Footed, Posture and Gait, so a change of wording shows under all three.
QString posturalHelp()
{
    return u"Add, edit, or delete list items of observations for use in dropdown boxes available "
           u"by "
           "tap-and-hold \u201cO\u201d, then tapping Visual and selecting tab Postural on the "
           "pocket "
           "pc.  Edit the verbiage synonyms used to generate notes."_s;
}

// Shared by Health Screenings, Immunizations and Surgical.
QString medicalHistoryHelp()
{
    return u"Add new list items for use in dropdown boxes available by tap-and-hold "
           "\u201cS\u201d, then "
           "tapping History and selecting tab Medical on the pocket pc."_s;
}

// Shared by the items for the father's, the mother's and other relatives' illnesses.
QString familyHistoryHelp()
{
    return u"Add new list items of illnesses for use in dropdown boxes available by tap-and-hold "
           "\u201cS\u201d, then tapping History and selecting tab Family on the pocket pc."_s;
}

// Serves both the deferred and the ordered referrals, so the wording must fit either.
QString referralHelp()
{
    return u"Add, edit, or delete list items available on the Progress tab of the \u201cA\u201d "
           u"screen "
           "on the pocket pc.  Edit the verbiage synonyms used to generate notes."_s;
}

// Serves both Work Restrictions and Work Status.
QString workHelp()
{
    return u"Add, edit, or delete list items for use in dropdown boxes available on the Work tab "
           u"of "
           "the "
           "Assessment screen on the pocket pc.  Edit the verbiage synonyms used to generate notes."_s;
}

// Serves Complicating Factors and Preexisting Conditions, the two lists on the Contributing
// Factors tab.
QString contributingHelp()
{
    return u"Add, edit, or delete list items available by tap-and-hold \u201cA\u201d, then tapping "
           "Prognosis and selecting tab Contributing Factors on the pocket pc.  Edit the verbiage "
           "synonyms used to generate notes."_s;
}

// Serves the two MMI items, the time frame and the probability.
QString mmiHelp()
{
    return u"Add, edit, or delete list items of Maximum Medical Improvement for use in dropdown "
           u"boxes "
           "available by tap-and-hold \u201cA\u201d, then tapping Prognosis and selecting tab "
           "Prognosis "
           "on the pocket pc.  Edit the verbiage synonyms used to generate notes."_s;
}

// Keyed by the item caption, not by the caption the editor shows: the text for "Surgical" is not
// found under "Surgical History". The hash is built on the first call and then kept.
const QHash<QString, QString> &helpTexts()
{
    static const QHash<QString, QString> texts = {
        { u"Initials"_s,
            u"Add, edit, or delete the initials of the doctor or transcriptionist.  "
            "Initials defined here may be included when progress notes are "
            "generated."_s },
        { u"Categories"_s,
            u"Add, edit, or delete names of categories used for describing the "
            "contents of notes."_s },
        { u"Find and Replace"_s,
            u"Add or delete word pairs.  Entries in this list define text "
            "replacement that occurs when new notes are generated."_s },
        { u"Activities of Daily Living"_s,
            u"Add, rename, or delete entries in the listing of activities."_s },
        { u"Complaints"_s,
            u"Add new or edit existing complaints; associating them with body "
            "regions, adjectives, aggravations, and relieving factors.  View in "
            "\u201cAlphabetical Order\u201d to enable the \u201cdelete\u201d key."_s },
        { u"Ortho/Neuro Exams"_s,
            u"Add, edit, or delete tests.  Assign tests to folders.  Folders may be "
            "created, edited, or deleted."_s },
        { u"Range Of Motion"_s,
            u"Add, edit, or delete tables of measured values.  Measured values and "
            "headings may be created, edited, or deleted."_s },
        { u"Adjustments"_s,
            u"Edit verbiage associated with the results of adjustments in the spinal "
            "palpation screen.  Add or delete random iterations of verbiage."_s },
        { u"Fixation"_s,
            u"Edit verbiage associated with joint fixation in the spinal palpation "
            "screen.  Add or delete random iterations of verbiage."_s },
        { u"Pain, Edema, Temperature"_s,
            u"Edit verbiage associated with pain edema and temperature differential "
            "in the spinal palpation screen.  Add or delete random iterations of "
            "verbiage."_s },
        { u"Subluxation"_s,
            u"Edit verbiage associated with the movements of the spine in the spinal "
            "palpation screen.  Modify which movements are allowed for each bone, "
            "adding or deleting iterations of verbiage."_s },
        { u"Tonicity"_s,
            u"Edit verbiage associated with the stiffness or flaccidity settings in "
            "the spinal palpation screen."_s },
        { u"Pre-existing Contributions"_s,
            u"Edit phrases that link \u201cpre-existing condition\u201d entries to "
            "Progress listings in the Assessment screen."_s },
        { u"Condition Status"_s,
            u"Edit entries in the Condition Status dropdown box within the Assessment "
            "screen.  Customize the verbiage and templates used to build the "
            "Assessment portion of SOAP notes."_s },
        { u"Current Progress"_s,
            u"Edit verbiage associated with each entry in the Current Progress "
            "dropdown box within the Assessment screen."_s },
        { u"Resulting from lead in's"_s,
            u"Edit phrases used to link \u201cResulting from\u201d entries to Progress "
            "listings in the Assessment screen."_s },
        { u"Modalities"_s,
            u"Add, edit, or delete entries in the Modalities list within the Plan "
            "screen.  Customize the templates, synonyms, and goals used to build "
            "the Plan portion of SOAP notes."_s },
        { u"Regions"_s,
            u"Add or edit entries in the Regions list within the Plan screen.  "
            "Customize the verbiage and templates used to build the Plan portion of "
            "SOAP notes."_s },
        { u"Visit Status"_s,
            u"Add or edit entries in the Visit Status list within the Plan screen. "
            "Customize the verbiage used to describe the Visit Status in the Plan "
            "portion of SOAP notes."_s },
        { u"Health Screenings"_s, medicalHistoryHelp() },
        { u"Immunizations"_s, medicalHistoryHelp() },
        { u"Surgical"_s, medicalHistoryHelp() },
        { u"Father's"_s, familyHistoryHelp() },
        { u"Mother's"_s, familyHistoryHelp() },
        { u"Other"_s, familyHistoryHelp() },
        { u"Pellorn ADL's"_s,
            u"Add, rename, or delete entries in the listing of activities of daily "
            "living.  Edit the verbiage associated with these activities."_s },
        { u"Physique"_s, appearanceHelp() },
        { u"Physical Fitness"_s, appearanceHelp() },
        { u"Racial Makeup"_s, appearanceHelp() },
        { u"Skin"_s, appearanceHelp() },
        { u"Fingernails"_s,
            u"Add new list items of observations for use in dropdown boxes available "
            "by tap-and-hold \u201cO\u201d, then tapping Visual and selecting tab "
            "Appearance on the pocket pc."_s },
        { u"Grooming"_s, appearanceHelp() },
        { u"Mental State"_s, appearanceHelp() },
        { u"Handed/Footed"_s, posturalHelp() },
        { u"Posture"_s, posturalHelp() },
        { u"Gait"_s, posturalHelp() },
        { u"Exam Designer"_s,
            u"Add, edit, or delete test groups for use in dropdown boxes available by "
            "tap-and-hold \u201cO\u201d, then tapping Exams on the pocket pc.  Default "
            "values for test such as range of motion are edited using this "
            "utility."_s },
        { u"Referrals Deferred"_s, referralHelp() },
        { u"Referrals Ordered"_s, referralHelp() },
        { u"Resulting From"_s,
            u"Add, edit, or delete list items of Resulting From for use in listbox "
            "available by tap-and-hold \u201cA\u201d, then tapping Prognosis and "
            "selecting tab Prognosis on the pocket pc.  Edit the verbiage synonyms "
            "used to generate notes."_s },
        { u"Work Restrictions"_s, workHelp() },
        { u"Work Status"_s, workHelp() },
        { u"Complicating Factors"_s, contributingHelp() },
        { u"Preexisting Conditions"_s, contributingHelp() },
        { u"MMI: Time Frame Projection"_s, mmiHelp() },
        { u"MMI: Probability & Quality"_s, mmiHelp() },
        { u"Overall Prognosis"_s,
            u"Add, edit, or delete list items of Overall Prognosis for use in "
            "dropdown boxes available by tap-and-hold \u201cA\u201d, then tapping "
            "Prognosis and selecting tab Prognosis on the pocket pc.  Edit the "
            "verbiage synonyms used to generate notes."_s },
    };
    return texts;
}

// An explicit owner wins over the shell's main window. The result is null when there is neither an
// owner nor a shell session, so callers pass on a parent that may be null.
QWidget *mainWindowOr(QWidget *owner)
{
    if (owner)
        return owner;
    ShellSession *shell = ShellSession::current();
    return shell ? shell->mainWindow() : nullptr;
}

} // namespace

// Fills in the callbacks that can be served from the running session. Two of them capture this and
// read m_owner when they are called, so they must not be called after this object is gone. The
// callbacks for the treatment plan windows and the range of motion order are not set here, and the
// handlers test them before each use.
CustomizeHandlers::CustomizeHandlers(QWidget *owner)
    : m_owner(owner)
{
    m_services.editList = [this](const CatalogueTable &table) -> qint16 {
        InitFettleworkDLL();
        ModalDialog<frmCatalogEditor> editor(DataSession::publicDatabase(u"CustomizeHandlers"_s),
            table, frmCatalogEditor::Mode::Edit, mainWindowOr(m_owner));
        // The order of the && matters: when exec() reports Gone, editor->changed() is not called.
        // With any other result only changed() decides, so the way the editor was closed does not
        // matter.
        const bool changed = editor.exec() != ModalResult::Gone && editor->changed();
        // Callers test for a value other than 0, which means that rows were changed and the tables
        // must be copied.
        return changed ? -1 : 0;
    };
    m_services.showUtility = [this](qint32 utilityId) {
        ShellSession *shell = ShellSession::current();
        // The server and its factory are both members of the shell session, so without a session
        // no utility can be shown.
        if (!shell)
            return false;
        UtilityServer *server
            = serverOnFirstUse<UtilityServer>(shell->gUtilityServer, shell->utilityServerFactory,
                u"Unable to establish communication with Spinolog Utility Server.  Please "
                "contact customer service."_s,
                [](UtilityServer &made) {
                    // The server receives a plain pointer to the public database; ownership stays
                    // with the data session, which therefore has to outlive the server's use of
                    // it.
                    DataSession &data = dataSession();
                    made.Initialize(data.gPublicDB.get(), data.gDBEnvironment->Site());
                });
        if (!server)
            return false;
        server->ShowUtility(utilityId, mainWindowOr(m_owner));
        // True says that the utility was asked to show itself, not that the user changed
        // something. The caller therefore copies the tables after each showing.
        return true;
    };
    m_services.synchronize = [](const QString &table) { return SynchronizeVerbiage(table); };
    // Pending events are handled inside this call, so other slots, and even another item, can run
    // before it returns.
    m_services.yield = [] { QCoreApplication::processEvents(); };
    m_services.requerySoapCategories = [] {
        DataSession *data = DataSession::current();
        // A recordset that is not open is left alone; requerying here does not open it.
        if (data && data->gSOAPCategoryRS.isOpen())
            data->gSOAPCategoryRS.requery();
    };
}

bool CustomizeHandlers::isItem(const QString &caption)
{
    return findItem(caption) != nullptr;
}

// An unknown caption gives an empty text, the default that QHash::value() returns for a missing
// key.
QString CustomizeHandlers::helpText(const QString &caption)
{
    return helpTexts().value(caption);
}

// The result tells whether the caption is an item, not whether its work succeeded. It is true even
// when the user changed nothing or a handler's trap caught an error.
bool CustomizeHandlers::runItem(const QString &caption)
{
    const Item *item = findItem(caption);
    if (!item)
        return false;
    switch (item->operation) {
    case Operation::Utility:
        // Utility and spinal items are handed on by caption, and their handlers look it up again
        // in their own tables. An item added to items() alone is accepted here but opens nothing.
        cmdNotesSubjectiveObjective_Click(caption);
        break;
    case Operation::Subjective:
        SubjectiveItemHandler(caption);
        break;
    case Operation::Spinal:
        SpinalItemHandler(caption);
        break;
    case Operation::Plan:
        // "Condition Status" has number 0 and is missing from the captions that the text version
        // of PlanItemHandler() knows, so it must go by index. The others go by caption:
        // "Modalities" is found at position 1 and becomes index 2.
        if (item->number == 0)
            PlanItemHandler(0);
        else
            PlanItemHandler(caption);
        break;
    case Operation::ComplicatedBy:
        mnuAssesmentComplicatedBy_Click();
        break;
    case Operation::Resulting:
        mnuAssessmentResulting_Click();
        break;
    case Operation::Progress:
        mnuCustomizeProgress_Click();
        break;
    case Operation::PellornExam:
        mnuCustomizePellornOnly_Click();
        break;
    case Operation::Handheld:
        PHCustomize(qint16(item->number), item->listCaption, item->flag);
        break;
    }
    return true;
}

// An empty callback is simply skipped, so copying does not depend on event handling being
// available.
void CustomizeHandlers::yieldToEvents()
{
    if (m_services.yield)
        m_services.yield();
}

// Events are handled before the copying, which lets the closed editor's area repaint, and again
// after it. The tables are copied in the order given. An error thrown by one ends the loop, so the
// later tables and the second yield are skipped, and the caller's trap receives it.
void CustomizeHandlers::copyTables(const QStringList &tables)
{
    yieldToEvents();
    for (const QString &table : tables)
        m_services.synchronize(table);
    yieldToEvents();
}

// The common path of the editors that need no extra work after the copy: step 2 edits, step 3
// copies. An error while editing ends the method, and an unchanged catalogue is not copied. A
// failed copy is reported through the same trap and does not undo the edits. The procedure name
// and the message only serve the report of an error.
void CustomizeHandlers::editAndCopy(const QString &procedure, const QString &message,
    const CatalogueTable &table, const QStringList &copied)
{
    ErrorTrap trap(u"frmMDI"_s, procedure);
    trap.setMessage(message);
    // Declared outside the lambda, which captures it by reference, because run() itself only
    // reports whether the step went through.
    qint16 result = 0;
    if (!trap.run(2, [&] { result = m_services.editList(table); }))
        return;
    if (result != 0)
        trap.run(3, [&] { copyTables(copied); });
}

// Index 0, the complaints, is the one catalogue with an editor; any other index returns without a
// message.
void CustomizeHandlers::SubjectiveItemHandler(int Index)
{
    if (Index != 0)
        return;
    editAndCopy(u"SubjectiveItemHandler"_s,
        u"Unable to display subjective examination customization utility."_s,
        VerbiageCatalogues::complaints(), { GeneralInformationTable });
}

void CustomizeHandlers::SubjectiveItemHandler(const QString &Key)
{
    // "Templates" has no editor.
    if (Key == QLatin1String("Complaints"))
        SubjectiveItemHandler(0);
}

// The range check also guards the access to SpinalPrefixes. Index 2, for example, opens "Pain,
// Edema, Temperature" with the prefix "SPPET~", and index 5 is ignored.
void CustomizeHandlers::SpinalItemHandler(int Index)
{
    if (Index < 0 || Index >= SpinalCaptions.size())
        return;
    editAndCopy(u"SpinalItemHandler"_s,
        u"Unable to display spinal examination customization utility."_s,
        VerbiageCatalogues::generalInformation(SpinalCaptions.at(Index), SpinalPrefixes.at(Index)),
        { GeneralInformationTable });
}

void CustomizeHandlers::SpinalItemHandler(const QString &Key)
{
    // indexOf() gives -1 for an unknown caption, which is then ignored. The comparison is exact,
    // so the commas in "Pain, Edema, Temperature" count too.
    const int index = int(SpinalCaptions.indexOf(Key));
    if (index >= 0)
        SpinalItemHandler(index);
}

// Does its own trapping instead of using editAndCopy(), because open plan catalogues must be
// closed before the copy and opened again after it. The order is edit, close, copy, reopen, and
// then refresh or unload the windows. Valid indexes are 0 to 3: Condition Status, Visit Status,
// Modalities and Regions.
void CustomizeHandlers::PlanItemHandler(int Index)
{
    if (Index < 0 || Index > 3)
        return;
    const CatalogueTable table = VerbiageCatalogues::planCatalogue(Index);
    ErrorTrap trap(u"frmMDI"_s, u"PlanItemHandler"_s);
    trap.setMessage(u"Unable to display plan customization utility."_s);
    qint16 result = 0;
    if (!trap.run(2, [&] { result = m_services.editList(table); }))
        return;
    // The copy of a plan catalogue follows only while the plan catalogues are
    // open; otherwise the next full refresh brings it.
    if (result == 0 || !m_services.treatmentPlanReady || !m_services.treatmentPlanReady())
        return;
    // Closing comes first so that the tables are not replaced while the plan catalogues still have
    // them open. Closing and copying share one step, so an error in either prevents the reopening
    // below.
    if (!trap.run(3, [&] {
            if (m_services.closeTreatmentPlan)
                m_services.closeTreatmentPlan();
            // The general-information table is copied together with the table of the edited
            // catalogue, whose name comes from its description.
            copyTables({ GeneralInformationTable, table.table });
        }))
        return;
    // Stays false both when no callback is set and when the callback reports failure; either way
    // the plan windows are unloaded below. An error thrown while reopening returns before that
    // choice.
    bool reopened = false;
    if (!trap.run(
            4, [&] { reopened = m_services.initTreatmentPlan && m_services.initTreatmentPlan(); }))
        return;
    // With the catalogues open again, the windows are refreshed for the edited index alone.
    // Otherwise they would be left without the data they show, so they are unloaded.
    if (reopened) {
        if (m_services.refreshPlanWindows)
            trap.run(5, [&] { m_services.refreshPlanWindows(Index); });
    } else if (m_services.unloadPlanWindows) {
        trap.run(6, [&] { m_services.unloadPlanWindows(); });
    }
}

void CustomizeHandlers::PlanItemHandler(const QString &Key)
{
    // The list begins with the catalogue of index 1, hence the + 1 below: "Visit Status" at 0
    // becomes 1 and "Regions" at 2 becomes 3. The order of these captions must follow the plan
    // numbers in items().
    const QStringList captions = { u"Visit Status"_s, u"Modalities"_s, u"Regions"_s };
    const int index = int(captions.indexOf(Key));
    if (index >= 0)
        PlanItemHandler(index + 1);
}

// Shows the utility in step 2, copies its tables in step 4 and then renews what the program holds
// in memory for two of the items. The copy does not wait for a sign of change, because
// showUtility() reports none.
void CustomizeHandlers::cmdNotesSubjectiveObjective_Click(const QString &Key)
{
    // The hash has to stay in this variable, since found points into it and is used down to the
    // copying.
    const QHash<QString, UtilityItem> utilities = utilityItems();
    const auto found = utilities.constFind(Key);
    if (found == utilities.cend())
        return;
    ErrorTrap trap(u"frmCustomize"_s, u"cmdNotesSubjectiveObjective_Click"_s);
    trap.setMessage(u"Unable to display Spinolog Utilities."_s);
    bool shown = false;
    // Two cases end here: an error, which the trap has caught, and a plain false, which means that
    // no utility was shown.
    if (!trap.run(2, [&] { shown = m_services.showUtility(found->utility); }) || !shown)
        return;
    if (found->copied.isEmpty())
        return; // the initials are read from the public database itself
    if (!trap.run(4, [&] { copyTables(found->copied); }))
        return;
    // Comes after the copy so that the requery reads the new categories. A failed copy has already
    // returned, which leaves the recordset as it was.
    if (Key == QLatin1String("Categories") && m_services.requerySoapCategories)
        trap.run(5, [&] { m_services.requerySoapCategories(); });
    // Follows the copy for the same reason: the order is renewed from tables that are already up
    // to date.
    if (Key == QLatin1String("Range Of Motion") && m_services.renewRangeOfMotionOrder)
        trap.run(6, [&] { m_services.renewRangeOfMotionOrder(); });
}

// ID selects the list and Caption is the title for its editor, which can differ from the item's
// name: "Surgical" arrives here as 2205 with "Surgical History". Two tables are copied after a
// change, the list controls as well as the general information.
void CustomizeHandlers::PHCustomize(qint16 ID, const QString &Caption, bool)
{
    editAndCopy(u"PHCustomize"_s, u"Unable to display Phrasel customize utility."_s,
        VerbiageCatalogues::handheldList(ID, Caption),
        { GeneralInformationTable, ListControlsTable });
}

// Edits the general-information rows whose key begins with "ASCB~". New keys get the same rule, so
// the prefix keeps these phrases apart from the other lists in that table.
void CustomizeHandlers::mnuAssesmentComplicatedBy_Click()
{
    editAndCopy(u"mnuAssesmentComplicatedBy_Click"_s,
        u"Unable to display Current progress customization utility."_s,
        VerbiageCatalogues::generalInformation(u"Pre-existing Contributions"_s, u"ASCB~"_s),
        { GeneralInformationTable });
}

// Same table as the item above but with the prefix "ASRF~". This is the item for the linking
// phrases, not the handheld list "Resulting From", which goes through PHCustomize().
void CustomizeHandlers::mnuAssessmentResulting_Click()
{
    editAndCopy(u"mnuAssessmentResulting_Click"_s,
        u"Unable to display Current progress customization utility."_s,
        VerbiageCatalogues::generalInformation(u"Resulting from lead in's"_s, u"ASRF~"_s),
        { GeneralInformationTable });
}

// Keeps to the rows under "ASPR~". The prefix ends in "~", so a longer code that merely starts
// with the same letters is not covered.
void CustomizeHandlers::mnuCustomizeProgress_Click()
{
    editAndCopy(u"mnuCustomizeProgress_Click"_s,
        u"Unable to display Current progress customization utility."_s,
        VerbiageCatalogues::generalInformation(u"Current Progress"_s, u"ASPR~"_s),
        { GeneralInformationTable });
}

// Opens the catalogue editor on the rows under "EXDS~", and like its neighbours copies the
// general-information table only after a change.
void CustomizeHandlers::mnuCustomizePellornOnly_Click()
{
    editAndCopy(u"mnuCustomizePellornOnly_Click"_s,
        u"Unable to display Pellorn customization utility."_s,
        VerbiageCatalogues::generalInformation(u"Exam Designer"_s, u"EXDS~"_s),
        { GeneralInformationTable });
}
