// SPDX-License-Identifier: GPL-2.0-or-later
#include "customizehandlers.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modverbexport.h"
#include "shell/catalogue/frmcatalogeditor.h"
#include "shell/catalogue/serveronfirstuse.h"
#include "shell/catalogue/utilityserver.h"
#include "shell/catalogue/verbiagecatalogues.h"
#include "shell/shellsession.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

namespace {

const QString GeneralInformationTable = QStringLiteral("SG_DGI");
const QString ListControlsTable = QStringLiteral("tblListControls");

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
    Item(QString caption_, Operation operation_, int number_ = 0, QString listCaption_ = {},
        bool flag_ = false)
        : caption(std::move(caption_))
        , operation(operation_)
        , number(number_)
        , listCaption(std::move(listCaption_))
        , flag(flag_)
    {
    }

    QString caption;
    Operation operation;
    int number;
    QString listCaption; // the handheld lists: the caption the editor shows
    bool flag;
};

const QList<Item> &items()
{
    static const QList<Item> table = {
        { QStringLiteral("Initials"), Operation::Utility, 0 },
        { QStringLiteral("Categories"), Operation::Utility, 2 },
        { QStringLiteral("Find and Replace"), Operation::Utility, 1 },
        { QStringLiteral("Activities of Daily Living"), Operation::Utility, 22 },
        { QStringLiteral("Complaints"), Operation::Subjective, 0 },
        { QStringLiteral("Ortho/Neuro Exams"), Operation::Utility, 4 },
        { QStringLiteral("Range Of Motion"), Operation::Utility, 3 },
        { QStringLiteral("Adjustments"), Operation::Spinal, 0 },
        { QStringLiteral("Fixation"), Operation::Spinal, 1 },
        { QStringLiteral("Pain, Edema, Temperature"), Operation::Spinal, 2 },
        { QStringLiteral("Subluxation"), Operation::Spinal, 3 },
        { QStringLiteral("Tonicity"), Operation::Spinal, 4 },
        { QStringLiteral("Pre-existing Contributions"), Operation::ComplicatedBy },
        { QStringLiteral("Condition Status"), Operation::Plan, 0 },
        { QStringLiteral("Current Progress"), Operation::Progress },
        { QStringLiteral("Resulting from lead in's"), Operation::Resulting },
        { QStringLiteral("Modalities"), Operation::Plan, 2 },
        { QStringLiteral("Regions"), Operation::Plan, 3 },
        { QStringLiteral("Visit Status"), Operation::Plan, 1 },
        { QStringLiteral("Exam Designer"), Operation::PellornExam },
        { QStringLiteral("Pellorn ADL's"), Operation::Handheld, 2110,
            QStringLiteral("Activities of Daily Living"), true },
        { QStringLiteral("Health Screenings"), Operation::Handheld, 2203,
            QStringLiteral("Health Screenings"), true },
        { QStringLiteral("Immunizations"), Operation::Handheld, 2204,
            QStringLiteral("Immunizations"), true },
        { QStringLiteral("Surgical"), Operation::Handheld, 2205, QStringLiteral("Surgical History"),
            true },
        { QStringLiteral("Father's"), Operation::Handheld, 2212,
            QStringLiteral("Father's Illnesses"), true },
        { QStringLiteral("Mother's"), Operation::Handheld, 2211,
            QStringLiteral("Mother's Illnesses"), true },
        { QStringLiteral("Other"), Operation::Handheld, 2213,
            QStringLiteral("Other Family Illnesses"), true },
        { QStringLiteral("Fingernails"), Operation::Handheld, 2119, QStringLiteral("Fingernails"),
            false },
        { QStringLiteral("Grooming"), Operation::Handheld, 2104, QStringLiteral("Grooming"),
            false },
        { QStringLiteral("Mental State"), Operation::Handheld, 2105, QStringLiteral("Mental State"),
            false },
        { QStringLiteral("Physical Fitness"), Operation::Handheld, 2102,
            QStringLiteral("Physical Fitness"), false },
        { QStringLiteral("Physique"), Operation::Handheld, 2101, QStringLiteral("Physique"),
            false },
        { QStringLiteral("Racial Makeup"), Operation::Handheld, 2103,
            QStringLiteral("Racial Makeup"), true },
        { QStringLiteral("Skin"), Operation::Handheld, 2111, QStringLiteral("Skin"), false },
        { QStringLiteral("Gait"), Operation::Handheld, 2106, QStringLiteral("Gait"), true },
        { QStringLiteral("Handed/Footed"), Operation::Handheld, 2107,
            QStringLiteral("Handed/Footed"), false },
        { QStringLiteral("Posture"), Operation::Handheld, 2108, QStringLiteral("Posture"), true },
        { QStringLiteral("Referrals Deferred"), Operation::Handheld, 3102,
            QStringLiteral("Referrals Deferred"), true },
        { QStringLiteral("Referrals Ordered"), Operation::Handheld, 3101,
            QStringLiteral("Referrals Ordered"), true },
        { QStringLiteral("Complicating Factors"), Operation::Handheld, 3109,
            QStringLiteral("Complicating Factors"), true },
        { QStringLiteral("MMI: Probability & Quality"), Operation::Handheld, 3105,
            QStringLiteral("MMI: Probability & Quality"), false },
        { QStringLiteral("MMI: Time Frame Projection"), Operation::Handheld, 3104,
            QStringLiteral("MMI: Time Frame Projection"), false },
        { QStringLiteral("Preexisting Conditions"), Operation::Handheld, 3108,
            QStringLiteral("Preexisting Conditions"), true },
        { QStringLiteral("Overall Prognosis"), Operation::Handheld, 2001,
            QStringLiteral("Prognosis"), false },
        { QStringLiteral("Resulting From"), Operation::Handheld, 3103,
            QStringLiteral("Resulting From"), true },
        { QStringLiteral("Work Restrictions"), Operation::Handheld, 2113,
            QStringLiteral("Work Restrictions"), true },
        { QStringLiteral("Work Status"), Operation::Handheld, 2112, QStringLiteral("Work Status"),
            false },
    };
    return table;
}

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
    QStringList copied;
};

