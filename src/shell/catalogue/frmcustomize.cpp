// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmcustomize.h"

#include "ui_frmcustomize.h"

#include <QShortcut>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Fills a tree of customizable catalogues from a fixed table and turns clicks on it into editor
// runs. Construction sets up the widgets, connects the signals and then builds the nodes through
// addNode(), which records them in m_nodes; from then on a branch is addressed by positions in
// that list, counted from 1. Clicks and hovers are resolved by the node's caption, which
// CustomizeHandlers recognises or not. The expand buttons keep their state in their own captions,
// so the code that opens or closes nodes and the code that rewrites captions must agree on the
// exact wording.
const QString DefaultHelp
    = u"To view context sensitive help for customizable items in the tree,simply hover your mouse "
      "over the item."_s;
const QString ToolTipsCaption = u"Customization ToolTips"_s;

// Holds the node's key beside its visible caption; addNode() reads it back to find a parent.
constexpr int KeyRole = Qt::UserRole + 1;

// The workstation branch is node 2 with its descendants 4 to 28, the
// handheld branch node 3 with 29 to 64.
constexpr int SpinologBranch = 2;
// These positions follow from the row order of Nodes, so inserting or removing a row shifts them.
// One more row under Notes, for example, would move Pellorn's descendants from 29 to 64 to 30 to
// 65.
constexpr int PellornBranch = 3;
constexpr int SpinologFirst = 4;
constexpr int SpinologLast = 28;
constexpr int PellornFirst = 29;
constexpr int PellornLast = 64;

// One row of the tree table. Plain character pointers let the table be constexpr; they become
// QStrings when Form_Load() adds the nodes.
struct NodeRow
{
    const char *key;
    // Both the text in the tree and the name under which CustomizeHandlers looks the item up, so
    // rewording it can change what a click runs.
    const char *caption;
    // The key of an earlier row, or nullptr for a top-level node. This alone decides the place in
    // the tree: child2_child2_child3_child1 (Fingernails) hangs under child2_child2_child1,
    // whatever its own key suggests.
    const char *parent;
};