QHash<QString, UtilityItem> utilityItems()
{
    return {
        { QStringLiteral("Initials"), { 0, {} } },
        { QStringLiteral("Find and Replace"), { 1, { QStringLiteral("tblSGVFindReplace") } } },
        { QStringLiteral("Categories"), { 2, { QStringLiteral("tblSGVSOAPCategory") } } },
        { QStringLiteral("Range Of Motion"),
            { 3, { QStringLiteral("tblSGVROMTable"), QStringLiteral("tblSGVROMTableFormat") } } },
        { QStringLiteral("Ortho/Neuro Exams"),
            { 4,
                { QStringLiteral("tblSGVONGroups"), QStringLiteral("tblSGVONTests"),
                    QStringLiteral("tblSGVONGroupTest") } } },
        { QStringLiteral("Activities of Daily Living"),
            { 22,
                { QStringLiteral("tblSGVFindingsItems"), QStringLiteral("tblSGVFindingsRelations"),
                    QStringLiteral("tblSGVFindingsSections") } } },
    };
}

// The general-information rows each spinal, assessment and handheld exam
// editor keeps, by the prefix of their key.
const QStringList SpinalCaptions = { QStringLiteral("Adjustments"), QStringLiteral("Fixation"),
    QStringLiteral("Pain, Edema, Temperature"), QStringLiteral("Subluxation"),
    QStringLiteral("Tonicity") };
const QStringList SpinalPrefixes = { QStringLiteral("SPADJ~"), QStringLiteral("SPFIX~"),
    QStringLiteral("SPPET~"), QStringLiteral("SPSUB~"), QStringLiteral("SPTON~") };

QString appearanceHelp()
{
    return QStringLiteral(
        "Add, edit, or delete list items of observations for use in dropdown boxes available by "
        "tap-and-hold \u201cO\u201d, then tapping Visual and selecting tab Appearance on the "
        "pocket "
        "pc.  Edit the verbiage synonyms used to generate notes.");
}

QString posturalHelp()
{
    return QStringLiteral(
        "Add, edit, or delete list items of observations for use in dropdown boxes available by "
        "tap-and-hold \u201cO\u201d, then tapping Visual and selecting tab Postural on the pocket "
        "pc.  Edit the verbiage synonyms used to generate notes.");
}

QString medicalHistoryHelp()
{
    return QStringLiteral("Add new list items for use in dropdown boxes available by tap-and-hold "
                          "\u201cS\u201d, then "
                          "tapping History and selecting tab Medical on the pocket pc.");
}