// The tree, in the order it is built.
constexpr NodeRow Nodes[] = {
    { "root", "Customize...", nullptr },
    { "child1_root", "Spinolog", "root" },
    { "child2_root", "Pellorn", "root" },
    { "child1_child1", "Notes", "child1_root" },
    { "child1_child1_child1", "Initials", "child1_child1" },
    { "child1_child1_child2", "Categories", "child1_child1" },
    { "child1_child1_child3", "Find and Replace", "child1_child1" },
    { "child1_child2", "Subjective", "child1_root" },
    { "child1_child2_child1", "Activities of Daily Living", "child1_child2" },
    { "child1_child2_child2", "Complaints", "child1_child2" },
    { "child1_child3", "Objective", "child1_root" },
    { "child1_child3_child1", "Ortho/Neuro Exams", "child1_child3" },
    { "child1_child3_child2", "Range Of Motion", "child1_child3" },
    { "child1_child3_child3", "Spinal Examination", "child1_child3" },
    { "child1_child3_child3_child1", "Adjustments", "child1_child3_child3" },
    { "child1_child3_child3_child2", "Fixation", "child1_child3_child3" },
    { "child1_child3_child3_child3", "Pain, Edema, Temperature", "child1_child3_child3" },
    { "child1_child3_child3_child4", "Subluxation", "child1_child3_child3" },
    { "child1_child3_child3_child5", "Tonicity", "child1_child3_child3" },
    { "child1_child4", "Assessment", "child1_root" },
    { "child1_child4_child1", "Pre-existing Contributions", "child1_child4" },
    { "child1_child4_child2", "Condition Status", "child1_child4" },
    { "child1_child4_child3", "Current Progress", "child1_child4" },
    { "child1_child4_child4", "Resulting from lead in's", "child1_child4" },
    { "child1_child5", "Plan", "child1_root" },
    { "child1_child5_child1", "Modalities", "child1_child5" },
    { "child1_child5_child2", "Regions", "child1_child5" },
    { "child1_child5_child3", "Visit Status", "child1_child5" },
    { "child2_child1", "Subjective", "child2_root" },
    { "child2_child1_child1", "Pellorn ADL's", "child2_child1" },
    { "child2_child1_child2", "History: Medical", "child2_child1" },
    { "child2_child1_child2_child1", "Health Screenings", "child2_child1_child2" },
    { "child2_child1_child2_child2", "Immunizations", "child2_child1_child2" },
    { "child2_child1_child2_child3", "Surgical", "child2_child1_child2" },
    { "child2_child1_child3", "History: Family", "child2_child1" },
    { "child2_child1_child3_child1", "Father's", "child2_child1_child3" },
    { "child2_child1_child3_child2", "Mother's", "child2_child1_child3" },
    { "child2_child1_child3_child3", "Other", "child2_child1_child3" },
    { "child2_child2", "Objective", "child2_root" },
    { "child2_child2_child1", "Visual Exams", "child2_child2" },
    { "child2_child2_child3_child1", "Fingernails", "child2_child2_child1" },
    { "child2_child2_child3_child2", "Grooming", "child2_child2_child1" },
    { "child2_child2_child3_child3", "Mental State", "child2_child2_child1" },
    { "child2_child2_child3_child4", "Physical Fitness", "child2_child2_child1" },
    { "child2_child2_child3_child5", "Physique", "child2_child2_child1" },
    { "child2_child2_child3_child6", "Racial Makeup", "child2_child2_child1" },
    { "child2_child2_child3_child7", "Skin", "child2_child2_child1" },
    { "child2_child2_child3_child8", "Gait", "child2_child2_child1" },
    { "child2_child2_child3_child9", "Handed/Footed", "child2_child2_child1" },
    { "child2_child2_child3_child10", "Posture", "child2_child2_child1" },
    { "child2_child2_child2", "Exam Designer", "child2_child2" },
    { "child2_child3", "Assessment", "child2_root" },
    { "child2_child3_child1", "Outside Referrals", "child2_child3" },
    { "child2_child3_child1_child1", "Referrals Deferred", "child2_child3_child1" },
    { "child2_child3_child1_child2", "Referrals Ordered", "child2_child3_child1" },
    { "child2_child3_child2", "Prognosis", "child2_child3" },
    { "child2_child3_child2_child1", "Complicating Factors", "child2_child3_child2" },
    { "child2_child3_child2_child2", "MMI: Probability & Quality", "child2_child3_child2" },
    { "child2_child3_child2_child3", "MMI: Time Frame Projection", "child2_child3_child2" },
    { "child2_child3_child2_child4", "Preexisting Conditions", "child2_child3_child2" },
    { "child2_child3_child2_child5", "Overall Prognosis", "child2_child3_child2" },
    { "child2_child3_child2_child6", "Resulting From", "child2_child3_child2" },
    { "child2_child3_child3", "Work Restrictions", "child2_child3" },
    { "child2_child3_child4", "Work Status", "child2_child3" },
};

} // namespace