QString familyHistoryHelp()
{
    return QStringLiteral(
        "Add new list items of illnesses for use in dropdown boxes available by tap-and-hold "
        "\u201cS\u201d, then tapping History and selecting tab Family on the pocket pc.");
}

QString referralHelp()
{
    return QStringLiteral(
        "Add, edit, or delete list items available on the Progress tab of the \u201cA\u201d screen "
        "on the pocket pc.  Edit the verbiage synonyms used to generate notes.");
}

QString workHelp()
{
    return QStringLiteral(
        "Add, edit, or delete list items for use in dropdown boxes available on the Work tab of "
        "the "
        "Assessment screen on the pocket pc.  Edit the verbiage synonyms used to generate notes.");
}

QString contributingHelp()
{
    return QStringLiteral(
        "Add, edit, or delete list items available by tap-and-hold \u201cA\u201d, then tapping "
        "Prognosis and selecting tab Contributing Factors on the pocket pc.  Edit the verbiage "
        "synonyms used to generate notes.");
}

QString mmiHelp()
{
    return QStringLiteral(
        "Add, edit, or delete list items of Maximum Medical Improvement for use in dropdown boxes "
        "available by tap-and-hold \u201cA\u201d, then tapping Prognosis and selecting tab "
        "Prognosis "
        "on the pocket pc.  Edit the verbiage synonyms used to generate notes.");
}

const QHash<QString, QString> &helpTexts()
{
    static const QHash<QString, QString> texts = {
        { QStringLiteral("Initials"),
            QStringLiteral("Add, edit, or delete the initials of the doctor or transcriptionist.  "
                           "Initials defined here may be included when progress notes are "
                           "generated.") },
        { QStringLiteral("Categories"),
            QStringLiteral("Add, edit, or delete names of categories used for describing the "
                           "contents of notes.") },
        { QStringLiteral("Find and Replace"),
            QStringLiteral("Add or delete word pairs.  Entries in this list define text "
                           "replacement that occurs when new notes are generated.") },
        { QStringLiteral("Activities of Daily Living"),
            QStringLiteral("Add, rename, or delete entries in the listing of activities.") },
        { QStringLiteral("Complaints"),
            QStringLiteral(
                "Add new or edit existing complaints; associating them with body "
                "regions, adjectives, aggravations, and relieving factors.  View in "
                "\u201cAlphabetical Order\u201d to enable the \u201cdelete\u201d key.") },
        { QStringLiteral("Ortho/Neuro Exams"),
            QStringLiteral("Add, edit, or delete tests.  Assign tests to folders.  Folders may be "
                           "created, edited, or deleted.") },
        { QStringLiteral("Range Of Motion"),
            QStringLiteral("Add, edit, or delete tables of measured values.  Measured values and "
                           "headings may be created, edited, or deleted.") },
        { QStringLiteral("Adjustments"),
            QStringLiteral("Edit verbiage associated with the results of adjustments in the spinal "
                           "palpation screen.  Add or delete random iterations of verbiage.") },
        { QStringLiteral("Fixation"),
            QStringLiteral("Edit verbiage associated with joint fixation in the spinal palpation "
                           "screen.  Add or delete random iterations of verbiage.") },
        { QStringLiteral("Pain, Edema, Temperature"),
            QStringLiteral("Edit verbiage associated with pain edema and temperature differential "
                           "in the spinal palpation screen.  Add or delete random iterations of "
                           "verbiage.") },
        { QStringLiteral("Subluxation"),
            QStringLiteral("Edit verbiage associated with the movements of the spine in the spinal "
                           "palpation screen.  Modify which movements are allowed for each bone, "
                           "adding or deleting iterations of verbiage.") },
        { QStringLiteral("Tonicity"),
            QStringLiteral("Edit verbiage associated with the stiffness or flaccidity settings in "
                           "the spinal palpation screen.") },
        { QStringLiteral("Pre-existing Contributions"),
            QStringLiteral("Edit phrases that link \u201cpre-existing condition\u201d entries to "
                           "Progress listings in the Assessment screen.") },
        { QStringLiteral("Condition Status"),
            QStringLiteral(
                "Edit entries in the Condition Status dropdown box within the Assessment "
                "screen.  Customize the verbiage and templates used to build the "
                "Assessment portion of SOAP notes.") },
        { QStringLiteral("Current Progress"),
            QStringLiteral("Edit verbiage associated with each entry in the Current Progress "
                           "dropdown box within the Assessment screen.") },
        { QStringLiteral("Resulting from lead in's"),
            QStringLiteral(
                "Edit phrases used to link \u201cResulting from\u201d entries to Progress "
                "listings in the Assessment screen.") },
        { QStringLiteral("Modalities"),
            QStringLiteral("Add, edit, or delete entries in the Modalities list within the Plan "
                           "screen.  Customize the templates, synonyms, and goals used to build "
                           "the Plan portion of SOAP notes.") },
        { QStringLiteral("Regions"),
            QStringLiteral("Add or edit entries in the Regions list within the Plan screen.  "
                           "Customize the verbiage and templates used to build the Plan portion of "
                           "SOAP notes.") },
        { QStringLiteral("Visit Status"),
            QStringLiteral("Add or edit entries in the Visit Status list within the Plan screen. "
                           "Customize the verbiage used to describe the Visit Status in the Plan "
                           "portion of SOAP notes.") },
        { QStringLiteral("Health Screenings"), medicalHistoryHelp() },
        { QStringLiteral("Immunizations"), medicalHistoryHelp() },
        { QStringLiteral("Surgical"), medicalHistoryHelp() },
        { QStringLiteral("Father's"), familyHistoryHelp() },
        { QStringLiteral("Mother's"), familyHistoryHelp() },
        { QStringLiteral("Other"), familyHistoryHelp() },
        { QStringLiteral("Pellorn ADL's"),
            QStringLiteral("Add, rename, or delete entries in the listing of activities of daily "
                           "living.  Edit the verbiage associated with these activities.") },
        { QStringLiteral("Physique"), appearanceHelp() },
        { QStringLiteral("Physical Fitness"), appearanceHelp() },
        { QStringLiteral("Racial Makeup"), appearanceHelp() },
        { QStringLiteral("Skin"), appearanceHelp() },
        { QStringLiteral("Fingernails"),
            QStringLiteral("Add new list items of observations for use in dropdown boxes available "
                           "by tap-and-hold \u201cO\u201d, then tapping Visual and selecting tab "
                           "Appearance on the pocket pc.") },
        { QStringLiteral("Grooming"), appearanceHelp() },
        { QStringLiteral("Mental State"), appearanceHelp() },
        { QStringLiteral("Handed/Footed"), posturalHelp() },
        { QStringLiteral("Posture"), posturalHelp() },
        { QStringLiteral("Gait"), posturalHelp() },
        { QStringLiteral("Exam Designer"),
            QStringLiteral(
                "Add, edit, or delete test groups for use in dropdown boxes available by "
                "tap-and-hold \u201cO\u201d, then tapping Exams on the pocket pc.  Default "
                "values for test such as range of motion are edited using this "
                "utility.") },
        { QStringLiteral("Referrals Deferred"), referralHelp() },
        { QStringLiteral("Referrals Ordered"), referralHelp() },
        { QStringLiteral("Resulting From"),
            QStringLiteral("Add, edit, or delete list items of Resulting From for use in listbox "
                           "available by tap-and-hold \u201cA\u201d, then tapping Prognosis and "
                           "selecting tab Prognosis on the pocket pc.  Edit the verbiage synonyms "
                           "used to generate notes.") },
        { QStringLiteral("Work Restrictions"), workHelp() },
        { QStringLiteral("Work Status"), workHelp() },
        { QStringLiteral("Complicating Factors"), contributingHelp() },
        { QStringLiteral("Preexisting Conditions"), contributingHelp() },
        { QStringLiteral("MMI: Time Frame Projection"), mmiHelp() },
        { QStringLiteral("MMI: Probability & Quality"), mmiHelp() },
        { QStringLiteral("Overall Prognosis"),
            QStringLiteral("Add, edit, or delete list items of Overall Prognosis for use in "
                           "dropdown boxes available by tap-and-hold \u201cA\u201d, then tapping "
                           "Prognosis and selecting tab Prognosis on the pocket pc.  Edit the "
                           "verbiage synonyms used to generate notes.") },
    };
    return texts;
}

QWidget *mainWindowOr(QWidget *owner)
{
    if (owner)
        return owner;
    ShellSession *shell = ShellSession::current();
    return shell ? shell->mainWindow() : nullptr;
}

} // namespace