frmCustomize::frmCustomize(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::frmCustomize>())
    , m_handlers(this)
{
    ui->setupUi(this);
    // The window deletes itself once closed, so it has to be created with new, and a plain pointer
    // to it is invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The clicked item is dropped here because the handler works from the tree's current item.
    connect(ui->tvCustomize, &QTreeWidget::itemClicked, this, [this] { tvCustomize_Click(); });
    connect(ui->tvCustomize, &QTreeWidget::itemEntered, this, &frmCustomize::tvCustomize_MouseMove);
    connect(ui->cmdExpandTrv, &QPushButton::clicked, this, &frmCustomize::cmdExpandTrv_Click);
    connect(
        ui->cmdExpandSpinolog, &QPushButton::clicked, this, &frmCustomize::cmdExpandSpinolog_Click);
    connect(
        ui->cmdExpandPellorn, &QPushButton::clicked, this, &frmCustomize::cmdExpandPellorn_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the browser, as it closes every window of its kind.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Comes last because it writes into the widgets that setupUi() created.
    Form_Load();
}

frmCustomize::~frmCustomize() = default;

// Appends a node to the tree and to m_nodes, where its position becomes its index for node(). A
// parent has to be added before its children: a key that is not found yet puts the node at the top
// level instead of failing.
void frmCustomize::addNode(const QString &key, const QString &caption, const QString &parentKey)
{
    QTreeWidgetItem *parentNode = nullptr;
    // Searches without stopping, so if a key occurred twice the later node would become the
    // parent. An empty parent key is excluded because it means top level, not a node whose key is
    // empty.
    for (QTreeWidgetItem *each : std::as_const(m_nodes)) {
        if (!parentKey.isEmpty() && each->data(0, KeyRole).toString() == parentKey)
            parentNode = each;
    }
    auto *item
        = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(ui->tvCustomize);
    item->setText(0, caption);
    item->setData(0, KeyRole, key);
    m_nodes << item;
}

// Sets the starting texts and builds the tree. The loop must keep the order of Nodes, since the
// branch ranges count on it.
void frmCustomize::Form_Load()
{
    ui->frameDynamicText->setTitle(ToolTipsCaption);
    ui->GeneralInformation->setPlainText(
        u"Spinolog Customizations affect the behavior of the program running on your "
        "workstations.  Clicking on an item to the left will bring up its "
        "associated editing screen.  \r\nUse Tools > Refresh Local Verbiage for "
        "changes to take effect.\r\n\r\nPellorn Customizations affect the behavior of "
        "the program on the pocket pc.  After making all desired changes, the "
        "database file (kv_pub.mdb) will need to be recopied to the pocket pc and "
        "local verbiage must be refreshed on the mobile device in order for changes "
        "to take effect."_s);
    ui->NodeText->setPlainText(DefaultHelp);
    for (const NodeRow &row : Nodes) {
        addNode(QLatin1String(row.key), QLatin1String(row.caption),
            row.parent ? QLatin1String(row.parent) : QString());
    }
    // Both branch nodes show, collapsed.
    node(1)->setExpanded(true);
    // A blank top-level node closes the list as number 65. It lies outside both branch ranges, and
    // tvCustomize_MouseMove() passes over its empty caption.
    addNode(QString(), QString(), QString());
}

QTreeWidgetItem *frmCustomize::node(int index) const
{
    // Positions count from 1 while the list counts from 0: node(1) is the root, and node(0) or
    // node(66) gives nullptr.
    return index >= 1 && index <= m_nodes.size() ? m_nodes.at(index - 1) : nullptr;
}

QTreeWidgetItem *frmCustomize::nodeByCaption(const QString &caption) const
{
    // The match is exact and case-sensitive. Captions repeat across the branches: "Subjective"
    // finds node 8 under Spinolog, not node 29 under Pellorn.
    for (QTreeWidgetItem *each : m_nodes) {
        if (each->text(0) == caption)
            return each;
    }
    return nullptr;
}

// Brings the button captions back in line with the tree, where the user can also open or close a
// branch directly. The "All" button changes only when both branches agree; with one open and one
// closed it keeps its caption.
void frmCustomize::alignButtonCaptions()
{
    const auto align = [this](const Branch &branch, const Branch &other) {
        const bool expanded = node(branch.node)->isExpanded();
        const bool otherExpanded = node(other.node)->isExpanded();
        if (expanded) {
            branch.button->setText(u"Collapse "_s + branch.name);
            // The other button's caption is tested as well as its node, so a stale caption blocks
            // the change in the first pass. If both branches are open but both buttons still say
            // "Expand", the first call corrects only Spinolog; the second corrects Pellorn, finds
            // both in agreement and sets "Collapse All".
            if (otherExpanded && other.button->text() == u"Collapse "_s + other.name)
                ui->cmdExpandTrv->setText(u"Collapse All"_s);
        } else {
            branch.button->setText(u"Expand "_s + branch.name);
            if (!otherExpanded && other.button->text() == u"Expand "_s + other.name)
                ui->cmdExpandTrv->setText(u"Expand All"_s);
        }
    };
    // Both calls are needed, as each rewrites one branch button and compares it with the other.
    align(spinologBranch(), pellornBranch());
    align(pellornBranch(), spinologBranch());
}

// Runs the item under the current node. Captions that CustomizeHandlers does not know, such as
// pure headings, leave the selection alone.
void frmCustomize::tvCustomize_Click()
{
    alignButtonCaptions();
    QTreeWidgetItem *selected = ui->tvCustomize->currentItem();
    if (!selected)
        return;
    const QString caption = selected->text(0);
    if (!CustomizeHandlers::isItem(caption))
        return;
    // These two items stay selected while their editor runs; for the others the selection returns
    // to the root before the editor opens.
    const bool selectRootAfter
        = caption == QLatin1String("Categories") || caption == QLatin1String("Find and Replace");
    // Changing the current item in code does not emit itemClicked, so this does not start the
    // handler again. The caption was copied beforehand and still names the clicked item.
    if (!selectRootAfter)
        ui->tvCustomize->setCurrentItem(node(1));
    m_handlers.runItem(caption);
    if (selectRootAfter && ui)
        ui->tvCustomize->setCurrentItem(node(1));
}

// Updates the help panel only when the caption changes, so repeated events over one node cost
// nothing. With no node or a blank one the last help text stays.
void frmCustomize::tvCustomize_MouseMove(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString caption = item->text(0);
    if (caption == m_hoverCaption)
        return;
    // Remembered even when empty, so that coming back from the blank node to the previous item
    // writes its help again.
    m_hoverCaption = caption;
    if (caption.isEmpty())
        return;
    if (CustomizeHandlers::isItem(caption)) {
        ui->frameDynamicText->setTitle(caption);
        ui->NodeText->setPlainText(CustomizeHandlers::helpText(caption));
    } else {
        ui->frameDynamicText->setTitle(ToolTipsCaption);
        ui->NodeText->setPlainText(DefaultHelp);
    }
}

// Expects positions that exist, as node() is used here without a null check. Descendants are set
// too, so a branch that was collapsed and is reopened by hand shows just its first level.
void frmCustomize::setBranchExpanded(int branch, int first, int last, bool expanded)
{
    node(branch)->setExpanded(expanded);
    for (int index = first; index <= last; ++index)
        node(index)->setExpanded(expanded);
    if (!expanded)
        node(1)->setExpanded(true); // the branch node stays visible
}

// Takes the direction from the button's caption, not from the tree: exactly "Expand <name>"
// expands, anything else collapses. With both branches closed, a click on Spinolog opens nodes 2
// and 4 to 28 and leaves the "All" button alone; a following click on Pellorn finds "Collapse
// Spinolog" and sets "Collapse All".
void frmCustomize::toggleBranch(const Branch &branch, const Branch &other)
{
    const QString expandText = u"Expand "_s + branch.name;
    const bool expand = branch.button->text() == expandText;
    setBranchExpanded(branch.node, branch.first, branch.last, expand);
    branch.button->setText(expand ? u"Collapse "_s + branch.name : expandText);
    if (expand && other.button->text() == u"Collapse "_s + other.name)
        ui->cmdExpandTrv->setText(u"Collapse All"_s);
    if (!expand && other.button->text() == u"Expand "_s + other.name)
        ui->cmdExpandTrv->setText(u"Expand All"_s);
}

// Built afresh on every call; the button pointer is borrowed from the form.
frmCustomize::Branch frmCustomize::spinologBranch() const
{
    return { ui->cmdExpandSpinolog, u"Spinolog"_s, SpinologBranch, SpinologFirst, SpinologLast };
}

frmCustomize::Branch frmCustomize::pellornBranch() const
{
    return { ui->cmdExpandPellorn, u"Pellorn"_s, PellornBranch, PellornFirst, PellornLast };
}

void frmCustomize::cmdExpandSpinolog_Click()
{
    toggleBranch(spinologBranch(), pellornBranch());
}

void frmCustomize::cmdExpandPellorn_Click()
{
    toggleBranch(pellornBranch(), spinologBranch());
}

// Opens or closes the whole tree according to its own caption, then sets all three captions
// together so that the next branch click starts from a matching state.
void frmCustomize::cmdExpandTrv_Click()
{
    const bool expand = ui->cmdExpandTrv->text() == QLatin1String("Expand All");
    for (QTreeWidgetItem *each : std::as_const(m_nodes))
        each->setExpanded(expand);
    if (!expand)
        node(1)->setExpanded(true); // both branch nodes stay visible
    ui->cmdExpandTrv->setText(expand ? u"Collapse All"_s : u"Expand All"_s);
    ui->cmdExpandSpinolog->setText(expand ? u"Collapse Spinolog"_s : u"Expand Spinolog"_s);
    ui->cmdExpandPellorn->setText(expand ? u"Collapse Pellorn"_s : u"Expand Pellorn"_s);
}