CustomizeHandlers::CustomizeHandlers(QWidget *owner)
    : m_owner(owner)
{
    m_services.editList = [this](const CatalogueTable &table) -> qint16 {
        InitFettleworkDLL();
        QPointer<frmCatalogEditor> editor
            = new frmCatalogEditor(DataSession::publicDatabase(QStringLiteral("CustomizeHandlers")),
                table, frmCatalogEditor::Mode::Edit, mainWindowOr(m_owner));
        editor->exec();
        const bool changed = editor && editor->changed();
        delete editor.data();
        return changed ? -1 : 0;
    };
    m_services.showUtility = [this](qint32 utilityId) {
        ShellSession *shell = ShellSession::current();
        if (!shell)
            return false;
        UtilityServer *server
            = serverOnFirstUse<UtilityServer>(shell->gUtilityServer, shell->utilityServerFactory,
                QStringLiteral(
                    "Unable to establish communication with Spinolog Utility Server.  Please "
                    "contact customer service."),
                [](UtilityServer &made) {
                    DataSession &data = dataSession();
                    made.Initialize(data.gPublicDB.get(), data.gDBEnvironment->Site());
                });
        if (!server)
            return false;
        server->ShowUtility(utilityId, mainWindowOr(m_owner));
        return true;
    };
    m_services.synchronize = [](const QString &table) { return SynchronizeVerbiage(table); };
    m_services.yield = [] { QCoreApplication::processEvents(); };
    m_services.requerySoapCategories = [] {
        DataSession *data = DataSession::current();
        if (data && data->gSOAPCategoryRS.isOpen())
            data->gSOAPCategoryRS.requery();
    };
}

bool CustomizeHandlers::isItem(const QString &caption)
{
    return findItem(caption) != nullptr;
}

QString CustomizeHandlers::helpText(const QString &caption)
{
    return helpTexts().value(caption);
}

bool CustomizeHandlers::runItem(const QString &caption)
{
    const Item *item = findItem(caption);
    if (!item)
        return false;
    switch (item->operation) {
    case Operation::Utility:
        cmdNotesSubjectiveObjective_Click(caption);
        break;
    case Operation::Subjective:
        SubjectiveItemHandler(caption);
        break;
    case Operation::Spinal:
        SpinalItemHandler(caption);
        break;
    case Operation::Plan:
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

void CustomizeHandlers::yieldToEvents()
{
    if (m_services.yield)
        m_services.yield();
}

void CustomizeHandlers::copyTables(const QStringList &tables)
{
    yieldToEvents();
    for (const QString &table : tables)
        m_services.synchronize(table);
    yieldToEvents();
}

void CustomizeHandlers::editAndCopy(const QString &procedure, const QString &message,
    const CatalogueTable &table, const QStringList &copied)
{
    ErrorTrap trap(QStringLiteral("frmMDI"), procedure);
    trap.setMessage(message);
    qint16 result = 0;
    if (!trap.run(2, [&] { result = m_services.editList(table); }))
        return;
    if (result != 0)
        trap.run(3, [&] { copyTables(copied); });
}

void CustomizeHandlers::SubjectiveItemHandler(int Index)
{
    if (Index != 0)
        return;
    editAndCopy(QStringLiteral("SubjectiveItemHandler"),
        QStringLiteral("Unable to display subjective examination customization utility."),
        VerbiageCatalogues::complaints(), { GeneralInformationTable });
}

void CustomizeHandlers::SubjectiveItemHandler(const QString &Key)
{
    // "Templates" has no editor.
    if (Key == QLatin1String("Complaints"))
        SubjectiveItemHandler(0);
}

void CustomizeHandlers::SpinalItemHandler(int Index)
{
    if (Index < 0 || Index >= SpinalCaptions.size())
        return;
    editAndCopy(QStringLiteral("SpinalItemHandler"),
        QStringLiteral("Unable to display spinal examination customization utility."),
        VerbiageCatalogues::generalInformation(SpinalCaptions.at(Index), SpinalPrefixes.at(Index)),
        { GeneralInformationTable });
}

void CustomizeHandlers::SpinalItemHandler(const QString &Key)
{
    const int index = int(SpinalCaptions.indexOf(Key));
    if (index >= 0)
        SpinalItemHandler(index);
}

void CustomizeHandlers::PlanItemHandler(int Index)
{
    if (Index < 0 || Index > 3)
        return;
    const CatalogueTable table = VerbiageCatalogues::planCatalogue(Index);
    ErrorTrap trap(QStringLiteral("frmMDI"), QStringLiteral("PlanItemHandler"));
    trap.setMessage(QStringLiteral("Unable to display plan customization utility."));
    qint16 result = 0;
    if (!trap.run(2, [&] { result = m_services.editList(table); }))
        return;
    // The copy of a plan catalogue follows only while the plan catalogues are
    // open; otherwise the next full refresh brings it.
    if (result == 0 || !m_services.treatmentPlanReady || !m_services.treatmentPlanReady())
        return;
    if (!trap.run(3, [&] {
            if (m_services.closeTreatmentPlan)
                m_services.closeTreatmentPlan();
            copyTables({ GeneralInformationTable, table.table });
        }))
        return;
    bool reopened = false;
    if (!trap.run(
            4, [&] { reopened = m_services.initTreatmentPlan && m_services.initTreatmentPlan(); }))
        return;
    if (reopened) {
        if (m_services.refreshPlanWindows)
            trap.run(5, [&] { m_services.refreshPlanWindows(Index); });
    } else if (m_services.unloadPlanWindows) {
        trap.run(6, [&] { m_services.unloadPlanWindows(); });
    }
}

void CustomizeHandlers::PlanItemHandler(const QString &Key)
{
    const QStringList captions = { QStringLiteral("Visit Status"), QStringLiteral("Modalities"),
        QStringLiteral("Regions") };
    const int index = int(captions.indexOf(Key));
    if (index >= 0)
        PlanItemHandler(index + 1);
}

void CustomizeHandlers::cmdNotesSubjectiveObjective_Click(const QString &Key)
{
    const QHash<QString, UtilityItem> utilities = utilityItems();
    const auto found = utilities.constFind(Key);
    if (found == utilities.cend())
        return;
    ErrorTrap trap(
        QStringLiteral("frmCustomize"), QStringLiteral("cmdNotesSubjectiveObjective_Click"));
    trap.setMessage(QStringLiteral("Unable to display Spinolog Utilities."));
    bool shown = false;
    if (!trap.run(2, [&] { shown = m_services.showUtility(found->utility); }) || !shown)
        return;
    if (found->copied.isEmpty())
        return; // the initials are read from the public database itself
    if (!trap.run(4, [&] { copyTables(found->copied); }))
        return;
    if (Key == QLatin1String("Categories") && m_services.requerySoapCategories)
        trap.run(5, [&] { m_services.requerySoapCategories(); });
    if (Key == QLatin1String("Range Of Motion") && m_services.renewRangeOfMotionOrder)
        trap.run(6, [&] { m_services.renewRangeOfMotionOrder(); });
}

void CustomizeHandlers::PHCustomize(qint16 ID, const QString &Caption, bool)
{
    editAndCopy(QStringLiteral("PHCustomize"),
        QStringLiteral("Unable to display Phrasel customize utility."),
        VerbiageCatalogues::handheldList(ID, Caption),
        { GeneralInformationTable, ListControlsTable });
}

void CustomizeHandlers::mnuAssesmentComplicatedBy_Click()
{
    editAndCopy(QStringLiteral("mnuAssesmentComplicatedBy_Click"),
        QStringLiteral("Unable to display Current progress customization utility."),
        VerbiageCatalogues::generalInformation(
            QStringLiteral("Pre-existing Contributions"), QStringLiteral("ASCB~")),
        { GeneralInformationTable });
}

void CustomizeHandlers::mnuAssessmentResulting_Click()
{
    editAndCopy(QStringLiteral("mnuAssessmentResulting_Click"),
        QStringLiteral("Unable to display Current progress customization utility."),
        VerbiageCatalogues::generalInformation(
            QStringLiteral("Resulting from lead in's"), QStringLiteral("ASRF~")),
        { GeneralInformationTable });
}

void CustomizeHandlers::mnuCustomizeProgress_Click()
{
    editAndCopy(QStringLiteral("mnuCustomizeProgress_Click"),
        QStringLiteral("Unable to display Current progress customization utility."),
        VerbiageCatalogues::generalInformation(
            QStringLiteral("Current Progress"), QStringLiteral("ASPR~")),
        { GeneralInformationTable });
}

void CustomizeHandlers::mnuCustomizePellornOnly_Click()
{
    editAndCopy(QStringLiteral("mnuCustomizePellornOnly_Click"),
        QStringLiteral("Unable to display Pellorn customization utility."),
        VerbiageCatalogues::generalInformation(
            QStringLiteral("Exam Designer"), QStringLiteral("EXDS~")),
        { GeneralInformationTable });
}
